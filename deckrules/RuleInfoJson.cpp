#include "deckrules/RuleInfoJson.h"

#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

namespace DeckValidator::RuleInfo {

void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const DuskwardRuleInfo& info)
{
    boost::json::object& object = json.emplace_object();
    object["ruleType"] = info.RuleType();
    object["maxSplashCount"] = info.MaxSplashCount;
    if (info.Splash) {
        const char* name = boost::describe::enum_to_string(*info.Splash, nullptr);
        if (!name) {
            throw std::invalid_argument("splash colour is not a single colour");
        }
        object["splash"] = name;
    } else {
        object["splash"] = nullptr;
    }
    object["splashCount"] = info.SplashCount;
}

void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const LiomaRuleInfo& info)
{
    boost::json::object& object = json.emplace_object();
    object["ruleType"] = info.RuleType();
    object["maxSplashCount"] = info.MaxSplashCount;
    object["splashCount"] = info.SplashCount;
}

void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const MaxCountRuleInfo& info)
{
    boost::json::object& object = json.emplace_object();
    object["ruleType"] = info.RuleType();
    object["maxCount"] = info.MaxCount;
    object["count"] = info.Count;
}

void tag_invoke(boost::json::value_from_tag, boost::json::value& json, const AurelRuleInfo& info)
{
    boost::json::object& object = json.emplace_object();
    object["ruleType"] = info.RuleType();
    object["multicolorCardCount"] = info.MulticolorCardCount;
}

boost::json::value ToJson(const IWayriderRuleInfo& info)
{
    if (auto* duskward = dynamic_cast<const DuskwardRuleInfo*>(&info)) {
        return boost::json::value_from(*duskward);
    }
    if (auto* lioma = dynamic_cast<const LiomaRuleInfo*>(&info)) {
        return boost::json::value_from(*lioma);
    }
    if (auto* maxCount = dynamic_cast<const MaxCountRuleInfo*>(&info)) {
        return boost::json::value_from(*maxCount);
    }
    if (auto* aurel = dynamic_cast<const AurelRuleInfo*>(&info)) {
        return boost::json::value_from(*aurel);
    }
    throw std::invalid_argument("unknown kind of hero rule information");
}

} // namespace DeckValidator::RuleInfo
