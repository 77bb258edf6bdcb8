/*
 * Builds a hero set around one shared colour requirement: the constructor registers it as a rule,
 * and both queries read their limits from that same object.
 */
#include "deckrules/WayriderValcorRuleSet.h"

#include "deckrules/BasicLandColorRequirement.h"
#include "deckrules/NonBasicLandColorRequirement.h"

namespace DeckValidator {

const std::shared_ptr<const Rules::ValcorColorRequirement>& WayriderValcorRuleSet::ColorRequirement()
{
    static const std::shared_ptr<const Rules::ValcorColorRequirement> rule =
        std::make_shared<Rules::ValcorColorRequirement>();
    return rule;
}

WayriderValcorRuleSet::WayriderValcorRuleSet()
    : AbstractWayriderRuleSet("wayrider-valcor")
{
    AddRule(ColorRequirement());
    AddRule(std::make_shared<Rules::BasicLandColorRequirement>());
    AddRule(std::make_shared<Rules::NonBasicLandColorRequirement>());
}

MirelleCommon::Models::ColorSet WayriderValcorRuleSet::GetAllowedColors(const DeckSummary& summary) const
{
    const auto& rule = *ColorRequirement();
    // The card limit of 4 stands where a splash set passes its colour limit, so a deck that
    // already has one splash colour is still offered every colour.
    return SplashAllowedColors(summary, rule, rule.MaxSplashCards());
}

WayriderRuleInfoPtr WayriderValcorRuleSet::GetRuleInfo(const DeckSummary& summary) const
{
    const auto& rule = *ColorRequirement();
    return SplashRuleInfo(summary, rule, rule.MaxSplashCards());
}

} // namespace DeckValidator
