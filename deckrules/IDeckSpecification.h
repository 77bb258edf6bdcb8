// A deck rule: it judges a deck summary, or whether one more copy of a card
// may join the deck the summary describes.
#pragma once

#include <memory>

#include "deckrules/CardVariationEntity.h"
#include "deckrules/DeckSummary.h"
#include "deckrules/ValidationResult.h"

namespace DeckValidator {

class IDeckSpecification {
public:
    virtual ~IDeckSpecification() = default;
    virtual ValidationResult Validate(const DeckSummary& summary) const = 0;
    virtual ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const = 0;
};

using DeckSpecificationPtr = std::shared_ptr<const IDeckSpecification>;

} // namespace DeckValidator
