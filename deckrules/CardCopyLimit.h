// At most a number of copies of each card the predicate selects, all finishes
// of the card together.
#pragma once

#include "deckrules/AbstractCardRequirement.h"
#include "deckrules/RulePredicates.h"

namespace DeckValidator::Rules {

class CardCopyLimit : public AbstractCardRequirement {
public:
    // Throws std::invalid_argument for a negative maximum.
    CardCopyLimit(std::int32_t maxCopies, std::string invalidReason, CardPredicate cardInclusionPredicate);

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;
    bool FailsToAdd(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const override;

private:
    std::int32_t CopiesOfCard(const DeckSummary& summary, const MirelleCommon::Models::CardEntity& card) const;

    std::int32_t _maxCopies;
    CardPredicate _cardInclusionPredicate;
};

} // namespace DeckValidator::Rules
