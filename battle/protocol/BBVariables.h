#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "battle/protocol/BBValueConversion.h"
#include "battle/protocol/VariableMap.h"
#include "platform/graph/ValueType.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {

class ImmutableBBVariables;
class BBVariables;

// A typed read of a name the map does not hold.
class MissingVariableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Corvane

namespace platform::json {

class TapeValue;

// The wire form: {"VariablesMap": {...}, "SerialNo": n, "KeyDescription":
// "a, b"}. Reading uses "VariablesMap" alone (missing: an empty map); the
// map read keeps its own serial number.
template <>
struct JsonTraits<Corvane::ImmutableBBVariables> {
  static void Read(const boost::json::value& j, Corvane::ImmutableBBVariables& out, const ReadOptions& o);
  static void ReadTape(const TapeValue& j, Corvane::ImmutableBBVariables& out, const ReadOptions& o);
  static boost::json::value Write(const Corvane::ImmutableBBVariables& v, const WriteOptions& o);
};
template <>
struct JsonTraits<Corvane::BBVariables> {
  static void Read(const boost::json::value& j, Corvane::BBVariables& out, const ReadOptions& o);
  static void ReadTape(const TapeValue& j, Corvane::BBVariables& out, const ReadOptions& o);
  static boost::json::value Write(const Corvane::BBVariables& v, const WriteOptions& o);
};

}  // namespace platform::json

namespace Corvane {

namespace detail {
template <class T>
struct IsListRef : std::false_type {};
template <class E>
struct IsListRef<std::shared_ptr<std::vector<E>>> : std::true_type {};
}  // namespace detail

// A battle object's variable map: named values mirroring its graph
// blackboard (card type, costs, stats, keywords, buffs, tooltips, target
// lists, texts). This is the read side; BBVariables adds writing.
//
// Values come in two forms and every read accepts both: those set by client
// code (int32_t, bool, std::string, enumerations, lists as
// platform::graph::ListRef<...>, records), and those of a map read from JSON
// (int64_t, double, bool, std::string, nothing for null, arrays and objects
// kept unconverted as JsonArrayRef / JsonObjectRef, their tokens, until a
// typed read makes a document of them).
//
// Serial numbers count map objects in the process from 1, atomically: the
// battle link's receive thread makes maps while the main thread does.
// Everything else is main thread only.
class ImmutableBBVariables {
 public:
  ImmutableBBVariables();
  virtual ~ImmutableBBVariables() = default;
  ImmutableBBVariables(const ImmutableBBVariables&) = delete;
  ImmutableBBVariables& operator=(const ImmutableBBVariables&) = delete;

  VariableMap VariablesMap;

  int32_t SerialNo() const { return _serialNo; }
  // Every name, sorted ascending, joined with ", ".
  std::string KeyDescription() const;
  // A name holding nothing counts as present.
  bool ContainsKey(std::string_view varName) const { return VariablesMap.contains(varName); }

  // The asserting typed read: a missing name logs "<name> variable not there
  // in Blackboard" as an assertion and throws MissingVariableError. List
  // types (ListRef<E>) read a JSON array into a new list at every call,
  // return a stored list of that type itself, and give null otherwise.
  // Value types convert (BBValueConversion.h); where no conversion is
  // defined an enumeration is read by its integer, and what still does not
  // fit gives T's default. A failing conversion throws
  // VariableConversionError naming the variable.
  template <class T>
  T GetValue(std::string_view varName) const;
  // False without the assertion when the name is absent (value untouched).
  template <class T>
  bool TryGetValue(std::string_view varName, T& value) const {
    if (!ContainsKey(varName)) return false;
    value = GetValue<T>(varName);
    return true;
  }

  // A copy of one list value: integer and text lists into new lists, typed
  // lists of records element by element through their JSON form, anything
  // else (untyped JSON) the same object.
  static std::any CloneBBListValue(const std::any& list);
  // A new map (next serial) with every variable copied: lists through
  // CloneBBListValue, records through their JSON form, plain values as they
  // are.
  static std::shared_ptr<BBVariables> CreateDeepCopy(const ImmutableBBVariables& map);

 protected:
  const VariableValue& Lookup(std::string_view varName) const;
  [[noreturn]] static void ConversionFailed(std::string_view varName, const std::exception& e);
  template <class E>
  static std::shared_ptr<std::vector<E>> ReadList(std::string_view varName, const boost::json::array& a);
  template <class T>
  static T ReadObject(std::string_view varName, const platform::graph::JsonObjectRef& o);

 private:
  int32_t _serialNo;
  static std::atomic<int32_t> _NextSerial;
};

// The changeable map.
class BBVariables : public ImmutableBBVariables {
 public:
  BBVariables() = default;

  // Replaces or adds one entry; the value is stored as given (no copy).
  void SetValue(std::string_view varName, std::any value) { VariablesMap.set(varName, std::move(value)); }
  // A literal text is stored as a text, never as a character pointer.
  void SetValue(std::string_view varName, const char* text) { VariablesMap.set(varName, std::string(text)); }

  // The deep copy; reads "ID" as text with the asserting read, so a source
  // without "ID" fails as that read does.
  static std::shared_ptr<BBVariables> DeepClone(const ImmutableBBVariables& other);
  // The deep copy with every list of 32-bit integers replaced by a new empty
  // list (names kept).
  static std::shared_ptr<BBVariables> CopyNonLists(const BBVariables& map);
};

// ---- the typed read ---------------------------------------------------------

template <class E>
std::shared_ptr<std::vector<E>> ImmutableBBVariables::ReadList(std::string_view varName, const boost::json::array& a) {
  auto out = std::make_shared<std::vector<E>>();
  out->reserve(a.size());
  std::size_t i = 0;
  try {
    for (; i < a.size(); ++i) {
      E element{};
      platform::json::detail::ReadValue(a[i], element, platform::json::ReadOptions{}, platform::json::FieldFlags{});
      out->push_back(std::move(element));
    }
  } catch (platform::json::JsonError& e) {
    e.PrefixIndex(i);
    ConversionFailed(varName, e);
  } catch (const std::exception& e) {
    ConversionFailed(varName, e);
  }
  return out;
}

template <class T>
T ImmutableBBVariables::ReadObject(std::string_view varName, const platform::graph::JsonObjectRef& o) {
  T out{};
  try {
    const boost::json::value record = o.Document();
    platform::json::detail::ReadValue(record, out, platform::json::ReadOptions{},
                                      platform::json::FieldFlags{});
  } catch (const std::exception& e) {
    ConversionFailed(varName, e);
  }
  return out;
}

template <class T>
T ImmutableBBVariables::GetValue(std::string_view varName) const {
  const VariableValue& v = Lookup(varName);
  if constexpr (detail::IsListRef<T>::value) {
    using E = typename T::element_type::value_type;
    if (const auto* a = v.get_if<platform::graph::JsonArrayRef>(); a && *a)
      return ReadList<E>(varName, a->Document().get_array());
    if (const auto* same = v.get_if<T>()) return *same;
    return nullptr;
  } else {
    if (const auto* same = v.get_if<T>()) return *same;
    if (const auto* o = v.get_if<platform::graph::JsonObjectRef>(); o && *o)
      return ReadObject<T>(varName, *o);
    std::any scratch;
    const std::any& any = v.AsAny(scratch);
    try {
      if constexpr (std::is_same_v<T, bool>) {
        if (auto b = ConvertToBool(any)) return *b;
      } else if constexpr (std::is_integral_v<T>) {
        if (auto i = ConvertToInteger(any, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
          return static_cast<T>(*i);
      } else if constexpr (std::is_floating_point_v<T>) {
        if (auto d = ConvertToDouble(any)) return static_cast<T>(*d);
      } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto s = ConvertToText(any)) return *s;
      } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (auto i = IntegerOf(any)) {
          if (*i < std::numeric_limits<U>::min() || *i > std::numeric_limits<U>::max())
            throw VariableConversionError(std::to_string(*i) + " is outside the range of the type");
          return static_cast<T>(static_cast<U>(*i));
        }
      }
    } catch (const VariableConversionError& e) {
      ConversionFailed(varName, e);
    }
    return T{};
  }
}

}  // namespace Corvane
