#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "battle/graphs/CardBehaviourTree.h"
#include "common/CardEnums.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

// One blackboard variable through which the server hands a trigger's graph
// a parameter of its event.
struct TriggerVariable {
  enum class Form {
    // Declared holding a new empty list, then set to no list on the given
    // blackboard: a fresh declaration holds no targets until the server
    // fills it.
    List,
    // Declared with its type's empty default; a variable of the name keeps
    // whatever type it has.
    Typed,
    // Declared holding `initial` unless a variable of its type exists.
    Initial,
  };

  std::string_view name;
  Form form = Form::Typed;
  std::type_index type{typeid(void)};
  std::any initial;
  // When set, the value then set on the given blackboard.
  std::any then;

  // A list of living ids.
  static TriggerVariable IdList(std::string_view name) { return List<int32_t>(name); }
  static TriggerVariable TextList(std::string_view name) { return List<std::string>(name); }
  template <class T>
  static TriggerVariable Typed(std::string_view name) {
    return {name, Form::Typed, typeid(T), {}, {}};
  }
  template <class T>
  static TriggerVariable Typed(std::string_view name, T then) {
    return {name, Form::Typed, typeid(T), {}, std::any(then)};
  }
  template <class T>
  static TriggerVariable Initial(std::string_view name, T initial) {
    return {name, Form::Initial, typeid(T), std::any(initial), {}};
  }
  template <class T>
  static TriggerVariable Initial(std::string_view name, T initial, T then) {
    return {name, Form::Initial, typeid(T), std::any(initial), std::any(then)};
  }

 private:
  template <class T>
  static TriggerVariable List(std::string_view name) {
    return {
        name, Form::List, typeid(platform::graph::ListRef<T>), {}, std::any(platform::graph::ListRef<T>{})};
  }
};

// What a trigger type declares for its graph: the keyword the graph stands
// for, the variables of its event, the variables it takes away again, and
// the variable whose presence validates it.
struct TriggerDeclaration {
  std::optional<SharedConstants::KeyWords> keyword;
  bool removesKeyword = false;
  std::vector<TriggerVariable> variables;
  std::vector<std::string_view> removed;
  // RunValidation holds when the owner's blackboard has this variable;
  // without one it always holds.
  std::optional<std::string_view> validatedBy;
};

// A trigger type whose declaration hooks follow its TriggerDeclaration.
//
// Variables are declared on the owner's own blackboard; values after the
// declaration ("then") are set on the blackboard passed in (the owner's when
// none), and only on a variable of the value's type there. Removal works on
// the owner's blackboard. Keywords go to the "KeyWords" variable of the
// blackboard passed in (the owner's when none). Main thread only.
class DeclaringTrigger : public CardBehaviourTree {
 public:
  void AddKeyword(platform::graph::Blackboard* blackboard) override;
  void RemoveKeyword(platform::graph::Blackboard* blackboard) override;
  void AddVariables(platform::graph::Blackboard* blackboard) override;
  void RemoveVariables(platform::graph::Blackboard* blackboard) override;
  bool RunValidation() override;

  virtual const TriggerDeclaration& Declaration() const = 0;

  BOOST_DESCRIBE_CLASS(DeclaringTrigger, (CardBehaviourTree), (), (), ())
};

}  // namespace Corvane
