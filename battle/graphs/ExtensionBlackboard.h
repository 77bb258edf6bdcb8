#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graph/Blackboard.h"

namespace Corvane {

// Writes variable-map values into graph blackboards as variables of the
// right types. Main thread only.
struct ExtensionBlackboard {
  // Writes one value under varName. Nothing for no value. A missing variable
  // is created with a type chosen from the value: a 64-bit integer (every
  // JSON integer) makes an int variable; a JSON array a list of texts (first
  // element a text), of tooltips ("Tooltips", first element an object), of
  // keyword grants ("KeyWords"), stat or mana buffs ("StatBuffs",
  // "ManaBuffs"), else of ints (an empty array too); anything else a
  // variable of the value's own type. The value is then converted to the
  // variable's type (int, enumeration, bool, list of texts, text, list of
  // ints, tooltips); a variable of another type keeps what it holds (so an
  // existing keyword or buff list is never updated in place, and a double,
  // JSON-object or record variable keeps its empty default). A list of ints
  // or texts that already has the variable's type is stored as a copy.
  //
  // A text variable given a non-text, an enumeration given a text that
  // names no member, or an array that does not convert throws
  // VariableConversionError; the variable keeps its value then.
  static void SetVariableValue(platform::graph::Blackboard& bb, std::string_view varName, const std::any& value);

  // Sets a variable of type T, replacing a variable of another type.
  template <class T>
  static void SetOrAddVariable(platform::graph::Blackboard& bb, std::string_view varName, T value) {
    if (auto v = bb.GetVariable<T>(varName)) {
      v->SetValue(std::any(std::move(value)));
      return;
    }
    bb.RemoveVariable(varName);
    bb.AddVariable(std::string(varName), std::any(std::move(value)));
  }
  // The variable of type T under the name, made when missing (replacing
  // one of another type).
  template <class T>
  static std::shared_ptr<platform::graph::Variable> AddOrGetVariable(platform::graph::Blackboard& bb,
                                                                     std::string_view varName) {
    if (auto v = bb.GetVariable<T>(varName)) return v;
    return bb.AddVariable(std::string(varName), *platform::graph::ValueTypes::Of<T>());
  }
};

// The mark a task parameter carries when it must be bound to a blackboard
// variable rather than hold a constant, with the variable name it suggests.
struct MustBeOnBlackboard {
  MustBeOnBlackboard() = default;
  explicit MustBeOnBlackboard(std::string text, bool immutableName = false)
      : Text(std::move(text)), ImmutableName(immutableName) {}
  const std::string Text;
  const bool ImmutableName = false;
};

}  // namespace Corvane
