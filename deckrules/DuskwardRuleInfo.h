// How far a deck uses its hero's splash allowance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "deckrules/Color.h"
#include "deckrules/IWayriderRuleInfo.h"
#include "platform/json/JsonSpec.h"

namespace DeckValidator::RuleInfo {

struct DuskwardRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxSplashCount = 0;
    // The deck's splash colour, none before the deck has one.
    std::optional<MirelleCommon::Models::Color> Splash;
    std::int32_t SplashCount = 0;

    std::string RuleType() const { return "Duskward"; }
};
BOOST_DESCRIBE_STRUCT(DuskwardRuleInfo, (), (MaxSplashCount, Splash, SplashCount))
// Camel-case names, "ruleType" first.
CORVANE_JSON(DuskwardRuleInfo, CamelCase, (RuleType), (Splash, EnumAsName))

} // namespace DeckValidator::RuleInfo
