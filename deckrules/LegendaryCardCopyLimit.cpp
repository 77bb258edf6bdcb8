/*
 * Narrows the shared copy limit to cards whose Legendary flag is set, and adds an exception for
 * class skills when a card joins the deck.
 */
#include "deckrules/LegendaryCardCopyLimit.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

LegendaryCardCopyLimit::LegendaryCardCopyLimit(std::int32_t maxCopies)
    : CardCopyLimit(maxCopies, ReasonCodes::TooManyDupes,
        [](const MirelleCommon::Models::CardEntity& card) { return card.Legendary; })
{
}

bool LegendaryCardCopyLimit::FailsToAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const
{
    // The class skill test comes first, so such a card never reaches the copy count.
    return !card.Card().IsClassSkill() && CardCopyLimit::FailsToAdd(summary, card);
}

} // namespace DeckValidator::Rules
