/*
 * Turns a rule-information record into JSON by finding its concrete type and handing it to the
 * platform's converter.
 */
#include "deckrules/RuleInfoJson.h"

#include <stdexcept>

#include "deckrules/AurelRuleInfo.h"
#include "deckrules/DuskwardRuleInfo.h"
#include "deckrules/LiomaRuleInfo.h"
#include "deckrules/MaxCountRuleInfo.h"
#include "platform/json/Json.h"

namespace DeckValidator::RuleInfo {

boost::json::value ToJson(const IWayriderRuleInfo& info)
{
    // The records share only a marker base without a conversion method, so each type needs its own
    // branch here; one without a branch ends in the throw below.
    if (auto* duskward = dynamic_cast<const DuskwardRuleInfo*>(&info)) {
        return platform::json::ToValue(*duskward);
    }
    if (auto* lioma = dynamic_cast<const LiomaRuleInfo*>(&info)) {
        return platform::json::ToValue(*lioma);
    }
    if (auto* maxCount = dynamic_cast<const MaxCountRuleInfo*>(&info)) {
        return platform::json::ToValue(*maxCount);
    }
    if (auto* aurel = dynamic_cast<const AurelRuleInfo*>(&info)) {
        return platform::json::ToValue(*aurel);
    }
    throw std::invalid_argument("unknown kind of hero rule information");
}

} // namespace DeckValidator::RuleInfo
