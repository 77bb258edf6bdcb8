#pragma once

#include <cstdint>

#include "deckrules/IRuleSet.h"

namespace DeckValidator {

class IDeckRuleSet : public virtual IRuleSet {
public:
    // The most cards a deck may hold, lands not counted.
    virtual std::int32_t MaxSize() const = 0;
};

} // namespace DeckValidator
