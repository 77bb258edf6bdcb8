/*
 * Compares owned copies with deck copies of one finish, both looked up by the same key.
 */
#include "deckrules/CardsInInventoryRequirement.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

CardsInInventoryRequirement::CardsInInventoryRequirement()
    : AbstractCardRequirement(ReasonCodes::UnownedCard)
{
}

bool CardsInInventoryRequirement::FailsInDeck(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    auto key = copy.CardVariation();
    // Equal counts pass: 2 owned cover 2 in the deck, but not 3.
    return summary.OwnedCopies(key) < summary.DeckCopies(key);
}

bool CardsInInventoryRequirement::FailsToAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const
{
    auto key = card.CardVariation();
    // Equality already fails, because the new copy comes on top: with 2 owned and 2 in the deck, a
    // third is refused.
    return summary.DeckCopies(key) >= summary.OwnedCopies(key);
}

} // namespace DeckValidator::Rules
