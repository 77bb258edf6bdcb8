/*
 * Divides cards with a single predicate: those it matches fall under the exemption's count limit,
 * the others under the default colour rule.
 */
#include "deckrules/WayriderWithExemptionRuleSet.h"

#include <stdexcept>

#include "deckrules/BasicLandColorRequirement.h"
#include "deckrules/DefaultCardColorRequirement.h"
#include "deckrules/MaxCountRuleInfo.h"
#include "deckrules/NonBasicLandColorRequirement.h"

namespace DeckValidator {

WayriderWithExemptionRuleSet::WayriderWithExemptionRuleSet(
    std::string name, std::shared_ptr<const Rules::ColorExemptedCardLimit> exemptionRule)
    : AbstractWayriderRuleSet(std::move(name))
    , _exemptionRule(std::move(exemptionRule))
{
    // This check has to come before the rule is dereferenced for its predicate.
    if (!_exemptionRule) {
        throw std::invalid_argument("a hero set with exemption needs its exemption rule");
    }
    // Every card the exemption does not cover, lands included, stays within
    // the hero's colours.
    AddRule(std::make_shared<Rules::DefaultCardColorRequirement>(
        [exempted = _exemptionRule->ExemptedCardPredicate()](const MirelleCommon::Models::CardEntity& card) {
            return !exempted(card);
        }));
    AddRule(_exemptionRule);
    AddRule(std::make_shared<Rules::BasicLandColorRequirement>());
    AddRule(std::make_shared<Rules::NonBasicLandColorRequirement>());
}

MirelleCommon::Models::ColorSet WayriderWithExemptionRuleSet::GetAllowedColors(const DeckSummary&) const
{
    // An exempted card may have any colour, so the answer ignores the deck and stays the same even
    // once the exemption is used up.
    return GetAllColors();
}

WayriderRuleInfoPtr WayriderWithExemptionRuleSet::GetRuleInfo(const DeckSummary& summary) const
{
    auto info = std::make_shared<RuleInfo::MaxCountRuleInfo>();
    info->MaxCount = _exemptionRule->MaxCount();
    info->Count = _exemptionRule->GetCardCount(summary);
    return info;
}

} // namespace DeckValidator
