// A maximum count that lets a class skill in when the deck already holds one:
// the new class skill takes the old one's place.
#pragma once

#include "deckrules/CardCountMaxLimit.h"

namespace DeckValidator::Rules {

class CardCountWithClassCardsMaxLimit : public CardCountMaxLimit {
public:
    using CardCountMaxLimit::CardCountMaxLimit;

    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;
};

} // namespace DeckValidator::Rules
