#pragma once

#include <cstdint>
#include <string_view>

#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator::RuleInfo {

struct LiomaRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxSplashCount = 0;
    std::int32_t SplashCount = 0;

    std::string_view RuleType() const { return "Lioma"; }
};

} // namespace DeckValidator::RuleInfo
