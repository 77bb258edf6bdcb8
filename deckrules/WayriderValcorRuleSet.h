// "wayrider-valcor": one splash colour with up to four splash cards, any
// number of "Vampire" cards of it.
#pragma once

#include <memory>

#include "deckrules/AbstractWayriderRuleSet.h"
#include "deckrules/ValcorColorRequirement.h"

namespace DeckValidator {

class WayriderValcorRuleSet : public AbstractWayriderRuleSet {
public:
    WayriderValcorRuleSet();

    // As for splash sets, but every colour stays offered while the deck has
    // fewer than four splash colours (the splash-card limit).
    MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const override;
    // DuskwardRuleInfo with a maximum of 4.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;

    static const std::shared_ptr<const Rules::ValcorColorRequirement>& ColorRequirement();
};

} // namespace DeckValidator
