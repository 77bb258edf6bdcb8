/*
 * Rejects a deck whose hero is not visible, but only when the deck as a whole is validated.
 */
#include "deckrules/WayriderVisibilityRequirement.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

ValidationResult WayriderVisibilityRequirement::Validate(const DeckSummary& summary) const
{
    return summary.DeckWayrider().Visible ? ValidationResult::ForValid()
                                          : ValidationResult::ForInvalid(ReasonCodes::InvalidWayrider);
}

ValidationResult WayriderVisibilityRequirement::CanAdd(
    const DeckSummary&, const MirelleCommon::Models::CardVariationEntity&) const
{
    // Adding a card cannot change the hero, so this rule lets it through even in a deck that
    // Validate rejects.
    return ValidationResult::ForValid();
}

} // namespace DeckValidator::Rules
