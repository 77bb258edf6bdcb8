// Copies of a card that is not legendary ("tooManyDupes").
#pragma once

#include "deckrules/CardCopyLimit.h"

namespace DeckValidator::Rules {

class NonLegendaryCardCopyLimit : public CardCopyLimit {
public:
    explicit NonLegendaryCardCopyLimit(std::int32_t maxCopies);
};

} // namespace DeckValidator::Rules
