/*
 * Pulls the rule kind out of a hero's free-form rule object.
 */
#include "decks/DeckValidationResponse.h"
#include "platform/json/Json.h"

namespace Corvane {

std::optional<std::string> DeckValidationResponse::DeckDetail::DeckRuleType() const {
  if (!WayriderRuleInfo) return std::nullopt;
  const boost::json::value* type = WayriderRuleInfo->if_contains("ruleType");
  // A number or null under the key counts as no rule type.
  if (type == nullptr || !type->is_string()) return std::nullopt;
  return std::string(type->as_string());
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::DeckValidationResponse::DuskwardRuleInfo);
