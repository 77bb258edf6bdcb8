// Exactly one land ("invalidLandCount"). Adding a land never fails it: a new
// land takes the old one's place.
#pragma once

#include "deckrules/CardCountLimit.h"

namespace DeckValidator::Rules {

class DefaultLandCountLimit : public CardCountLimit {
public:
    DefaultLandCountLimit();

    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;
};

} // namespace DeckValidator::Rules
