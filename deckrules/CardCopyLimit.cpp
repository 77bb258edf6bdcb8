/*
 * Looks up copies by card id in the summary, so all finishes share one limit, and applies that
 * count both to copies in the deck and to a card on offer.
 */
#include "deckrules/CardCopyLimit.h"

#include "deckrules/CollectionExtensions.h"
#include "deckrules/RuleArguments.h"

namespace DeckValidator::Rules {

CardCopyLimit::CardCopyLimit(std::int32_t maxCopies, std::string invalidReason, CardPredicate cardInclusionPredicate)
    : AbstractCardRequirement(std::move(invalidReason))
    , _maxCopies(RequireAtLeast(maxCopies, 0, "maxCopies must be greater than or equal to 0"))
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
{
}

std::int32_t CardCopyLimit::CopiesOfCard(const DeckSummary& summary, const MirelleCommon::Models::CardEntity& card) const
{
    // A card missing from the map counts as 0, the normal case for a first copy.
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
    // The offered copy is not in the count yet, hence >= here: with a maximum of 2, a deck holding
    // 2 is valid but takes no third.
    return _cardInclusionPredicate(entity) && CopiesOfCard(summary, entity) >= _maxCopies;
}

} // namespace DeckValidator::Rules
