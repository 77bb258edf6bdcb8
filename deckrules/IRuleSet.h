#pragma once

#include <vector>

#include "deckrules/IDeckSpecification.h"

namespace DeckValidator {

class IRuleSet {
public:
    virtual ~IRuleSet() = default;
    // The rules, in the order they run.
    virtual const std::vector<DeckSpecificationPtr>& Rules() const = 0;
    virtual ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const = 0;
};

} // namespace DeckValidator
