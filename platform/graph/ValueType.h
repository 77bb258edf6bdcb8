#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <boost/json/fwd.hpp>

namespace platform::graph {

// A list value of blackboards and variable maps: lists are shared by
// reference, so a reader that is handed the stored list changes the stored
// list.
template <class T>
using ListRef = std::shared_ptr<std::vector<T>>;

// One type that blackboard variables and parameters can hold. The set is
// closed: a type is known once it is registered (RegisterValueType), and
// graph files name only registered types ("int", "string", "list<int>").
struct ValueType {
  std::type_index id{typeid(void)};
  std::string name;
  // The type's empty default (0, false, empty text, a new empty list).
  std::any (*makeDefault)() = nullptr;
  // The value of a JSON value; throws platform::json::JsonError.
  std::any (*fromJson)(const boost::json::value& v) = nullptr;
  // The JSON form of a value of this type.
  boost::json::value (*toJson)(const std::any& v) = nullptr;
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
