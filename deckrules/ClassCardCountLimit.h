// The number of class skills lies within a range ("invalidClassCardCount").
// Adding never fails it: a new class skill takes the old one's place.
#pragma once

#include "deckrules/CardCountLimit.h"

namespace DeckValidator::Rules {

class ClassCardCountLimit : public CardCountLimit {
public:
    ClassCardCountLimit(std::int32_t minCount, std::int32_t maxCount);

    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;
};

} // namespace DeckValidator::Rules
