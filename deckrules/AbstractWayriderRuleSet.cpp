/*
 * Gives hero rule sets their common rules and the helpers for heroes who may splash colours. The
 * default answers cover heroes without special rules; the splash helpers read the deck's figures
 * from a SplashCardsLimit that the caller passes in.
 */
#include "deckrules/AbstractWayriderRuleSet.h"

#include <memory>

#include "deckrules/ColorUtils.h"
#include "deckrules/DuskwardRuleInfo.h"
#include "deckrules/SignatureCardRequirement.h"
#include "deckrules/SplashCardsLimit.h"
#include "deckrules/WayriderInInventoryRequirement.h"
#include "deckrules/WayriderVisibilityRequirement.h"

namespace DeckValidator {

using MirelleCommon::Models::Color;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

AbstractWayriderRuleSet::AbstractWayriderRuleSet(std::string name)
    : SimpleRuleSet(std::move(name))
{
    // The base constructor runs before a derived one's body, so these rules come ahead of those a
    // derived set adds there.
    AddRule(std::make_shared<Rules::WayriderVisibilityRequirement>());
    AddRule(std::make_shared<Rules::WayriderInInventoryRequirement>());
    AddRule(std::make_shared<Rules::SignatureCardRequirement>());
}

ColorSet AbstractWayriderRuleSet::WayriderColorsAndColorless(const DeckSummary& summary)
{
    ColorSet colors = summary.DeckWayrider().Colors();
    colors.insert(Color::Colorless);
    return colors;
}

ColorSet AbstractWayriderRuleSet::GetAllowedColors(const DeckSummary& summary) const
{
    return WayriderColorsAndColorless(summary);
}

WayriderRuleInfoPtr AbstractWayriderRuleSet::GetRuleInfo(const DeckSummary&) const
{
    // Null stands for a hero without extra figures to show.
    return nullptr;
}

ColorSet AbstractWayriderRuleSet::GetAllColors()
{
    ColorSet colors;
    for (Color color : ColorUtils::AllValues()) {
        colors.insert(color);
    }
    return colors;
}

ColorSet AbstractWayriderRuleSet::SplashAllowedColors(
    const DeckSummary& summary, const Rules::SplashCardsLimit& splashRule, std::int32_t threshold)
{
    ColorSet colors = WayriderColorsAndColorless(summary);
    ColorSet splashColors = splashRule.GetSplashColors(summary);
    // With a threshold of 1, a deck without splash colours may still take any colour; once it has
    // one, only that colour joins the hero's own. With a threshold of 2, one splash colour still
    // leaves all colours open.
    if (static_cast<std::int32_t>(splashColors.size()) < threshold) {
        splashColors = GetAllColors();
    }
    for (Color color : splashColors) {
        colors.insert(color);
    }
    return colors;
}

WayriderRuleInfoPtr AbstractWayriderRuleSet::SplashRuleInfo(
    const DeckSummary& summary, const Rules::SplashCardsLimit& splashRule, std::int32_t maxSplashCount)
{
    auto info = std::make_shared<RuleInfo::DuskwardRuleInfo>();
    info->MaxSplashCount = maxSplashCount;
    ColorSet splashColors = splashRule.GetSplashColors(summary);
    // Without a splash colour there is no element 0 to read, so Splash keeps its default while the
    // count and maximum are still filled in.
    if (!splashColors.empty()) {
        info->Splash = splashColors[0];
    }
    info->SplashCount = splashRule.GetSplashCount(summary);
    return info;
}

} // namespace DeckValidator
