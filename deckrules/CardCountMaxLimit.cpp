/*
 * Gives the base class two tests of the count: with a maximum of 30, a count of 30 passes the
 * first and fails the second.
 */
#include "deckrules/CardCountMaxLimit.h"

namespace DeckValidator::Rules {

CardCountMaxLimit::CardCountMaxLimit(
    std::int32_t maxCount, std::string invalidReason, WayriderCardPredicate cardInclusionPredicate)
    : AbstractCardCountLimit(std::move(invalidReason), std::move(cardInclusionPredicate),
        [maxCount](std::int32_t count) { return count <= maxCount; },
        [maxCount](std::int32_t count) { return count < maxCount; })
    , _maxCount(maxCount)
{
}

} // namespace DeckValidator::Rules
