#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include "engine/Component.h"
#include "platform/graph/ValueType.h"

namespace platform::graph {

// One named, typed blackboard variable. Its type never changes; a value of
// another type is refused. Variables are shared: a parameter or a caller that
// holds one sees later changes, and a removed variable is no longer found by
// name (holders keep a detached copy).
class Variable {
 public:
  Variable(std::string name, const ValueType& type, std::any value, bool isProtected);

  const std::string& name() const { return name_; }
  const ValueType& type() const { return *type_; }
  const std::any& value() const { return value_; }
  // A protected variable cannot be removed or replaced by another variable
  // of its name; its value can still be set.
  bool isProtected() const { return protected_; }

  // The value when the variable holds a T, else null.
  template <class T>
  T* As() {
    return std::any_cast<T>(&value_);
  }
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }
  template <class T>
  bool Holds() const {
    return type_->id == std::type_index(typeid(T));
  }

  // Sets the value; a value of another type throws GraphError naming the
  // variable. An empty value sets the type's default.
  void SetValue(std::any v);

 private:
  std::string name_;
  const ValueType* type_;
  std::any value_;
  bool protected_;
};

// A variable a template gives its blackboard, in the form graph files
// declare theirs: {"name": "Color", "type": "int", "value": 8,
// "protected": false} ("value" and "protected" optional). The value of a
// handle type (a "Material") names an asset of the bundle being read,
// {"$asset": "Portrait"}; it has no written form (it writes as null). Reading
// one checks the name, the type and the value; a problem throws, naming the
// member.
struct DeclaredBlackboardVariable {
  std::string name;
  const ValueType* type = nullptr;
  std::any value;  // empty: the type's default
  bool isProtected = false;
};
DeclaredBlackboardVariable tag_invoke(boost::json::value_to_tag<DeclaredBlackboardVariable>,
                                      const boost::json::value& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const DeclaredBlackboardVariable& v);
// A list of them, whose names must differ: a name declared twice throws.
std::vector<DeclaredBlackboardVariable> tag_invoke(
    boost::json::value_to_tag<std::vector<DeclaredBlackboardVariable>>, const boost::json::value& v);

// The typed variable store of a graph owner, a component of a scene object.
// Names are compared exactly; variables keep the order they were added in.
//
// Lookups that can miss return null. Adding a variable under a name that
// exists replaces that variable (unless it is protected: GraphError).
//
// A template sets its variables with the field "declared" (a list of the
// records above): the template holds them as soon as its fields are set, and
// every copy made from it gets variables of its own with the same values.
class Blackboard : public engine::Component {
 public:
  Blackboard() = default;

  // By name, whatever its type.
  std::shared_ptr<Variable> GetVariable(std::string_view name) const;
  // By name, when its type fits `type` (the same type).
  std::shared_ptr<Variable> GetVariable(std::string_view name, std::type_index type) const;
  template <class T>
  std::shared_ptr<Variable> GetVariable(std::string_view name) const {
    return GetVariable(name, std::type_index(typeid(T)));
  }
  // The value of a variable of type T, else null.
  template <class T>
  T* GetValue(std::string_view name) const {
    Variable* v = FindVariable(name);
    return v ? v->As<T>() : nullptr;
  }
  // By name, without sharing ownership: valid while generation() stays.
  Variable* FindVariable(std::string_view name) const;
  // Changes whenever a variable is added, replaced or removed.
  uint64_t generation() const {
    AddDeclared();
    return generation_;
  }

  // A variable of a type, holding the type's empty default.
  std::shared_ptr<Variable> AddVariable(std::string name, const ValueType& type, bool isProtected = false);
  // A variable holding a value; its type is the value's, which must be a
  // registered value type (GraphError otherwise).
  std::shared_ptr<Variable> AddVariable(std::string name, std::any value, bool isProtected = false);
  template <class T>
  std::shared_ptr<Variable> AddVariable(std::string name, T value) {
    return AddVariable(std::move(name), std::any(std::move(value)));
  }
  // False when there is no such variable; GraphError when it is protected.
  bool RemoveVariable(std::string_view name);
  // Sets the value of an existing variable: false when there is none;
  // GraphError when the value has another type.
  bool SetValue(std::string_view name, std::any value);

  const std::vector<std::shared_ptr<Variable>>& variables() const;
  std::size_t size() const { return variables().size(); }

  void OnFieldsSet() override { declaredAdded_ = false; }

 private:
  std::shared_ptr<Variable> Insert(std::shared_ptr<Variable> v);
  std::shared_ptr<Variable> InsertVariable(std::shared_ptr<Variable> v) const;
  // Adds, once, the declared variables the store does not hold yet: a copy
  // made by Instantiate has the declarations only, and adds them on its
  // first use.
  void AddDeclared() const;

  std::vector<DeclaredBlackboardVariable> _declared;
  mutable bool declaredAdded_ = false;

  // Looked up by string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  mutable std::vector<std::shared_ptr<Variable>> variables_;
  mutable std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
  mutable uint64_t generation_ = 0;

  BOOST_DESCRIBE_CLASS(Blackboard, (engine::Component), (), (), (_declared))
};

}  // namespace platform::graph
