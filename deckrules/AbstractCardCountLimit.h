// A rule that counts the deck's copies for which an inclusion predicate holds
// and judges that count.
#pragma once

#include <cstdint>
#include <string>

#include "deckrules/AbstractDeckSpecification.h"
#include "deckrules/RulePredicates.h"

namespace DeckValidator::Rules {

class AbstractCardCountLimit : public AbstractDeckSpecification {
public:
    // Valid when the validate predicate accepts the count.
    ValidationResult Validate(const DeckSummary& summary) const override;
    // Valid for a card that does not count; otherwise the can-add predicate
    // judges the deck's current count (without the new copy).
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;

    // The deck copies that count (walked once per summary).
    std::int32_t GetCardCount(const DeckSummary& summary) const;

protected:
    AbstractCardCountLimit(std::string invalidReason, WayriderCardPredicate cardInclusionPredicate,
        CountPredicate validatePredicate, CountPredicate canAddPredicate);

    bool Counts(const DeckSummary& summary, const MirelleCommon::Models::CardEntity& card) const
    {
        return _cardInclusionPredicate(summary.DeckWayrider(), card);
    }

private:
    std::string _invalidReason;
    WayriderCardPredicate _cardInclusionPredicate;
    CountPredicate _validatePredicate;
    CountPredicate _canAddPredicate;
};

} // namespace DeckValidator::Rules
