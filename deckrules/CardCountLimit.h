// A minimum and a maximum of counted copies under one reason code.
#pragma once

#include "deckrules/AbstractDeckSpecification.h"
#include "deckrules/CardCountMaxLimit.h"
#include "deckrules/CardCountMinLimit.h"

namespace DeckValidator::Rules {

class CardCountLimit : public AbstractDeckSpecification {
public:
    // Throws std::invalid_argument for a negative minimum or a maximum below
    // the minimum.
    CardCountLimit(std::int32_t minCount, std::int32_t maxCount, std::string invalidReason,
        WayriderCardPredicate cardInclusionPredicate);

    ValidationResult Validate(const DeckSummary& summary) const override;
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;

private:
    CardCountMinLimit _minLimit;
    CardCountMaxLimit _maxLimit;
};

} // namespace DeckValidator::Rules
