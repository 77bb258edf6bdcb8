// A hero set whose cards are within the hero's colours except for a limited
// number of exempted cards, which may be of any colour.
#pragma once

#include <memory>

#include "deckrules/AbstractWayriderRuleSet.h"
#include "deckrules/ColorExemptedCardLimit.h"

namespace DeckValidator {

class WayriderWithExemptionRuleSet : public AbstractWayriderRuleSet {
public:
    // Every colour.
    MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const override;
    // MaxCountRuleInfo: the exemption's maximum and the copies it counts.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;

    const std::shared_ptr<const Rules::ColorExemptedCardLimit>& ExemptionRule() const { return _exemptionRule; }

protected:
    // Throws std::invalid_argument for a null exemption rule.
    WayriderWithExemptionRuleSet(std::string name, std::shared_ptr<const Rules::ColorExemptedCardLimit> exemptionRule);

private:
    std::shared_ptr<const Rules::ColorExemptedCardLimit> _exemptionRule;
};

} // namespace DeckValidator
