/*
 * Builds the rule set from a colour rule and a basic land rule. The colour rule is one shared
 * object: the constructor adds it and GetRuleInfo counts with it, so the reported count and the
 * verdict rest on the same rule.
 */
#include "deckrules/WayriderAurelRuleSet.h"

#include "deckrules/AurelRuleInfo.h"
#include "deckrules/BasicLandColorRequirement.h"

namespace DeckValidator {

const std::shared_ptr<const Rules::AurelColorRequirement>& WayriderAurelRuleSet::ColorRequirement()
{
    static const std::shared_ptr<const Rules::AurelColorRequirement> rule =
        std::make_shared<Rules::AurelColorRequirement>();
    return rule;
}

WayriderAurelRuleSet::WayriderAurelRuleSet()
    : AbstractWayriderRuleSet("wayrider-aurel")
{
    AddRule(ColorRequirement());
    AddRule(std::make_shared<Rules::BasicLandColorRequirement>());
}

MirelleCommon::Models::ColorSet WayriderAurelRuleSet::GetAllowedColors(const DeckSummary&) const
{
    // A list of colours cannot express the rule: for a white-blue hero, a white-blue-red card fits
    // but a red one does not.
    return GetAllColors();
}

WayriderRuleInfoPtr WayriderAurelRuleSet::GetRuleInfo(const DeckSummary& summary) const
{
    auto info = std::make_shared<RuleInfo::AurelRuleInfo>();
    info->MulticolorCardCount = ColorRequirement()->GetMulticolorCount(summary);
    return info;
}

} // namespace DeckValidator
