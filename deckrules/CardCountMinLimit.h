// At least a minimum of counted copies; adding never fails it.
#pragma once

#include "deckrules/AbstractCardCountLimit.h"

namespace DeckValidator::Rules {

class CardCountMinLimit : public AbstractCardCountLimit {
public:
    // Throws std::invalid_argument for a negative minimum.
    CardCountMinLimit(std::int32_t minCount, std::string invalidReason, WayriderCardPredicate cardInclusionPredicate);
};

} // namespace DeckValidator::Rules
