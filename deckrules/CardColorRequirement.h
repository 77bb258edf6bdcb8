// The cards a predicate selects pass a colour test against the hero's colours.
#pragma once

#include "deckrules/AbstractCardRequirement.h"
#include "deckrules/RulePredicates.h"

namespace DeckValidator::Rules {

class CardColorRequirement : public AbstractCardRequirement {
public:
    CardColorRequirement(CardPredicate cardInclusionPredicate, ColorTest colorTest, std::string invalidReason);

    // Does the card pass the colour test for the deck's hero.
    bool PassesColorTest(const MirelleCommon::Models::WayriderEntity& wayrider,
        const MirelleCommon::Models::CardEntity& card) const;

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;

private:
    CardPredicate _cardInclusionPredicate;
    ColorTest _colorTest;
};

} // namespace DeckValidator::Rules
