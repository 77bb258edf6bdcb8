#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/graph/ValueType.h"

namespace Corvane {

namespace detail {
// The kinds a variable value holds in place.
template <class T>
constexpr bool IsInPlaceVariable() {
  return std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
         std::is_same_v<T, uint64_t> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
         std::is_same_v<T, platform::graph::JsonArrayRef> ||
         std::is_same_v<T, platform::graph::JsonObjectRef>;
}
}  // namespace detail

// One value of a variable map. The kinds a JSON map carries and the client's
// 32-bit integers are held in place (a text in its own string, a list or
// record by its shared holder), so that reading a map costs no allocation
// per value beyond a long text's characters; any other type is held in a
// std::any. A std::any given to it that holds one of the kinds in place is
// unpacked, so each type has one form: reads ask get_if<T> whatever the
// value was set from, and ToAny gives the std::any that was set.
class VariableValue {
 public:
  VariableValue() = default;
  VariableValue(std::any value);  // NOLINT: a value converts implicitly, as into std::any
  // A value of a kind held in place, exactly (any other type goes through
  // std::any, as it would be set).
  template <class T, std::enable_if_t<detail::IsInPlaceVariable<std::remove_cvref_t<T>>(), int> = 0>
  VariableValue(T&& v) : _v(std::forward<T>(v)) {}  // NOLINT

  bool has_value() const { return _v.index() != 0; }
  // The type held, as std::any::type gives it (void for nothing).
  const std::type_info& type() const;

  // The value when it is a T (exactly), else null.
  template <class T>
  const T* get_if() const {
    if constexpr (detail::IsInPlaceVariable<T>()) {
      return std::get_if<T>(&_v);
    } else {
      const std::any* other = std::get_if<std::any>(&_v);
      return other ? std::any_cast<T>(other) : nullptr;
    }
  }
  template <class T>
  T* get_if() {
    return const_cast<T*>(std::as_const(*this).get_if<T>());
  }

  // The value as a std::any of its type (empty for nothing).
  std::any ToAny() const&;
  std::any ToAny() &&;
  // The same without a copy where the value is held in a std::any; a kind
  // held in place is copied into `scratch`.
  const std::any& AsAny(std::any& scratch) const {
    if (const std::any* other = std::get_if<std::any>(&_v)) return *other;
    scratch = ToAny();
    return scratch;
  }

 private:
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, double, std::string,
                               platform::graph::JsonArrayRef, platform::graph::JsonObjectRef, std::any>;
  Storage _v;
};

// The entries of a variable map: names (exact, case-sensitive) to values, in
// the order the names were first set. Setting a present name replaces its
// value in place. Small maps are searched in order; from 16 names on, a hash
// index keeps lookups constant whatever a message holds.
class VariableMap {
 public:
  using Entry = std::pair<std::string, VariableValue>;

  bool contains(std::string_view name) const { return IndexOf(name) != npos; }
  const VariableValue* find(std::string_view name) const;
  VariableValue* find(std::string_view name);
  void set(std::string_view name, VariableValue value);
  // Adds an entry for a name the map does not hold, without looking for it:
  // the caller knows the name is new (each member of one JSON object read
  // into an empty map, for example).
  void add(std::string_view name, VariableValue value);
  // False when the name is absent; the others keep their order.
  bool erase(std::string_view name);
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void reserve(std::size_t n) { _entries.reserve(n); }

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kIndexFrom = 16;
  std::size_t IndexOf(std::string_view name) const;

  std::vector<Entry> _entries;
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> _index;
};

}  // namespace Corvane
