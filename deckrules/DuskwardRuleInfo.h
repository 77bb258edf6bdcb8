// How far a deck uses its hero's splash allowance.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "deckrules/Color.h"
#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator::RuleInfo {

struct DuskwardRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxSplashCount = 0;
    // The deck's splash colour, none before the deck has one.
    std::optional<MirelleCommon::Models::Color> Splash;
    std::int32_t SplashCount = 0;

    std::string_view RuleType() const { return "Duskward"; }
};

} // namespace DeckValidator::RuleInfo
