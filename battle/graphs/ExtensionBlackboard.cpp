/*
 * Stores a loosely typed value in a graph's blackboard, converted to the type of the variable.
 * SetVariableValue looks the variable up first: an existing one sets the type, while a new one
 * takes it from the value or, for a JSON array, from the name and first element. Converted does
 * the conversion, returning an empty any for "leave the variable as it is" and throwing
 * VariableConversionError when a value does not fit. New variables are added after their value has
 * been converted.
 */
#include "battle/graphs/ExtensionBlackboard.h"

#include <cstdint>
#include <limits>
#include <typeindex>

#include <boost/json/array.hpp>

#include "battle/protocol/BBValueConversion.h"
#include "battle/protocol/StatBuff.h"
#include "battle/state/KeywordModel.h"
#include "battle/state/ManaBuff.h"
#include "battle/state/TooltipModel.h"
#include "common/GraphNames.h"
#include "platform/graph/GraphError.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using platform::graph::JsonArrayRef;
using platform::graph::ListRef;
using platform::graph::ValueType;
using platform::graph::ValueTypes;

// Whatever exception the JSON reader throws leaves here as a VariableConversionError that starts
// with the variable's name, so callers handle one type.
template <class E>
std::any ConvertArray(std::string_view varName, const boost::json::array& a) {
  auto list = std::make_shared<std::vector<E>>();
  try {
    platform::json::ReadInto(boost::json::value(a), *list);
  } catch (const std::exception& e) {
    throw VariableConversionError(std::string(varName) + ": " + platform::json::ErrorText(e));
  }
  return ListRef<E>(std::move(list));
}

// The type and value of a variable made for a JSON array.
std::any NewListFor(std::string_view varName, const boost::json::array& a) {
  // The order of these tests decides the type. A leading text makes a list of texts under any
  // name, so ["a"] under KeyWordsKey is not a KeywordModel list, while an empty array there is.
  if (!a.empty() && a.front().is_string()) return ConvertArray<std::string>(varName, a);
  if (varName == SharedConstants::TooltipList && !a.empty() && a.front().is_object())
    return ConvertArray<std::shared_ptr<TooltipModel>>(varName, a);
  if (varName == SharedConstants::KeyWordsKey) return ConvertArray<std::shared_ptr<KeywordModel>>(varName, a);
  if (varName == SharedConstants::StatBuffs) return ConvertArray<std::shared_ptr<StatBuff>>(varName, a);
  if (varName == SharedConstants::ManaBuffs) return ConvertArray<std::shared_ptr<ManaBuff>>(varName, a);
  return ConvertArray<int32_t>(varName, a);
}

[[noreturn]] void Fail(std::string_view varName, const std::string& what) {
  throw VariableConversionError(std::string(varName) + ": " + what);
}

// The value to store in a variable of `type`; empty when the variable
// keeps what it holds.
std::any Converted(const ValueType& type, std::string_view varName, const std::any& value) {
  const auto* array = std::any_cast<JsonArrayRef>(&value);
  // Keeps the document in a local value, because json points into it and is used until the end of
  // the function.
  const boost::json::value document = array && *array ? array->Document() : boost::json::value();
  const boost::json::array* json = document.if_array();
  try {
    if (type.id == typeid(int32_t)) {
      if (auto i = ConvertToInteger(value, INT32_MIN, INT32_MAX)) return static_cast<int32_t>(*i);
      Fail(varName, "the value is no number");
    }
    // For an enum, a text is tried as a member name first and as digits second, so "3" becomes the
    // member for 3. Other values go straight to the integer conversion.
    if (type.enumFromName && type.fromInteger) {
      if (const auto* text = std::any_cast<std::string>(&value)) {
        std::any member;
        if (type.enumFromName(*text, member)) return member;
        auto i = ConvertToInteger(value, INT32_MIN, INT32_MAX);  // a text of digits; other texts fail here
        return type.fromInteger(*i);
      }
      if (auto i = ConvertToInteger(value, INT32_MIN, INT32_MAX)) return type.fromInteger(*i);
      Fail(varName, "the value is no member of " + type.name);
    }
    if (type.id == typeid(bool)) {
      if (auto b = ConvertToBool(value)) return *b;
      Fail(varName, "the value is no boolean");
    }
    if (type.id == typeid(ListRef<std::string>)) {
      if (json) return ConvertArray<std::string>(varName, *json);
      if (const auto* same = std::any_cast<ListRef<std::string>>(&value); same && *same)
        return ListRef<std::string>(std::make_shared<std::vector<std::string>>(**same));
      return {};
    }
    if (type.id == typeid(std::string)) {
      if (const auto* text = std::any_cast<std::string>(&value)) return *text;
      Fail(varName, "a text variable takes only texts");
    }
    if (type.id == typeid(ListRef<int32_t>)) {
      if (json) return ConvertArray<int32_t>(varName, *json);
      if (const auto* same = std::any_cast<ListRef<int32_t>>(&value); same && *same)
        return ListRef<int32_t>(std::make_shared<std::vector<int32_t>>(**same));
      return {};
    }
    if (varName == SharedConstants::TooltipList && json && type.id == typeid(ListRef<std::shared_ptr<TooltipModel>>))
      return ConvertArray<std::shared_ptr<TooltipModel>>(varName, *json);
  } catch (const VariableConversionError& e) {
    // Errors from Fail and ConvertArray already begin with the variable's name; those from the
    // conversion helpers may not. The test avoids naming it twice.
    const std::string what = e.what();
    if (what.rfind(std::string(varName) + ": ", 0) == 0) throw;
    Fail(varName, what);
  }
  return {};
}

}  // namespace

void ExtensionBlackboard::SetVariableValue(platform::graph::Blackboard& bb, std::string_view varName,
                                           const std::any& value) {
  // An empty value neither creates a variable nor clears an existing one.
  if (!value.has_value()) return;
  auto variable = bb.GetVariable(varName);
  if (!variable) {
    if (value.type() == typeid(int64_t) || value.type() == typeid(uint64_t)) {
      // Converted before the variable exists, so a failure leaves none.
      auto i = Converted(*ValueTypes::Of<int32_t>(), varName, value);
      variable = bb.AddVariable(std::string(varName), std::move(i));
      return;
    }
    if (const auto* array = std::any_cast<JsonArrayRef>(&value)) {
      // A null array reference counts as an empty array, so the new variable holds an empty list.
      const boost::json::value document =
          *array ? array->Document() : boost::json::value(boost::json::array());
      // Goes on to the conversion below, which sets the same contents again for lists it has a
      // rule for and keeps this list otherwise, as for KeywordModel.
      variable = bb.AddVariable(std::string(varName), NewListFor(varName, document.get_array()));
    } else {
      const ValueType* type = ValueTypes::Find(std::type_index(value.type()));
      if (!type) Fail(varName, "the value's type is no blackboard type");
      std::any converted = Converted(*type, varName, value);
      variable = bb.AddVariable(std::string(varName), *type);
      if (converted.has_value()) variable->SetValue(std::move(converted));
      return;
    }
  }
  std::any converted = Converted(variable->type(), varName, value);
  if (converted.has_value()) variable->SetValue(std::move(converted));
}

}  // namespace Corvane
