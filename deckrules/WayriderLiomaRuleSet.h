// "wayrider-lioma": up to six splash cards of up to five colours, and
// non-basic lands of any colour.
#pragma once

#include "deckrules/WayriderSplashRuleSet.h"

namespace DeckValidator {

class WayriderLiomaRuleSet : public WayriderSplashRuleSet {
public:
    WayriderLiomaRuleSet();

    // LiomaRuleInfo: the maximum and the counted splash cards.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;
};

} // namespace DeckValidator
