/*
 * Builds a hero set around one splash limit object, which is both a rule the deck is checked
 * against and the source of the allowed colours and rule info, so what is enforced and what is
 * reported share the same limits.
 */
#include "deckrules/WayriderSplashRuleSet.h"

#include "deckrules/BasicLandColorRequirement.h"

namespace DeckValidator {

WayriderSplashRuleSet::WayriderSplashRuleSet(
    std::string name, std::int32_t maxSplashColors, std::int32_t maxSplashCards)
    : AbstractWayriderRuleSet(std::move(name))
    , splashLimitRule(std::make_shared<Rules::SplashCardsLimit>(maxSplashColors, maxSplashCards))
{
    AddRule(splashLimitRule);
    AddRule(std::make_shared<Rules::BasicLandColorRequirement>());
}

MirelleCommon::Models::ColorSet WayriderSplashRuleSet::GetAllowedColors(const DeckSummary& summary) const
{
    // The limit passed here is the number of splash colours, while GetRuleInfo passes the number
    // of splash cards.
    return SplashAllowedColors(summary, *splashLimitRule, splashLimitRule->MaxSplashColors());
}

WayriderRuleInfoPtr WayriderSplashRuleSet::GetRuleInfo(const DeckSummary& summary) const
{
    return SplashRuleInfo(summary, *splashLimitRule, MaxSplashCards());
}

} // namespace DeckValidator
