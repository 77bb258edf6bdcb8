/*
 * Supplies CardCountLimit with a predicate that ignores the hero and picks class skills, and
 * replaces the check for adding a card.
 */
#include "deckrules/ClassCardCountLimit.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

ClassCardCountLimit::ClassCardCountLimit(std::int32_t minCount, std::int32_t maxCount)
    : CardCountLimit(minCount, maxCount, ReasonCodes::InvalidClassCardCount,
        [](const MirelleCommon::Models::WayriderEntity&, const MirelleCommon::Models::CardEntity& card) {
            return card.IsClassSkill();
        })
{
}

// Answers without reading the summary, so the range given to the constructor plays no part here.
ValidationResult ClassCardCountLimit::CanAdd(
    const DeckSummary&, const MirelleCommon::Models::CardVariationEntity&) const
{
    return ValidationResult::ForValid();
}

} // namespace DeckValidator::Rules
