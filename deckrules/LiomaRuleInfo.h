/*
 * Carries a deck's splash count and the maximum it is held against, in a form the JSON layer can
 * write.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "deckrules/IWayriderRuleInfo.h"
#include "platform/json/JsonSpec.h"

namespace DeckValidator::RuleInfo {

struct LiomaRuleInfo : IWayriderRuleInfo {
    std::int32_t MaxSplashCount = 0;
    std::int32_t SplashCount = 0;

    std::string RuleType() const { return "Lioma"; }
};
// Only data members are described here; RuleType is a method, so the JSON declaration has to name
// it separately.
BOOST_DESCRIBE_STRUCT(LiomaRuleInfo, (), (MaxSplashCount, SplashCount))
// Camel-case names, "ruleType" first.
CORVANE_JSON(LiomaRuleInfo, CamelCase, (RuleType))

} // namespace DeckValidator::RuleInfo
