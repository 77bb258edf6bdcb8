// The player owns the deck's hero ("unownedWayrider"); adding a card never
// fails it.
#pragma once

#include "deckrules/AbstractDeckSpecification.h"

namespace DeckValidator::Rules {

class WayriderInInventoryRequirement : public AbstractDeckSpecification {
public:
    ValidationResult Validate(const DeckSummary& summary) const override;
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;
};

} // namespace DeckValidator::Rules
