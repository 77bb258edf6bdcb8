// The JSON form of hero rule information: camel-case member names in
// declared order, "ruleType" first; the splash colour as its member name or
// null.
#pragma once

#include <boost/json/value.hpp>

#include "deckrules/IWayriderRuleInfo.h"

namespace DeckValidator::RuleInfo {

// Any of the rule-information records; throws std::invalid_argument for
// another kind and platform::json::JsonError for a value without a JSON form
// (a splash of several colours).
boost::json::value ToJson(const IWayriderRuleInfo& info);

} // namespace DeckValidator::RuleInfo
