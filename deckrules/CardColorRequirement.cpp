/*
 * Fails a copy when the inclusion predicate selects its card and the colour test rejects that
 * card's colours against those of the deck's hero.
 */
#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

CardColorRequirement::CardColorRequirement(
    CardPredicate cardInclusionPredicate, ColorTest colorTest, std::string invalidReason)
    : AbstractCardRequirement(std::move(invalidReason))
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
    , _colorTest(std::move(colorTest))
{
}

bool CardColorRequirement::PassesColorTest(
    const MirelleCommon::Models::WayriderEntity& wayrider, const MirelleCommon::Models::CardEntity& card) const
{
    return _colorTest(wayrider.Colors(), card.Colors());
}

bool CardColorRequirement::FailsInDeck(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    const auto& card = copy.Card();
    // The predicate runs first, so an unselected card passes without its colours being looked at.
    return _cardInclusionPredicate(card) && !PassesColorTest(summary.DeckWayrider(), card);
}

} // namespace DeckValidator::Rules
