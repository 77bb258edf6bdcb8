/*
 * Compares the hero a signature card belongs to with the deck's hero, and fails the card when they
 * differ.
 */
#include "deckrules/SignatureCardRequirement.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

SignatureCardRequirement::SignatureCardRequirement()
    : AbstractCardRequirement(ReasonCodes::IllegalSignatureCard)
{
}

bool SignatureCardRequirement::FailsInDeck(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    // A card without a WayriderId is no signature card and passes; has_value must be tested before
    // the dereference.
    const auto& owner = copy.Card().WayriderId;
    return owner.has_value() && *owner != summary.DeckWayrider().Id;
}

} // namespace DeckValidator::Rules
