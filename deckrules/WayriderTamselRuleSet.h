// "wayrider-tamsel": up to eight creatures outside the hero's colours.
#pragma once

#include "deckrules/WayriderWithExemptionRuleSet.h"

namespace DeckValidator {

class WayriderTamselRuleSet : public WayriderWithExemptionRuleSet {
public:
    WayriderTamselRuleSet();

    static const std::shared_ptr<const Rules::ColorExemptedCardLimit>& CreatureExemptionRule();
};

} // namespace DeckValidator
