#include "deckrules/CardCountLimit.h"

#include <stdexcept>

namespace DeckValidator::Rules {

namespace {
std::int32_t CheckedMaximum(std::int32_t minCount, std::int32_t maxCount)
{
    if (maxCount < minCount) {
        throw std::invalid_argument("maxCount must be grater than minCount");
    }
    return maxCount;
}
} // namespace

CardCountLimit::CardCountLimit(std::int32_t minCount, std::int32_t maxCount, std::string invalidReason,
    WayriderCardPredicate cardInclusionPredicate)
    : _minLimit(minCount, invalidReason, cardInclusionPredicate)
    , _maxLimit(CheckedMaximum(minCount, maxCount), invalidReason, cardInclusionPredicate)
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
