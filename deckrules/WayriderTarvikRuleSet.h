// "wayrider-tarvik": up to six legendary creatures of any colour, those of
// the hero's colours counted too.
#pragma once

#include "deckrules/WayriderWithExemptionRuleSet.h"

namespace DeckValidator {

class WayriderTarvikRuleSet : public WayriderWithExemptionRuleSet {
public:
    WayriderTarvikRuleSet();

    static const std::shared_ptr<const Rules::ColorExemptedCardLimit>& LegendaryCreatureExemptionRule();
};

} // namespace DeckValidator
