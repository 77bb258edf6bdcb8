#pragma once

#include "deckrules/ColorSet.h"
#include "deckrules/IRuleSet.h"
#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator {

class IWayriderRuleSet : public virtual IRuleSet {
public:
    // The colours the deck editor offers for the deck, in order.
    virtual MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const = 0;
    // How far the deck uses the hero's allowance; null for heroes without one.
    virtual WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const = 0;
};

} // namespace DeckValidator
