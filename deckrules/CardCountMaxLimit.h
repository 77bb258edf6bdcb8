// At most a maximum of counted copies; a counted card may be added only while
// the deck is below the maximum.
#pragma once

#include "deckrules/AbstractCardCountLimit.h"

namespace DeckValidator::Rules {

class CardCountMaxLimit : public AbstractCardCountLimit {
public:
    CardCountMaxLimit(std::int32_t maxCount, std::string invalidReason, WayriderCardPredicate cardInclusionPredicate);

    std::int32_t MaxCount() const { return _maxCount; }

private:
    std::int32_t _maxCount;
};

} // namespace DeckValidator::Rules
