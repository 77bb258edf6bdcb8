#include "deckrules/CardCopyLimit.h"

#include <stdexcept>

#include "deckrules/CollectionExtensions.h"

namespace DeckValidator::Rules {

namespace {
std::int32_t CheckedMaxCopies(std::int32_t maxCopies)
{
    if (maxCopies < 0) {
        throw std::invalid_argument("maxCopies must be greater than or equal to 0");
    }
    return maxCopies;
}
} // namespace

CardCopyLimit::CardCopyLimit(std::int32_t maxCopies, std::string invalidReason, CardPredicate cardInclusionPredicate)
    : AbstractCardRequirement(std::move(invalidReason))
    , _maxCopies(CheckedMaxCopies(maxCopies))
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
{
}

std::int32_t CardCopyLimit::CopiesOfCard(const DeckSummary& summary, const MirelleCommon::Models::CardEntity& card) const
{
    return MirelleCommon::Utils::CollectionExtensions::GetOrDefault(summary.CardCountMap(), card.Id, 0);
}

bool CardCopyLimit::FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    const auto& card = copy.Card();
    return _cardInclusionPredicate(card) && CopiesOfCard(summary, card) > _maxCopies;
}

bool CardCopyLimit::FailsToAdd(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const
{
    const auto& entity = card.Card();
    return _cardInclusionPredicate(entity) && CopiesOfCard(summary, entity) >= _maxCopies;
}

} // namespace DeckValidator::Rules
