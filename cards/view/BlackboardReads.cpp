/*
 * Turns the "SubType" and "Tooltips" list variables into plain vectors. The blackboard overloads
 * try one stored list form after another, the typed list first, and convert entry by entry through
 * SubTypeOf or TooltipOf. The overload for battle variables takes the typed list alone. A variable
 * that is present in no known form gives an empty list, so callers can tell it from an absent one.
 */
#include "cards/view/BlackboardReads.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/json.hpp>

#include "battle/protocol/BBVariables.h"
#include "battle/state/TooltipModel.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using SubType = SharedConstants::SubType;
using platform::graph::ListRef;

// A number is cast without a check against the enumerators; a text has to match an enumerator's
// name exactly. The text is copied because enum_from_string needs a terminated string.
std::optional<SubType> SubTypeOf(const boost::json::value& v) {
  if (v.is_int64()) return static_cast<SubType>(v.as_int64());
  if (v.is_string()) {
    SubType out{};
    if (boost::describe::enum_from_string(std::string(v.as_string()).c_str(), out)) return out;
  }
  return std::nullopt;
}

// A failed read becomes null instead of an exception, so one bad record does not cost the caller
// the others.
std::shared_ptr<TooltipModel> TooltipOf(const boost::json::value& v) {
  try {
    auto model = std::make_shared<TooltipModel>();
    platform::json::ReadInto(v, *model);
    return model;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::optional<std::vector<SubType>> BlackboardReads::SubTypes(const platform::graph::Blackboard* blackboard) {
  platform::graph::Variable* v = blackboard ? blackboard->FindVariable("SubType") : nullptr;
  if (!v) return std::nullopt;
  std::vector<SubType> out;
  if (const auto* typed = v->As<ListRef<SubType>>()) {
    // A null list still counts as present: out stays empty and is returned as such.
    if (*typed) out = **typed;
  } else if (const auto* ints = v->As<ListRef<int32_t>>()) {
    if (*ints) {
      for (int32_t i : **ints) out.push_back(static_cast<SubType>(i));
    }
  } else if (const auto* names = v->As<ListRef<std::string>>()) {
    if (*names) {
      for (const auto& n : **names) {
        if (auto s = SubTypeOf(boost::json::value(n))) out.push_back(*s);
      }
    }
  } else if (const auto* json = v->As<ListRef<boost::json::value>>()) {
    if (*json) {
      for (const auto& e : **json) {
        if (auto s = SubTypeOf(e)) out.push_back(*s);
      }
    }
  }
  return out;
}

std::optional<TooltipRecords> BlackboardReads::Tooltips(const platform::graph::Blackboard* blackboard) {
  platform::graph::Variable* v = blackboard ? blackboard->FindVariable("Tooltips") : nullptr;
  if (!v) return std::nullopt;
  TooltipRecords out;
  if (const auto* typed = v->As<ListRef<std::shared_ptr<TooltipModel>>>()) {
    if (*typed) out = **typed;
  } else if (const auto* json = v->As<ListRef<boost::json::value>>()) {
    if (*json) {
      for (const auto& e : **json) out.push_back(TooltipOf(e));
    }
  }
  return out;
}

std::optional<TooltipRecords> BlackboardReads::Tooltips(const ImmutableBBVariables* variables) {
  if (!variables || !variables->ContainsKey("Tooltips")) return std::nullopt;
  try {
    auto list = variables->GetValue<ListRef<std::shared_ptr<TooltipModel>>>("Tooltips");
    if (list) return *list;
  } catch (const std::exception&) {
  }
  // Reached with a null list or a failed read; the variable exists, so the answer is empty, not
  // none.
  return TooltipRecords{};
}

}  // namespace Corvane
