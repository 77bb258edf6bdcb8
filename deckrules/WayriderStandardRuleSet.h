// "wayrider-standard": every card within the hero's colours.
#pragma once

#include "deckrules/AbstractWayriderRuleSet.h"

namespace DeckValidator {

class WayriderStandardRuleSet : public AbstractWayriderRuleSet {
public:
    WayriderStandardRuleSet();
};

} // namespace DeckValidator
