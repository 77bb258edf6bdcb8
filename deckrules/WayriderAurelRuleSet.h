// "wayrider-aurel": every card that is not a basic land is colourless or
// holds all the hero's colours, whatever else it holds.
#pragma once

#include <memory>

#include "deckrules/AbstractWayriderRuleSet.h"
#include "deckrules/AurelColorRequirement.h"

namespace DeckValidator {

class WayriderAurelRuleSet : public AbstractWayriderRuleSet {
public:
    WayriderAurelRuleSet();

    // Every colour.
    MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const override;
    // AurelRuleInfo: the multicolour cards built on the hero's colours.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;

    static const std::shared_ptr<const Rules::AurelColorRequirement>& ColorRequirement();
};

} // namespace DeckValidator
