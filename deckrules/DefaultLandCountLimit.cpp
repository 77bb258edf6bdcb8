/*
 * Sets the inherited count limit to one land at least and at most, and overrides CanAdd to accept
 * every candidate, even when the deck already has a land.
 */
#include "deckrules/DefaultLandCountLimit.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

DefaultLandCountLimit::DefaultLandCountLimit()
    : CardCountLimit(1, 1, ReasonCodes::InvalidLandCount,
        [](const MirelleCommon::Models::WayriderEntity&, const MirelleCommon::Models::CardEntity& card) {
            return card.IsLand();
        })
{
}

ValidationResult DefaultLandCountLimit::CanAdd(
    const DeckSummary&, const MirelleCommon::Models::CardVariationEntity&) const
{
    return ValidationResult::ForValid();
}

} // namespace DeckValidator::Rules
