/*
 * Sets the splash limits, adds a land rule, and reports the splash count beside its maximum.
 */
#include "deckrules/WayriderLiomaRuleSet.h"

#include "deckrules/LiomaLandColorRequirement.h"
#include "deckrules/LiomaRuleInfo.h"

namespace DeckValidator {

// There are only five colours, so a limit of five cannot be exceeded and the six-card limit
// decides.
WayriderLiomaRuleSet::WayriderLiomaRuleSet()
    : WayriderSplashRuleSet("wayrider-lioma", 5, 6)
{
    AddRule(std::make_shared<Rules::LiomaLandColorRequirement>());
}

WayriderRuleInfoPtr WayriderLiomaRuleSet::GetRuleInfo(const DeckSummary& summary) const
{
    auto info = std::make_shared<RuleInfo::LiomaRuleInfo>();
    info->MaxSplashCount = MaxSplashCards();
    info->SplashCount = GetSplashCount(summary);
    return info;
}

} // namespace DeckValidator
