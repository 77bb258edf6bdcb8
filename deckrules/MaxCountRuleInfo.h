// How many of the exempted cards a deck holds against the hero's maximum.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "deckrules/IWayriderRuleInfo.h"
#include "platform/json/JsonSpec.h"

namespace DeckValidator::RuleInfo {

struct MaxCountRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxCount = 0;
    std::int32_t Count = 0;

    std::string RuleType() const { return "MaxCount"; }
};
BOOST_DESCRIBE_STRUCT(MaxCountRuleInfo, (), (MaxCount, Count))
// Camel-case names, "ruleType" first.
CORVANE_JSON(MaxCountRuleInfo, CamelCase, (RuleType))

} // namespace DeckValidator::RuleInfo
