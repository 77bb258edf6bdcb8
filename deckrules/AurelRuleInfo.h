/*
 * Carries the multicolour count to JSON; RuleType() is a method, not a described field, so the
 * JSON declaration has to name it separately.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "deckrules/IWayriderRuleInfo.h"
#include "platform/json/JsonSpec.h"

namespace DeckValidator::RuleInfo {

struct AurelRuleInfo : IWayriderRuleInfo {
    std::int32_t MulticolorCardCount = 0;

    std::string RuleType() const { return "Aurel"; }
};
BOOST_DESCRIBE_STRUCT(AurelRuleInfo, (), (MulticolorCardCount))
// Camel-case names, "ruleType" first.
CORVANE_JSON(AurelRuleInfo, CamelCase, (RuleType))

} // namespace DeckValidator::RuleInfo
