// How many of the exempted cards a deck holds against the hero's maximum.
#pragma once

#include <cstdint>
#include <string_view>

#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator::RuleInfo {

struct MaxCountRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxCount = 0;
    std::int32_t Count = 0;

    std::string_view RuleType() const { return "MaxCount"; }
};

} // namespace DeckValidator::RuleInfo
