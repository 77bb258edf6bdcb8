// The player owns every finish of the deck as often as the deck holds it
// ("unownedCard"); a copy may be added only while fewer are in the deck than
// owned.
#pragma once

#include "deckrules/AbstractCardRequirement.h"

namespace DeckValidator::Rules {

class CardsInInventoryRequirement : public AbstractCardRequirement {
public:
    CardsInInventoryRequirement();

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;
    bool FailsToAdd(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const override;
};

} // namespace DeckValidator::Rules
