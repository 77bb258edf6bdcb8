/*
 * Gives the base class a minimum test for the deck and an add test that accepts any count.
 */
#include "deckrules/CardCountMinLimit.h"

#include "deckrules/RuleArguments.h"

namespace DeckValidator::Rules {

// The minimum is checked while the lambda is being created, before the base is constructed.
CardCountMinLimit::CardCountMinLimit(
    std::int32_t minCount, std::string invalidReason, WayriderCardPredicate cardInclusionPredicate)
    : AbstractCardCountLimit(std::move(invalidReason), std::move(cardInclusionPredicate),
        [min = RequireAtLeast(minCount, 0, "minCount must be greater than or equal to 0")](std::int32_t count) { return count >= min; },
        [](std::int32_t) { return true; })
{
}

} // namespace DeckValidator::Rules
