#pragma once

#include <cstdint>
#include <string_view>

#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator::RuleInfo {

struct AurelRuleInfo : IWayriderRuleInfo {
    std::int32_t MulticolorCardCount = 0;

    std::string_view RuleType() const { return "Aurel"; }
};

} // namespace DeckValidator::RuleInfo
