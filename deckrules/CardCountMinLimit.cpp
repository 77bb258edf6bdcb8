#include "deckrules/CardCountMinLimit.h"

#include <stdexcept>

namespace DeckValidator::Rules {

namespace {
std::int32_t CheckedMinimum(std::int32_t minCount)
{
    if (minCount < 0) {
        throw std::invalid_argument("minCount must be greater than or equal to 0");
    }
    return minCount;
}
} // namespace

CardCountMinLimit::CardCountMinLimit(
    std::int32_t minCount, std::string invalidReason, WayriderCardPredicate cardInclusionPredicate)
    : AbstractCardCountLimit(std::move(invalidReason), std::move(cardInclusionPredicate),
        [min = CheckedMinimum(minCount)](std::int32_t count) { return count >= min; },
        [](std::int32_t) { return true; })
{
}

} // namespace DeckValidator::Rules
