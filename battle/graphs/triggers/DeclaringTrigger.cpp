/*
 * Turns a trigger's constant TriggerDeclaration into changes on blackboards. The hooks hold no
 * state of their own: each asks Declaration() again, so adding, validating and removing work from
 * the same data. A trigger that names a validating variable is valid once AddVariables has run,
 * and may stop being so after RemoveVariables.
 */
#include "battle/graphs/triggers/DeclaringTrigger.h"

#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

constexpr std::string_view kKeyWords = "KeyWords";

}  // namespace

void DeclaringTrigger::AddKeyword(platform::graph::Blackboard* blackboard) {
  const TriggerDeclaration& d = Declaration();
  if (d.keyword) SafeCreateVariableAndAddKeyword(kKeyWords, *d.keyword, blackboard);
}

void DeclaringTrigger::RemoveKeyword(platform::graph::Blackboard* blackboard) {
  const TriggerDeclaration& d = Declaration();
  if (d.keyword && d.removesKeyword) SafeRemoveKeyword(kKeyWords, *d.keyword, blackboard);
}

void DeclaringTrigger::AddVariables(platform::graph::Blackboard* blackboard) {
  platform::graph::Blackboard* own = this->blackboard();
  // Without an own blackboard nothing is declared, even when another one was passed in.
  if (!own) return;
  platform::graph::Blackboard* target = blackboard ? blackboard : own;
  for (const TriggerVariable& v : Declaration().variables) {
    const platform::graph::ValueType* type = platform::graph::ValueTypes::Find(v.type);
    if (!type) continue;  // every declared type is registered; see TriggerTypesTest
    switch (v.form) {
      case TriggerVariable::Form::Typed:
        SafeCreateVariable(v.name, *type);
        break;
      case TriggerVariable::Form::List:
        if (!own->GetVariable(v.name, v.type)) own->AddVariable(std::string(v.name), type->makeDefault());
        break;
      case TriggerVariable::Form::Initial:
        if (!own->GetVariable(v.name, v.type)) own->AddVariable(std::string(v.name), v.initial);
        break;
    }
    // Runs after the declaration above, so that with no blackboard passed in the variable just
    // declared is found and set.
    if (!v.then.has_value()) continue;
    // A variable of the name that holds another type is left as it is.
    if (auto declared = target->GetVariable(v.name, v.type)) declared->SetValue(v.then);
  }
}

void DeclaringTrigger::RemoveVariables(platform::graph::Blackboard*) {
  for (std::string_view name : Declaration().removed) SafeRemoveVariable(name);
}

bool DeclaringTrigger::RunValidation() {
  const TriggerDeclaration& d = Declaration();
  if (!d.validatedBy) return true;
  const platform::graph::Blackboard* own = blackboard();
  // Looked up by name alone, so a variable of another type validates too.
  return own && own->GetVariable(*d.validatedBy);
}

}  // namespace Corvane
