// "wayrider-orvane": up to ten non-black sorceries outside the hero's colours,
// one copy of each non-black sorcery.
#pragma once

#include "deckrules/WayriderWithExemptionRuleSet.h"

namespace DeckValidator {

class WayriderOrvaneRuleSet : public WayriderWithExemptionRuleSet {
public:
    WayriderOrvaneRuleSet();

    // A sorcery whose colour bits hold a colour other than Black.
    static bool IsNonBlackSorcery(const MirelleCommon::Models::CardEntity& card);
    static const std::shared_ptr<const Rules::ColorExemptedCardLimit>& NonBlackSorceryExemptionRule();
};

} // namespace DeckValidator
