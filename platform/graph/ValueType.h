#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <boost/json/kind.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonTape.h"

namespace engine {
class Object;
}

namespace platform::graph {

// A list value of blackboards and variable maps: lists are shared by
// reference, so a reader that is handed the stored list changes the stored
// list.
template <class T>
using ListRef = std::shared_ptr<std::vector<T>>;
// Untyped JSON kept as it was read, shared and never changed in place: the
// tokens of a list (JsonArrayRef) or record (JsonObjectRef), made into a
// document only when one is asked for, so that a map read from a frame makes
// no document for its lists. Copies share the tokens; two are equal when
// they share them. Empty: no value.
template <boost::json::kind K>
class KeptJson {
 public:
  KeptJson() = default;
  // The tokens of a list (or record) kept from a parse.
  explicit KeptJson(platform::json::KeptValue kept) : _kept(std::move(kept)) {}
  // A copy of a document's list (or record), kept on the heap.
  static KeptJson Of(const boost::json::value& value) {
    return KeptJson(platform::json::KeptValue::Of(value));
  }

  explicit operator bool() const { return static_cast<bool>(_kept); }
  // Elements (or members); only for a value that is there.
  std::size_t size() const { return _kept.View().size(); }
  // A document of the value, on the heap unless a storage is given; only
  // for a value that is there.
  boost::json::value Document(const boost::json::storage_ptr& storage = {}) const {
    return _kept.Build(storage);
  }
  const platform::json::KeptValue& Kept() const { return _kept; }
  friend bool operator==(const KeptJson& a, const KeptJson& b) { return a._kept == b._kept; }

 private:
  platform::json::KeptValue _kept;
};
using JsonArrayRef = KeptJson<boost::json::kind::array>;
using JsonObjectRef = KeptJson<boost::json::kind::object>;

// One type that blackboard variables and parameters can hold. The set is
// closed: a type is known once it is registered (RegisterValueType), and
// graph files name only registered types ("int", "string", "list<int>").
struct ValueType {
  // Plain values (numbers, booleans, enumerations, texts) are copied as they
  // are; lists and records are objects shared by reference.
  enum class Shape { Value, List, Record };

  std::type_index id{typeid(void)};
  std::string name;
  Shape shape = Shape::Value;
  // An integer or enumeration type: the value as a 64-bit integer.
  bool (*toInteger)(const std::any& v, int64_t& out) = nullptr;
  // A described enumeration: the member name of a value, null when none.
  const char* (*enumName)(const std::any& v) = nullptr;
  // An enumeration whose values are sets of its flags: any value in range
  // reads, and its text names the set flags.
  bool flagSet = false;
  // An enumeration: the member of a name (exact case), false when none.
  bool (*enumFromName)(std::string_view name, std::any& out) = nullptr;
  // An integer or enumeration type: the value of an integer (callers check
  // the range).
  std::any (*fromInteger)(int64_t v) = nullptr;
  // The type's empty default (0, false, empty text, a new empty list).
  std::any (*makeDefault)() = nullptr;
  // The value of a JSON value; throws platform::json::JsonError.
  std::any (*fromJson)(const boost::json::value& v) = nullptr;
  // The JSON form of a value of this type.
  boost::json::value (*toJson)(const std::any& v) = nullptr;
  // A handle type (a material, a particle system): the value pointing at the
  // object, empty when the object is not of the type. Null for other types.
  std::any (*fromObject)(engine::Object* o) = nullptr;
};

// The registered value types, by name and by C++ type.
class ValueTypes {
 public:
  static const ValueType* Find(std::string_view name);
  static const ValueType* Find(std::type_index id);
  template <class T>
  static const ValueType* Of() {
    return Find(std::type_index(typeid(T)));
  }
  // Used by RegisterValueType; a second registration of a type or a name is
  // ignored.
  static void Add(ValueType type);
};

// The display text of a value: a text as it is, anything else in its JSON
// form; "null" for nothing or a value of an unregistered type.
std::string ValueText(const std::any& v);

}  // namespace platform::graph
