/*
 * Joins a minimum and a maximum limit that share a reason and a predicate, for whole decks and for
 * offered cards alike.
 */
#include "deckrules/CardCountLimit.h"

#include "deckrules/RuleArguments.h"

namespace DeckValidator::Rules {

// _minLimit is built first, so a negative minimum is reported before the maximum is compared with
// it. Equal bounds are accepted.
CardCountLimit::CardCountLimit(std::int32_t minCount, std::int32_t maxCount, std::string invalidReason,
    WayriderCardPredicate cardInclusionPredicate)
    : _minLimit(minCount, invalidReason, cardInclusionPredicate)
    , _maxLimit(RequireAtLeast(maxCount, minCount, "maxCount must be grater than minCount"), invalidReason, cardInclusionPredicate)
{
}

ValidationResult CardCountLimit::Validate(const DeckSummary& summary) const
{
    return _minLimit.Validate(summary).And(_maxLimit.Validate(summary));
}

ValidationResult CardCountLimit::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    return _minLimit.CanAdd(summary, cardToAdd).And(_maxLimit.CanAdd(summary, cardToAdd));
}

} // namespace DeckValidator::Rules
