#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <boost/json/fwd.hpp>

#include "platform/graph/Task.h"
#include "platform/graph/ValueType.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class ClientStateBehaviour;
class NetMessage;

// The many task classes of card graphs that carry data for the server and do
// little or nothing of their own on the client are described, not written:
// one row per class gives its name, how it runs, its fields, its editor data
// and its info text, and the catalogue registers it with the graph facility
// under that name. Adding a class is one row.
//
//   {"DamageTarget", TaskBase::Synced,
//    "Target:list<int>!Target; Damage:int",
//    "! Actions/Conflict", "Damage target object",
//    "Damage {Target} by {Damage}"}
//
// Field list, separated by ';': `Name:type` with a registered value type,
// then `!` when the field must be bound to a blackboard variable (followed
// by the suggested variable's name, when there is one), `?tip` for the
// editor's hover text (last), `#` for a plain field that is never bound,
// `^` for a field the graph editor hides, and `=json` after the type for a
// default other than the type's own (`Count:int=1`, `Rotate:bool=true`). A list that starts with `@Class;`
// begins with the fields of that class (a class that extends another).
// A number type may carry the bounds of the field's sensible values,
// `[low,high]` right after it (`Duration:float[0,30]`, `Count:int[0,20]=1`).
//
// The client work reads its fields through CatalogueTaskAccess, which
// checks the values the graph and the server's variables hand it: a number,
// vector or point that is not finite is refused (the field's default is
// used), and a number past its bounds is clamped to them, each with one
// warning line per task and field naming the graph, the node and the field.
//
// Info text: literal text with `{Field}` (the parameter's display text: "$"
// and the variable's name when bound, else the constant), `{Field.value}`
// (its current value as text: enumerations by member name, numbers in
// decimal, bools as "True" or "False", lists as their JSON form, flag sets
// as their members' names joined with ", "), `{Field.name}` (the bound
// variable's name), `{?Field|yes|no}` choosing by a bool field's current
// value and `{@Field|yes|no}` choosing by whether the field is bound; the
// branches may hold references themselves.
//
// In graph files a parameter is its plain value, or {"$var": "Name"} when
// bound; synchronised actions also keep their "TaskId". Fields are written
// in their declaration order, so a file written from read data reads the
// same and writes the same bytes.
enum class TaskBase {
  Synced,           // a synchronised action: replays the server's messages
  Trail,            // a synchronised action that trails the cards it moves
  Override,         // a synchronised action with message hooks
  Rule,             // an action that only the server runs: ends at once
  ClientRule,       // the same, on any graph proxy
  ProxyRule,        // the same, on the proxy of a card or pawn
  SyncedCondition,  // a condition answered by the server's results
  ClientCondition,  // a condition that never takes the server's results
};

// The client work of a class beyond its base's run.
class CatalogueTaskAccess;
using CatalogueRun = bool (*)(CatalogueTaskAccess& task);
// A condition's evaluation on the client, when the server sent no result.
using CatalogueCheck = bool (*)(CatalogueTaskAccess& task);
// An info text that the template cannot say.
class CatalogueFields;
using CatalogueInfo = std::string (*)(const CatalogueFields& fields);
// A hooking class's work before each hooked message.
using CataloguePre = engine::Routine (*)(CatalogueTaskAccess& task, ClientStateBehaviour& state,
                                         std::shared_ptr<NetMessage> message);

struct TaskRow {
  const char* name;
  TaskBase base;
  const char* fields;
  const char* category;     // null: none
  const char* description;  // null: none
  const char* info;
  // Runs before the base's run; false: the task has ended (or failed) and
  // the base's run is skipped. Null: the base's run alone.
  CatalogueRun run = nullptr;
  CatalogueCheck check = nullptr;
  CataloguePre pre = nullptr;
  CatalogueInfo infoText = nullptr;  // in place of `info` when set
  // Each later tick of a running action; false: it has ended.
  CatalogueRun update = nullptr;
};

struct CatalogueField {
  std::string name;
  const platform::graph::ValueType* type = nullptr;
  bool mustBind = false;
  std::string suggested;
  std::string tip;
  bool plain = false;
  bool hidden = false;      // not shown in the graph editor
  std::string defaultText;  // as the row gives it
  std::any defaultValue;    // none: the type's default
  // The bounds of a number field's sensible values, when the row gives them.
  std::optional<double> low, high;
  // The kind of value the client's reads check (finite, within the bounds),
  // known from the type once the row is parsed.
  enum class Checks : uint8_t { None, Float, Double, Int32, Int64, Point };
  Checks checks = Checks::None;
};

struct CatalogueClass {
  std::string name;
  TaskBase base = TaskBase::Synced;
  std::string family;  // the table the row came from
  std::vector<CatalogueField> fields;
  std::optional<std::string> category;
  std::optional<std::string> description;
  std::string info;
  CatalogueRun run = nullptr;
  CatalogueCheck check = nullptr;
  CataloguePre pre = nullptr;
  CatalogueInfo infoText = nullptr;
  CatalogueRun update = nullptr;
  // The field list as the row gives it, parsed on first use: rows register
  // while the value types they name may still be registering.
  std::string fieldText;
  bool parsed = false;

  // The index of a field, or -1.
  int FieldIndex(std::string_view field) const;
};

// One field's value in a task: bound to a variable (by name) or a constant.
struct CatalogueValue {
  std::string variable;
  std::any constant;
  bool isBound() const { return !variable.empty(); }
};

// The fields of one catalogued task and their reading, writing and text.
class CatalogueFields {
 public:
  const CatalogueClass* catalogueClass() const { return _class; }
  const std::vector<CatalogueValue>& values() const { return _values; }
  std::vector<CatalogueValue>& values() { return _values; }

  // The display text of a field ("$Name" when bound, else the constant).
  std::string DisplayText(std::string_view field) const;
  // The current value as text.
  std::string ValueText(std::string_view field) const;
  // The current value: the bound variable's when it holds the field's type,
  // the type's default when the variable is missing; none (and the variable
  // in *wrongType) when the variable holds another type, or the field is
  // unknown.
  std::optional<std::any> Value(std::string_view field, std::string* wrongType = nullptr) const;
  // The same for the field at that place in the class (none for -1).
  std::optional<std::any> ValueAt(int index, std::string* wrongType = nullptr) const;
  // The same value where it lies (the constant or the bound variable's),
  // or the type's default made in `scratch`; null where ValueAt gives none.
  const std::any* ValueRefAt(int index, std::any& scratch, std::string* wrongType = nullptr) const;
  std::string InfoText() const;
  // The name of the variable a field is bound to ("" when it is not).
  std::string VariableName(std::string_view field) const;
  // Sets a field: the bound variable (added when the blackboard lacks it),
  // else the constant. False, with the variable's type in *wrongType, when
  // the variable holds another type or the field is unknown.
  bool Store(std::string_view field, std::any value, std::string* wrongType = nullptr);
  // The text of a value: enumerations by member name (a value outside the
  // members by its number; flag sets by their members' names joined with
  // ", "), bools as "True" or "False", floating numbers in their shortest
  // decimal form, texts as they are, anything else as JSON.
  static std::string TextOf(const std::any& v);

 protected:
  CatalogueFields() = default;
  void Describe(const CatalogueClass* c);
  void SetFieldBlackboard(platform::graph::Blackboard* bb);

 private:
  friend struct CatalogueIO;
  friend class CatalogueTaskAccess;
  const CatalogueClass* _class = nullptr;
  std::vector<CatalogueValue> _values;
  engine::Ref<platform::graph::Blackboard> _bb;
  // The fields whose refused or clamped value was logged already.
  mutable std::vector<bool> _reported;
};

// What a class's client work sees of its task.
class CatalogueTaskAccess {
 public:
  virtual ~CatalogueTaskAccess() = default;
  virtual CatalogueFields& fields() = 0;
  virtual platform::graph::Task& task() = 0;
  // Ends a running action (conditions: nothing).
  virtual void End(bool success) = 0;
  // Runs `first` on the task's owner; the base's run (the replay) follows
  // in the tick after it ends. The task runs on meanwhile, and a stopped
  // task stops `first` with it.
  virtual void RunBaseAfter(engine::Routine first) = 0;
  // What a class keeps between the ticks and runs of one task object (a
  // copied graph's task starts without it).
  virtual std::any& State() = 0;
  template <class T>
  T& StateAs() {
    std::any& s = State();
    if (T* state = std::any_cast<T>(&s)) return *state;
    return s.emplace<T>();
  }
  // Runs r on the task's owner until r finishes or the task ends.
  virtual engine::RoutineHandle StartOnTask(engine::Routine r) = 0;

  // The value of a field as a T. A variable of another type logs one error
  // naming the task and its graph, and ends the task with failure: false.
  template <class T>
  bool Read(std::string_view field, T& out) {
    std::string wrong;
    std::any scratch;
    const std::any* v = CheckedRef(field, scratch, &wrong);
    const T* p = v ? std::any_cast<T>(v) : nullptr;
    if (!p) {
      Fail(field, wrong);
      return false;
    }
    out = *p;
    return true;
  }
  // Sets a field (see CatalogueFields::Store); a variable of another type
  // fails the task as Read does.
  bool Write(std::string_view field, std::any value) {
    std::string wrong;
    if (fields().Store(field, std::move(value), &wrong)) return true;
    Fail(field, wrong);
    return false;
  }
  // The field's value (CatalogueFields::Value) as the client work may use
  // it: a value that is not finite gives the field's default, a number past
  // the field's bounds is clamped to them (see the field list above).
  std::optional<std::any> Checked(std::string_view field, std::string* wrongType = nullptr);
  // The same value without a copy: where it lies when it is used as it is,
  // else made in `scratch` (a default, or the value put right); null where
  // Checked gives none. Valid until the field or `scratch` changes.
  const std::any* CheckedRef(std::string_view field, std::any& scratch, std::string* wrongType = nullptr);
  // The log line and the failed end of Read.
  void Fail(std::string_view field, std::string_view wrongType);
  // Logs one error naming the task and its graph, and ends the task with
  // failure.
  void Error(std::string_view what);
};

// The catalogue of described classes.
class TaskCatalogue {
 public:
  // Registers the rows of one table with the graph facility; a row that
  // does not parse is a programming error: it is logged and left out.
  static bool Register(const char* family, const TaskRow* rows, std::size_t count);
  template <std::size_t N>
  static bool Register(const char* family, const TaskRow (&rows)[N]) {
    return Register(family, rows, N);
  }
  static const CatalogueClass* Find(std::string_view name);
  // The classes of one table, in row order. Classes whose field list does
  // not parse are logged once and have no fields.
  static std::vector<const CatalogueClass*> Family(std::string_view family);
  // The parsed field list of a row (for checks); throws std::invalid_argument.
  static std::vector<CatalogueField> ParseFields(std::string_view fields);
};

}  // namespace Corvane
