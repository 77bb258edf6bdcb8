#pragma once

// Registration of a value type, in the .cpp that owns the type:
//   GRAPH_VALUE_TYPE(CardKind, "CardKind");
// Reading and writing go through platform::json, so the type needs its JSON
// form (described, or a JsonTraits specialisation).

#include <boost/json/value.hpp>

#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace platform::graph {

template <class T>
bool RegisterValueType(const char* name) {
  ValueType t;
  t.id = std::type_index(typeid(T));
  t.name = name;
  t.makeDefault = []() -> std::any {
    if constexpr (platform::json::detail::IsSharedPtr<T>::value)
      return T(std::make_shared<typename T::element_type>());
    else
      return T{};
  };
  t.fromJson = [](const boost::json::value& v) -> std::any {
    if constexpr (platform::json::detail::IsSharedPtr<T>::value) {
      // A list or record value is never absent: null reads as a new empty one.
      if (v.is_null()) return T(std::make_shared<typename T::element_type>());
    }
    return platform::json::FromValue<T>(v);
  };
  t.toJson = [](const std::any& v) -> boost::json::value {
    return platform::json::ToValue(std::any_cast<const T&>(v));
  };
  ValueTypes::Add(std::move(t));
  return true;
}

}  // namespace platform::graph

#define GRAPH_VALUE_CAT2(a, b) a##b
#define GRAPH_VALUE_CAT(a, b) GRAPH_VALUE_CAT2(a, b)
#define GRAPH_VALUE_TYPE(Type, name)                                                  \
  [[maybe_unused]] static const bool GRAPH_VALUE_CAT(graphValueReg_, __COUNTER__) = \
      ::platform::graph::RegisterValueType<Type>(name)
