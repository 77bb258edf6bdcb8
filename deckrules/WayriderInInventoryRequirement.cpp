/*
 * Looks for the deck's hero among the owned heroes by id alone, so an empty inventory fails the
 * deck.
 */
#include "deckrules/WayriderInInventoryRequirement.h"

#include <algorithm>

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

ValidationResult WayriderInInventoryRequirement::Validate(const DeckSummary& summary) const
{
    const auto& owned = summary.WayriderInventory();
    const auto& id = summary.DeckWayrider().Id;
    bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const auto& wayrider) { return wayrider.Id == id; });
    return isOwned ? ValidationResult::ForValid() : ValidationResult::ForInvalid(ReasonCodes::UnownedWayrider);
}

ValidationResult WayriderInInventoryRequirement::CanAdd(
    const DeckSummary&, const MirelleCommon::Models::CardVariationEntity&) const
{
    // A new card cannot change who owns the hero, so the missing hero is left for Validate to
    // report.
    return ValidationResult::ForValid();
}

} // namespace DeckValidator::Rules
