// A rule that runs one test card by card: over the deck's copies in Validate,
// over the card to add in CanAdd. A failing card gets the reason on its
// finish's key (each finish carries the code once).
#pragma once

#include <string>

#include "deckrules/AbstractDeckSpecification.h"

namespace DeckValidator::Rules {

class AbstractCardRequirement : public AbstractDeckSpecification {
public:
    ValidationResult Validate(const DeckSummary& summary) const override;
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;

protected:
    explicit AbstractCardRequirement(std::string invalidReason);

    // Does this copy of the deck break the rule.
    virtual bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const = 0;
    // Would one more copy break it; by default the same test.
    virtual bool FailsToAdd(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const
    {
        return FailsInDeck(summary, card);
    }

private:
    std::string _invalidReason;
};

} // namespace DeckValidator::Rules
