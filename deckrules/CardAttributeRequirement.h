// Every card satisfies a predicate on its attributes.
#pragma once

#include "deckrules/AbstractCardRequirement.h"
#include "deckrules/RulePredicates.h"

namespace DeckValidator::Rules {

// The base class walks the deck and records reasons; this class supplies only the test. FailsToAdd
// is not overridden, so an added card meets the same predicate.
class CardAttributeRequirement : public AbstractCardRequirement {
public:
    CardAttributeRequirement(std::string invalidReason, CardPredicate cardInclusionPredicate);

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;

private:
    // Returns true for an acceptable card.
    CardPredicate _cardInclusionPredicate;
};

} // namespace DeckValidator::Rules
