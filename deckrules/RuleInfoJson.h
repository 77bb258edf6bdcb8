// The JSON form of the rule-information records: camel-case member names in
// declared order, "ruleType" first; the splash colour as its member name or
// null.
#pragma once

#include <boost/json/fwd.hpp>
#include <boost/json/value_from.hpp>

#include "deckrules/AurelRuleInfo.h"
#include "deckrules/DuskwardRuleInfo.h"
#include "deckrules/IWayriderRuleInfo.h"
#include "deckrules/LiomaRuleInfo.h"
#include "deckrules/MaxCountRuleInfo.h"

namespace DeckValidator::RuleInfo {

void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const DuskwardRuleInfo& info);
void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const LiomaRuleInfo& info);
void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const MaxCountRuleInfo& info);
void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const AurelRuleInfo& info);

// Any of the records above; throws std::invalid_argument for another kind.
boost::json::value ToJson(const IWayriderRuleInfo& info);

} // namespace DeckValidator::RuleInfo
