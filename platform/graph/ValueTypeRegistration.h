#pragma once

// Registration of a value type, in the .cpp that owns the type:
//   GRAPH_VALUE_TYPE(CardKind, "CardKind");
// Reading and writing go through platform::json, so the type needs its JSON
// form (described, or a JsonTraits specialisation).

#include <cstdint>
#include <type_traits>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "engine/Object.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace platform::graph {

namespace detail {
template <class T>
constexpr ValueType::Shape ShapeOf() {
  if constexpr (platform::json::detail::IsSharedPtr<T>::value) {
    if constexpr (platform::json::detail::IsVector<std::remove_const_t<typename T::element_type>>::value ||
                  std::is_same_v<std::remove_const_t<typename T::element_type>, boost::json::array>)
      return ValueType::Shape::List;
    else
      return ValueType::Shape::Record;
  } else {
    return ValueType::Shape::Value;
  }
}
// The object type a handle type points at; void for other types.
template <class T>
struct HandleTarget {
  using type = void;
};
template <class U>
struct HandleTarget<engine::Ref<U>> {
  using type = U;
};
}  // namespace detail

template <class T>
bool RegisterValueType(const char* name, bool flagSet = false) {
  ValueType t;
  t.id = std::type_index(typeid(T));
  t.name = name;
  t.flagSet = std::is_enum_v<T> && flagSet;
  t.shape = detail::ShapeOf<T>();
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    t.toInteger = [](const std::any& v, int64_t& out) {
      const T* p = std::any_cast<T>(&v);
      if (!p) return false;
      if constexpr (std::is_same_v<T, uint64_t>) {
        if (*p > static_cast<uint64_t>(INT64_MAX)) return false;
      }
      out = static_cast<int64_t>(*p);
      return true;
    };
  }
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    t.fromInteger = [](int64_t v) -> std::any { return static_cast<T>(v); };
  }
  if constexpr (std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value) {
    t.enumFromName = [](std::string_view name, std::any& out) {
      T value{};
      if (!boost::describe::enum_from_string(std::string(name).c_str(), value)) return false;
      out = value;
      return true;
    };
    t.enumName = [](const std::any& v) -> const char* {
      const T* p = std::any_cast<T>(&v);
      return p ? boost::describe::enum_to_string(*p, nullptr) : nullptr;
    };
  }
  t.makeDefault = []() -> std::any {
    if constexpr (platform::json::detail::IsSharedPtr<T>::value)
      return T(std::make_shared<typename T::element_type>());
    else
      return T{};
  };
  if (t.flagSet) {
    t.fromJson = [](const boost::json::value& v) -> std::any {
      T out{};
      platform::json::detail::ReadValue(v, out, {}, platform::json::FieldFlags{platform::json::kAnyInteger});
      return out;
    };
  } else {
    t.fromJson = [](const boost::json::value& v) -> std::any {
      if constexpr (std::is_enum_v<T>) {
        // A field of this type that a graph leaves out holds the zero value,
        // which is written as 0 and must read back, though it may name no
        // member; any other number must name one.
        if (v.is_number()) {
          T out{};
          platform::json::detail::ReadValue(v, out, {},
                                            platform::json::FieldFlags{platform::json::kAnyInteger});
          if (out == T{}) return out;
        }
      }
      if constexpr (platform::json::detail::IsSharedPtr<T>::value) {
        // A list or record value is never absent: null reads as a new empty one.
        if (v.is_null()) return T(std::make_shared<typename T::element_type>());
      }
      return platform::json::FromValue<T>(v);
    };
  }
  t.toJson = [](const std::any& v) -> boost::json::value {
    return platform::json::ToValue(std::any_cast<const T&>(v));
  };
  if constexpr (!std::is_void_v<typename detail::HandleTarget<T>::type>) {
    t.fromObject = [](engine::Object* o) -> std::any {
      using U = typename detail::HandleTarget<T>::type;
      U* target = dynamic_cast<U*>(o);
      return target ? std::any(T(target)) : std::any();
    };
  }
  ValueTypes::Add(std::move(t));
  return true;
}

}  // namespace platform::graph

#define GRAPH_VALUE_CAT2(a, b) a##b
#define GRAPH_VALUE_CAT(a, b) GRAPH_VALUE_CAT2(a, b)
#define GRAPH_VALUE_TYPE(Type, name)                                                \
  [[maybe_unused]] static const bool GRAPH_VALUE_CAT(graphValueReg_, __COUNTER__) = \
      ::platform::graph::RegisterValueType<Type>(name)
// An enumeration of flags whose values combine them.
#define GRAPH_FLAG_VALUE_TYPE(Type, name)                                           \
  [[maybe_unused]] static const bool GRAPH_VALUE_CAT(graphValueReg_, __COUNTER__) = \
      ::platform::graph::RegisterValueType<Type>(name, true)
