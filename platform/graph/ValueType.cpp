/*
 * Holds the table of value types that can be found by name or by C++ type, and registers the
 * built-in ones during static initialisation. Both lookups lead to the same heap-allocated entry,
 * which is never removed, so callers may keep the pointer. ValueText uses the lookup by type to
 * turn a std::any into display text.
 */
#include "platform/graph/ValueType.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>

#include <boost/json/object.hpp>

#include "platform/graph/ValueTypeRegistration.h"

namespace platform::graph {
namespace {

struct ValueTypeRegistry {
  std::mutex mutex;
  std::vector<std::unique_ptr<ValueType>> types;
  std::map<std::string, const ValueType*, std::less<>> byName;
  std::unordered_map<std::type_index, const ValueType*> byId;
};

ValueTypeRegistry& valueTypeRegistry() {
  static ValueTypeRegistry r;
  return r;
}

}  // namespace

const ValueType* ValueTypes::Find(std::string_view name) {
  ValueTypeRegistry& r = valueTypeRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ValueType* ValueTypes::Find(std::type_index id) {
  ValueTypeRegistry& r = valueTypeRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byId.find(id);
  return it == r.byId.end() ? nullptr : it->second;
}

void ValueTypes::Add(ValueType type) {
  ValueTypeRegistry& r = valueTypeRegistry();
  std::lock_guard lock(r.mutex);
  // Either key being taken refuses the whole entry, which keeps the two maps in step: no type is
  // reachable by id but not by its name.
  if (r.byId.contains(type.id) || r.byName.contains(type.name)) return;
  auto owned = std::make_unique<ValueType>(std::move(type));
  r.byName.emplace(owned->name, owned.get());
  r.byId.emplace(owned->id, owned.get());
  r.types.push_back(std::move(owned));
}

std::string ValueText(const std::any& v) {
  if (!v.has_value()) return "null";
  // A text skips the JSON route, so it gets no quotes or escapes. Texts inside a list do: a list
  // holding a and b shows as ["a","b"], while the double 2 shows as 2.0.
  if (const auto* s = std::any_cast<std::string>(&v)) return *s;
  const ValueType* t = ValueTypes::Find(std::type_index(v.type()));
  if (!t || !t->toJson) return "null";
  // Serialize can throw a JsonError, for example for a list element that is not valid UTF-8.
  return platform::json::Serialize(t->toJson(v));
}

// The value types every graph can use.
GRAPH_VALUE_TYPE(int32_t, "int");
GRAPH_VALUE_TYPE(int64_t, "long");
GRAPH_VALUE_TYPE(uint64_t, "ulong");
GRAPH_VALUE_TYPE(bool, "bool");
GRAPH_VALUE_TYPE(float, "float");
GRAPH_VALUE_TYPE(double, "double");
GRAPH_VALUE_TYPE(std::string, "string");
GRAPH_VALUE_TYPE(ListRef<boost::json::value>, "list<json>");

// Untyped JSON, as variable maps read it.
[[maybe_unused]] const bool jsonTypes = [] {
  // Filled in by hand because these types are not shared pointers, and RegisterValueType would
  // give them the shape Value.
  ValueType array;
  array.id = std::type_index(typeid(JsonArrayRef));
  array.name = "array";
  array.shape = ValueType::Shape::List;
  array.makeDefault = []() -> std::any { return JsonArrayRef::Of(boost::json::array()); };
  array.fromJson = [](const boost::json::value& v) -> std::any {
    // Null is refused here too, whereas a ListRef type reads null as a new empty list.
    if (!v.is_array()) throw platform::json::JsonError("expected array");
    return JsonArrayRef::Of(v);
  };
  array.toJson = [](const std::any& v) -> boost::json::value {
    const auto& p = std::any_cast<const JsonArrayRef&>(v);
    // A default-constructed reference holds no tokens to build from, so it is written as null.
    return p ? p.Document() : boost::json::value(nullptr);
  };
  ValueTypes::Add(std::move(array));
  ValueType object;
  object.id = std::type_index(typeid(JsonObjectRef));
  object.name = "object";
  object.shape = ValueType::Shape::Record;
  object.makeDefault = []() -> std::any { return JsonObjectRef::Of(boost::json::object()); };
  object.fromJson = [](const boost::json::value& v) -> std::any {
    if (!v.is_object()) throw platform::json::JsonError("expected object");
    return JsonObjectRef::Of(v);
  };
  object.toJson = [](const std::any& v) -> boost::json::value {
    const auto& p = std::any_cast<const JsonObjectRef&>(v);
    return p ? p.Document() : boost::json::value(nullptr);
  };
  ValueTypes::Add(std::move(object));
  return true;
}();
GRAPH_VALUE_TYPE(ListRef<int32_t>, "list<int>");
GRAPH_VALUE_TYPE(ListRef<std::string>, "list<string>");

}  // namespace platform::graph
