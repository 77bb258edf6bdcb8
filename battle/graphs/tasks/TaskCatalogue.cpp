/*
 * Keeps a catalogue of task classes that are described by rows of text and function pointers, and
 * turns each row into a working graph task. Registration files the row by name and gives the
 * platform's TaskRegistry the functions to create, clone, read, write and bind such a task, while
 * the field text is parsed at the first lookup. A task stores one value per field, either a
 * constant or the name of a blackboard variable, and checks numbers and points against the row as
 * they are read. The row's functions run ahead of, or in place of, the behaviour of the platform
 * base. One mutex guards the catalogue, and its entries are not removed, so the class pointers it
 * hands out stay valid.
 */
#include "battle/graphs/tasks/TaskCatalogue.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <fmt/format.h>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/CardTrailTask.h"
#include "battle/graphs/tasks/OverrideMessageTask.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/link/ClientStateBehaviour.h"
#include "common/Log.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/Node.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/json/JsonError.h"

namespace Corvane {
namespace {

namespace bj = boost::json;
namespace pg = platform::graph;

// The vector owns the classes and the map points into it. Holding them by unique_ptr keeps those
// addresses fixed while the vector grows. The transparent comparison lets a string_view be looked
// up without building a string.
struct Catalogue {
  std::mutex mutex;
  std::vector<std::unique_ptr<CatalogueClass>> classes;
  std::map<std::string, CatalogueClass*, std::less<>> byName;
};

// A static inside the function is built at first use, so rows can be registered while other static
// objects are still being initialised, whatever their order.
Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// Strips spaces but not tabs or line breaks, and returns a view into the same text, which must
// outlive the result.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string CatalogueFields::TextOf(const std::any& v) {
  // An empty value gives an empty text here, before its type is looked at.
  if (!v.has_value()) return "";
  if (const auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
  if (const auto* f = std::any_cast<float>(&v)) return fmt::format("{}", *f);
  if (const auto* d = std::any_cast<double>(&v)) return fmt::format("{}", *d);
  // Enum types are recognised by having a name function. Types without one fall through to the
  // general text at the end.
  if (const pg::ValueType* t = pg::ValueTypes::Find(std::type_index(v.type())); t && t->enumName) {
    // A name for the whole value wins, so a combination of flags that has a name of its own is not
    // split up.
    if (const char* name = t->enumName(v)) return name;
    int64_t bits = 0;
    if (t->flagSet && t->toInteger && t->fromInteger && t->toInteger(v, bits) && bits >= 0) {
      std::string out;
      // Joins the names of the set bits, lowest first: 5 gives the names for 1 and 4 with a comma
      // between. If one set bit has no name, the whole value is shown in its general form rather
      // than in part. A value of 0 without a name gives an empty text.
      for (int b = 0; b < 31; ++b) {
        if (!(bits & (int64_t{1} << b))) continue;
        const char* flag = t->enumName(t->fromInteger(int64_t{1} << b));
        if (!flag) return pg::ValueText(v);
        out += (out.empty() ? "" : ", ") + std::string(flag);
      }
      return out;
    }
  }
  return pg::ValueText(v);
}

// The search is exact and takes the first match. The index is good for both the class's fields and
// a task's values, which are kept in the same order.
int CatalogueClass::FieldIndex(std::string_view field) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == field) return static_cast<int>(i);
  return -1;
}

// --- Field values ---

void CatalogueFields::Describe(const CatalogueClass* c) {
  // Ties the task to a class and builds the values anew, one for each field in the same order. Any
  // value set before is lost, and a null class leaves the task with no fields.
  _class = c;
  _values.clear();
  if (!c) return;
  // Each value starts as a constant: the default written in the row, or that of the type when the
  // row gives none.
  for (const CatalogueField& f : c->fields)
    _values.push_back(
        CatalogueValue{{}, f.defaultValue.has_value() ? f.defaultValue : f.type->makeDefault()});
}

void CatalogueFields::SetFieldBlackboard(pg::Blackboard* bb) { _bb = engine::Ref<pg::Blackboard>(bb); }

std::optional<std::any> CatalogueFields::Value(std::string_view field, std::string* wrongType) const {
  return ValueAt(_class ? _class->FieldIndex(field) : -1, wrongType);
}

// Gives the caller a copy of its own, where ValueRefAt lends a pointer to the value in place.
std::optional<std::any> CatalogueFields::ValueAt(int i, std::string* wrongType) const {
  std::any scratch;
  const std::any* v = ValueRefAt(i, scratch, wrongType);
  if (!v) return std::nullopt;
  // Only the scratch value may be moved from. Any other pointer leads to the field's constant or
  // to the blackboard variable, and moving would empty it.
  return v == &scratch ? std::move(scratch) : *v;
}

// Returns a pointer to the constant, to the variable's value or to scratch, and null when the
// field is unknown or the variable has another type. The caller's scratch must live as long as the
// pointer is used, and the pointer must not be kept across a change to the field or the variable.
const std::any* CatalogueFields::ValueRefAt(int i, std::any& scratch, std::string* wrongType) const {
  if (!_class || i < 0 || static_cast<std::size_t>(i) >= _values.size()) return nullptr;
  const CatalogueValue& v = _values[static_cast<std::size_t>(i)];
  const CatalogueField& f = _class->fields[static_cast<std::size_t>(i)];
  if (!v.isBound()) return &v.constant;
  // A task without a blackboard is handled like one whose variable does not exist yet.
  pg::Variable* var = _bb ? _bb->FindVariable(v.variable) : nullptr;
  if (!var) {
    // A missing variable reads as the default of the type, not as the default in the row.
    scratch = f.type->makeDefault();
    return &scratch;
  }
  // The types must be identical, with no conversion between, say, float and double. This is the
  // one place that fills wrongType, so a null result that leaves it untouched means the field
  // itself was not found.
  if (var->type().id != f.type->id) {
    if (wrongType) *wrongType = var->type().name;
    return nullptr;
  }
  return &var->value();
}

std::string CatalogueFields::DisplayText(std::string_view field) const {
  const int i = _class ? _class->FieldIndex(field) : -1;
  if (i < 0) return "";
  const CatalogueValue& v = _values[static_cast<std::size_t>(i)];
  // A bound field shows its variable with a dollar sign and does not look it up, so the text is
  // the same whether or not the variable exists.
  return v.isBound() ? "$" + v.variable : TextOf(v.constant);
}

// The result is empty for a constant and for an unknown field alike, which is how the info
// template tests for a binding.
std::string CatalogueFields::VariableName(std::string_view field) const {
  const int i = _class ? _class->FieldIndex(field) : -1;
  return i < 0 ? std::string() : _values[static_cast<std::size_t>(i)].variable;
}

// Writes to wherever the field reads from: its constant, or the variable it is bound to. The value
// must have exactly the field's type, otherwise nothing changes and the result is false.
bool CatalogueFields::Store(std::string_view field, std::any value, std::string* wrongType) {
  const int i = _class ? _class->FieldIndex(field) : -1;
  if (i < 0) return false;
  CatalogueValue& v = _values[static_cast<std::size_t>(i)];
  const CatalogueField& f = _class->fields[static_cast<std::size_t>(i)];
  if (std::type_index(value.type()) != f.type->id) return false;
  if (!v.isBound()) {
    v.constant = std::move(value);
    return true;
  }
  // A bound field has nowhere to write without a blackboard. The value is dropped and the call
  // still reports true.
  if (!_bb) return true;
  if (pg::Variable* var = _bb->FindVariable(v.variable)) {
    if (var->type().id != f.type->id) {
      if (wrongType) *wrongType = var->type().name;
      return false;
    }
    var->SetValue(std::move(value));
    return true;
  }
  // The first write to a variable that does not exist creates it, with the type of the value,
  // which was matched to the field above.
  _bb->AddVariable(v.variable, std::move(value));
  return true;
}

// Follows a binding to the variable's current value, where DisplayText would show the variable's
// name.
std::string CatalogueFields::ValueText(std::string_view field) const {
  std::optional<std::any> v = Value(field);
  return v ? TextOf(*v) : "";
}

namespace {

// Renders an info template (see TaskCatalogue.h); stops at an unmatched
// `|` or `}` when nested, leaving `at` on it.
std::string Render(const CatalogueFields& f, std::string_view t, std::size_t& at, bool nested) {
  // With a field Time holding 1.5, "Wait {Time}" gives "Wait 1.5", and with Time bound to a
  // variable t it gives "Wait $t".
  std::string out;
  while (at < t.size()) {
    const char c = t[at];
    // Outside a condition both characters are plain text and are copied like any other.
    if (nested && (c == '|' || c == '}')) return out;
    if (c != '{') {
      out += c;
      ++at;
      continue;
    }
    ++at;
    // Conditions have the form {?field|yes|no}, which tests a bool value, or {@field|yes|no},
    // which tests whether the field is bound to a variable.
    if (at < t.size() && (t[at] == '?' || t[at] == '@')) {
      const bool byBinding = t[at] == '@';
      ++at;
      const std::size_t bar = t.find('|', at);
      // Without a bar the condition cannot be split, so the rest of the template is dropped and
      // the text so far is returned.
      if (bar == std::string_view::npos) return out;
      const std::string_view field = t.substr(at, bar - at);
      at = bar + 1;
      // Both branches are rendered, whichever is chosen, because rendering is what moves the
      // position past them and past any conditions nested inside.
      std::string yes = Render(f, t, at, true);
      std::string no;
      // The second branch may be left out, in which case a condition that does not hold adds
      // nothing.
      if (at < t.size() && t[at] == '|') {
        ++at;
        no = Render(f, t, at, true);
      }
      if (at < t.size() && t[at] == '}') ++at;
      bool chosen = false;
      if (byBinding) {
        chosen = !f.VariableName(field).empty();
      } else {
        std::optional<std::any> v = f.Value(field);
        // A field that is unknown, unreadable or not a bool counts as false.
        const bool* b = v ? std::any_cast<bool>(&*v) : nullptr;
        chosen = b && *b;
      }
      out += chosen ? yes : no;
      continue;
    }
    const std::size_t close = t.find('}', at);
    if (close == std::string_view::npos) return out;
    std::string_view ref = t.substr(at, close - at);
    at = close + 1;
    // A suffix picks what is shown: {Speed.value} gives the current value, {Speed.name} the
    // variable's name and {Speed} the display text. The size comparison requires at least one
    // character of field name in front of the suffix.
    constexpr std::string_view kValue = ".value";
    constexpr std::string_view kName = ".name";
    if (ref.size() > kValue.size() && ref.substr(ref.size() - kValue.size()) == kValue)
      out += f.ValueText(ref.substr(0, ref.size() - kValue.size()));
    else if (ref.size() > kName.size() && ref.substr(ref.size() - kName.size()) == kName)
      out += f.VariableName(ref.substr(0, ref.size() - kName.size()));
    else
      out += f.DisplayText(ref);
  }
  return out;
}

}  // namespace

std::string CatalogueFields::InfoText() const {
  if (!_class) return "";
  // A row with its own text function takes precedence over its template.
  if (_class->infoText) return _class->infoText(*this);
  std::size_t at = 0;
  return Render(*this, _class->info, at, false);
}

// Reports a field that could not be read with the type it needs, then ends the task as failed by
// way of Error. An empty wrongType, as left by an unknown field, is logged as "(none)".
void CatalogueTaskAccess::Fail(std::string_view field, std::string_view wrongType) {
  const CatalogueClass* c = fields().catalogueClass();
  const int i = c ? c->FieldIndex(field) : -1;
  Error(fmt::format(
      "field {} is bound to a variable of type {}, not {}", field, wrongType.empty() ? "(none)" : wrongType,
      i < 0 ? std::string("(unknown field)") : c->fields[static_cast<std::size_t>(i)].type->name));
}

namespace {

// Whether the task is the node's, or one of its lists'.
bool HoldsTask(const pg::Task* holder, const pg::Task* task) {
  // A node without a task passes null here and holds nothing.
  if (!holder) return false;
  if (holder == task) return true;
  // Lists may contain lists, so the search goes down through each of them.
  if (const auto* list = dynamic_cast<const pg::ActionList*>(holder))
    for (const auto& a : list->actions)
      if (HoldsTask(a.get(), task)) return true;
  if (const auto* list = dynamic_cast<const pg::ConditionList*>(holder))
    for (const auto& c : list->conditions)
      if (HoldsTask(c.get(), task)) return true;
  return false;
}

// "node 3" for the graph's node holding the task, "no node" when none does.
std::string CatalogueNodeName(const pg::Graph* graph, const pg::Task& task) {
  // The number is the position among the graph's nodes, so that a logged warning leads back to one
  // place in the graph.
  if (graph)
    for (std::size_t i = 0; i < graph->allNodes().size(); ++i)
      if (HoldsTask(graph->allNodes()[i]->task(), &task)) return "node " + std::to_string(i);
  return "no node";
}

bool FiniteVector(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The value a field falls back to.
std::any FallbackOf(const CatalogueField& f) {
  // The same choice as when the values are first built, so a replaced value equals the one the
  // field started with.
  return f.defaultValue.has_value() ? f.defaultValue : f.type->makeDefault();
}

// The checked form of a number: none when it is fine as it is.
template <class N>
std::optional<N> CheckedNumber(N value, const CatalogueField& f, std::string& why) {
  // The test applies to floating-point types alone and is left out when the function is built for
  // an integer.
  if constexpr (std::is_floating_point_v<N>) {
    if (!std::isfinite(value)) {
      why = "is not a finite number";
      const std::any fallback = FallbackOf(f);
      const N* d = std::any_cast<N>(&fallback);
      // The fallback is checked as well, and zero is used if it is not finite either.
      return d && std::isfinite(*d) ? *d : N{};
    }
  }
  // With bounds [0,1] a value of 1.5 becomes 1, with the reason "is past its bound 1", while 1
  // itself passes, since the bounds belong to the range. A field without bounds skips both tests.
  if (f.low && static_cast<double>(value) < *f.low) {
    why = fmt::format("is below its bound {}", *f.low);
    return static_cast<N>(*f.low);
  }
  if (f.high && static_cast<double>(value) > *f.high) {
    why = fmt::format("is past its bound {}", *f.high);
    return static_cast<N>(*f.high);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::any> CatalogueTaskAccess::Checked(std::string_view field, std::string* wrongType) {
  std::any scratch;
  const std::any* v = CheckedRef(field, scratch, wrongType);
  if (!v) return std::nullopt;
  // As in ValueAt, a value in scratch may be moved out, while one that belongs to the field or the
  // blackboard has to be copied.
  return v == &scratch ? std::move(scratch) : *v;
}

// Returns the stored value itself when it passes, and otherwise a substitute placed in scratch.
// The stored value is left as it is, so a bad one is caught again at every read. Null has the same
// meaning as in ValueRefAt.
const std::any* CatalogueTaskAccess::CheckedRef(std::string_view field, std::any& scratch,
                                                std::string* wrongType) {
  // The field is looked up once, its value read where it lies and only a
  // number or point is looked into, as its type says; a fallback is built
  // only for a value that needs it: tasks read their fields many times as
  // an effect starts.
  const CatalogueClass* c = fields().catalogueClass();
  const int i = c ? c->FieldIndex(field) : -1;
  const std::any* v = fields().ValueRefAt(i, scratch, wrongType);
  if (!v || i < 0) return v;
  const CatalogueField& f = c->fields[static_cast<std::size_t>(i)];
  std::string why;
  // Stays empty unless a check replaces the value, which is the signal for the warning below.
  std::optional<std::any> used;
  using Checks = CatalogueField::Checks;
  // The kind of check was chosen when the field was parsed, so reading needs no search through the
  // types here.
  switch (f.checks) {
    case Checks::None:
      return v;
    case Checks::Float:
      if (const auto* x = std::any_cast<float>(v))
        if (auto n = CheckedNumber(*x, f, why)) used = *n;
      break;
    case Checks::Double:
      if (const auto* x = std::any_cast<double>(v))
        if (auto n = CheckedNumber(*x, f, why)) used = *n;
      break;
    case Checks::Int32:
      if (const auto* x = std::any_cast<int32_t>(v))
        if (auto n = CheckedNumber(*x, f, why)) used = *n;
      break;
    case Checks::Int64:
      if (const auto* x = std::any_cast<int64_t>(v))
        if (auto n = CheckedNumber(*x, f, why)) used = *n;
      break;
    case Checks::Point:
      // One component that is not finite replaces the whole point, not just that component.
      if (const auto* x = std::any_cast<engine::Vector3>(v); x && !FiniteVector(*x)) {
        why = "is not a finite point";
        used = FallbackOf(f);
      }
      break;
  }
  if (!used) return v;
  // Remembers which fields of this task have been reported. Tasks may read a field again and
  // again, and without this a single bad value would fill the log.
  std::vector<bool>& reported = fields()._reported;
  if (reported.size() < c->fields.size()) reported.resize(c->fields.size(), false);
  if (!reported[static_cast<std::size_t>(i)]) {
    reported[static_cast<std::size_t>(i)] = true;
    const pg::Task& t = task();
    // A task that is not running in a graph may have no owner, and the warning then names the
    // graph as "(none)".
    const pg::GraphOwner* owner = t.ownerSystem();
    const pg::Graph* graph = owner ? owner->graph() : nullptr;
    Tolvar::Log::Warn(
        "Graphs",
        fmt::format("graph {}, {}, {}.{}: {} {}; {} is used instead",
                    graph ? graph->graphId : std::string("(none)"), CatalogueNodeName(graph, t),
                    t.className(), field, CatalogueFields::TextOf(*v), why, CatalogueFields::TextOf(*used)));
  }
  // Comes after the warning for a reason: when the variable is missing, v already points at
  // scratch, and overwriting it earlier would log the substitute as the bad value.
  scratch = std::move(*used);
  return &scratch;
}

// Logs the message with the class and graph, then ends the task as failed. For a condition, ending
// does nothing and just the log line remains.
void CatalogueTaskAccess::Error(std::string_view what) {
  const pg::Task& t = task();
  const pg::GraphOwner* owner = t.ownerSystem();
  const std::string graph = owner && owner->graph() ? owner->graph()->graphId : std::string("(none)");
  Tolvar::Log::Error("Graphs", fmt::format("{} in graph {}: {}", t.className(), graph, what));
  End(false);
}

// --- Task classes ---

struct CatalogueIO {
  // The cast throws std::bad_cast for a task that was not made from the catalogue.
  static CatalogueFields& FieldsOf(pg::Task& t) { return Described(dynamic_cast<CatalogueFields&>(t), t); }
  // The fields of a task that knows it holds them: no cast, as the client
  // work reads its fields many times as an effect starts.
  static CatalogueFields& Described(CatalogueFields& f, const pg::Task& t) {
    // The class is looked up by name at first use, which lets a task be constructed without
    // knowing its row. Everything that touches the fields must come through here, or it may meet a
    // task with no values yet.
    if (!f._class) f.Describe(TaskCatalogue::Find(t.className()));
    return f;
  }
  // Reading a const task may still have to attach its class and defaults, hence the cast.
  static const CatalogueFields& FieldsOf(const pg::Task& t) { return FieldsOf(const_cast<pg::Task&>(t)); }

  // Fills the fields from the task's JSON object. A key that matches no field is collected in
  // unknown and does not stop the reading, while a value of the wrong form throws.
  static void Read(const bj::object& o, pg::Task& t, std::vector<std::string>& unknown) {
    CatalogueFields& f = FieldsOf(t);
    auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t);
    for (const auto& member : o) {
      const std::string_view key = member.key();
      // Keys the registry reserves for itself are neither fields nor unknown.
      if (pg::TaskRegistry::IsReserved(key)) continue;
      // The id is kept in the synchronised base and not among the catalogue fields. For a task
      // with another base, the key goes through the ordinary field lookup.
      if (synced && key == "TaskId") {
        if (!member.value().is_string()) throw platform::json::JsonError("TaskId: expected a text");
        synced->TaskId = std::string(member.value().get_string());
        continue;
      }
      const int i = f._class ? f._class->FieldIndex(key) : -1;
      if (i < 0) {
        unknown.emplace_back(key);
        continue;
      }
      const CatalogueField& field = f._class->fields[static_cast<std::size_t>(i)];
      CatalogueValue& value = f._values[static_cast<std::size_t>(i)];
      try {
        const bj::object* obj = member.value().if_object();
        // An object with a "$var" member, such as {"$var": "speed"}, binds the field to that
        // variable. A plain field takes any object as its constant value and cannot be bound this
        // way.
        const bj::value* var = (!field.plain && obj) ? obj->if_contains("$var") : nullptr;
        if (var) {
          if (!var->is_string()) throw platform::json::JsonError("$var: expected a variable name");
          // A constant is stored with an empty variable name, so a binding to an empty name could
          // not be told from one.
          if (var->get_string().empty()) throw platform::json::JsonError("$var: the variable name is empty");
          value.variable = std::string(var->get_string());
          // Resets the constant so that no earlier value stays behind the binding.
          value.constant = field.type->makeDefault();
        } else {
          // Clearing the name undoes any earlier binding, which would otherwise hide the constant.
          value.variable.clear();
          value.constant = field.type->fromJson(member.value());
        }
      } catch (platform::json::JsonError& e) {
        // Puts the field's name in front of the error and throws the same error on, so the message
        // tells where in the task the value was. Fields read before it keep their new values.
        e.PrefixMember(field.name);
        throw;
      }
    }
  }

  // The counterpart of Read. Every field is written, also when it still has its default, so the
  // output does not depend on the defaults in the row.
  static void Write(const pg::Task& t, bj::object& o) {
    const CatalogueFields& f = FieldsOf(t);
    // Server messages find a task by this id, and a task read without one makes up a new id.
    if (const auto* synced = dynamic_cast<const SyncedActionTaskBase*>(&t)) o["TaskId"] = synced->TaskId;
    if (!f._class) return;
    for (std::size_t i = 0; i < f._class->fields.size(); ++i) {
      const CatalogueValue& v = f._values[i];
      if (v.isBound())
        o[f._class->fields[i].name] = bj::object{{"$var", v.variable}};
      else
        o[f._class->fields[i].name] = f._class->fields[i].type->toJson(v.constant);
    }
  }

  static void BindParameters(pg::Task& t, pg::Blackboard* bb) { FieldsOf(t).SetFieldBlackboard(bb); }
};

namespace {

// What every catalogued class shares, over its base.
template <class Base>
class CatalogueTaskCore : public Base, public CatalogueFields, protected CatalogueTaskAccess {
 public:
  // Goes through the lookup helper because the text may be asked for before anything has read a
  // field.
  std::string info() const override { return CatalogueIO::FieldsOf(*this).InfoText(); }

 protected:
  CatalogueTaskCore() = default;
  // Copies the base and the field values and nothing else. The routine handle, the waiting flag
  // and the state start empty, so a clone does not take over a run in progress.
  CatalogueTaskCore(const CatalogueTaskCore& other) : Base(other), CatalogueFields(other) {}
  const CatalogueClass* Class() { return CatalogueIO::Described(*this, *this).catalogueClass(); }

  CatalogueFields& fields() override { return CatalogueIO::Described(*this, *this); }
  platform::graph::Task& task() override { return *this; }
  void End(bool success) override {
    if constexpr (std::is_base_of_v<pg::ActionTask, Base>) {
      // Ending is possible only while the task runs, so a second call, or one after the task was
      // stopped, has no effect.
      if (this->isRunning()) this->EndAction(success);
    } else {
      (void)success;
    }
  }
  // Lets a row's run function do work over several frames before the base starts. The routine is
  // started here, and OnUpdate starts the base once it has finished.
  void RunBaseAfter(engine::Routine first) override {
    if constexpr (std::is_base_of_v<pg::ActionTask, Base>) {
      _first = this->StartCoroutine(std::move(first));
      _baseAfterFirst = true;
    }
  }
  // Storage for whatever the row's functions need to remember between calls, one for each task.
  std::any& State() override { return _state; }
  // A condition cannot run routines. The routine is dropped and the handle that comes back is
  // empty.
  engine::RoutineHandle StartOnTask(engine::Routine r) override {
    if constexpr (std::is_base_of_v<pg::ActionTask, Base>)
      return this->StartCoroutine(std::move(r));
    else
      return {};
  }
  void RunBase() {
    // The trail base needs its effect registered before OnExecute, so this block has to stay ahead
    // of that call.
    if constexpr (std::is_base_of_v<CardTrailTaskBase, Base>) {
      // The effect and its looping list come from the graph's own fields.
      std::optional<std::any> ps = fields().Value("VFXToPlayAtCard");
      // Null when the field is missing or has another type, and the registration is then left out.
      const auto* effect = ps ? std::any_cast<engine::Ref<engine::ParticleSystem>>(&*ps) : nullptr;
      pg::BBParameter<LoopableVFXList> loopable;
      const int i = fields().catalogueClass()->FieldIndex("LoopableVFX");
      // The looping list is passed on just when it is bound to a variable. Otherwise the parameter
      // stays unbound.
      if (i >= 0 && fields().values()[static_cast<std::size_t>(i)].isBound()) {
        loopable.BindTo(fields().values()[static_cast<std::size_t>(i)].variable);
        loopable.SetBlackboard(this->blackboard());
      }
      if (effect) this->Register(*effect, loopable);
    }
    if constexpr (std::is_base_of_v<pg::ActionTask, Base>) Base::OnExecute();
  }

  engine::RoutineHandle _first;
  bool _baseAfterFirst = false;
  std::any _state;
};

// An action: the class's own work first, then its base's run.
template <class Base>
class CatalogueActionCore : public CatalogueTaskCore<Base> {
 protected:
  void OnExecute() override {
    const CatalogueClass* c = this->Class();
    // A false result from the row's run function keeps the base from starting now. A function that
    // calls RunBaseAfter has to return false, or the base would run at once and a second time
    // after the routine.
    if (c && c->run && !c->run(*this)) return;
    this->RunBase();
  }
  // The base's run starts from a tick of its own, never from inside the
  // routine before it: its end stops the task's routines.
  void OnUpdate() override {
    if (this->_first && this->_first.running()) return;
    if (this->_baseAfterFirst) {
      // Cleared before the base runs, so that the next tick goes on to the ordinary update instead
      // of starting the base again.
      this->_baseAfterFirst = false;
      this->RunBase();
      return;
    }
    const CatalogueClass* c = this->Class();
    // A row's update function takes the place of the base's update and does not run in addition to
    // it.
    if (c && c->update) {
      c->update(*this);
      return;
    }
    Base::OnUpdate();
  }
  // Clears the waiting state on every stop. A task stopped during its first routine would
  // otherwise start the base's run at a tick of its next execution.
  void OnStop() override {
    this->_first = {};
    this->_baseAfterFirst = false;
    Base::OnStop();
  }
};

// Used for each action base apart from the one with message hooks, which needs the extra override
// below.
template <class Base>
class CatalogueAction final : public CatalogueActionCore<Base> {};

// An action with message hooks: the class's work before each hooked one.
class CatalogueHooking final : public CatalogueActionCore<OverrideMessageTask<ClientProxy>> {
 public:
  engine::Routine PreProcessMessage(ClientStateBehaviour& state,
                                    std::shared_ptr<NetMessage> message) override {
    const CatalogueClass* c = Class();
    // The row's hook replaces the base's processing for this message. A null message goes to the
    // base, so a hook can rely on having one.
    if (c && c->pre && message) return c->pre(*this, state, message);
    return OverrideMessageTask<ClientProxy>::PreProcessMessage(state, std::move(message));
  }
};

// A synchronised condition: the server's result while the server is
// answering it, else the class's own evaluation on the client's battle
// state; a client condition always evaluates on the client.
class CatalogueCondition final : public CatalogueTaskCore<SyncedConditionTask<ClientProxy>> {
 protected:
  bool OnCheck() override {
    const CatalogueClass* c = Class();
    // The base answers when the row has no check function, or when the class is not a client
    // condition and the server's flag is set. As that flag survives the clearing of the results,
    // such a condition does not go back to its own check merely because a run ended.
    if (!c || !c->check || (c->base != TaskBase::ClientCondition && DediUpdate()))
      return SyncedConditionTask<ClientProxy>::OnCheck();
    return c->check(*this);
  }
};

template <class T>
std::unique_ptr<pg::Task> Make() {
  return std::make_unique<T>();
}
template <class T>
std::unique_ptr<pg::Task> CloneOf(const pg::Task& t) {
  // The static cast relies on create and clone being registered together for the same type, as
  // Fill does.
  return std::make_unique<T>(static_cast<const T&>(t));
}

template <class T>
void Fill(pg::TaskClass& c) {
  // The registry needs to know which of the two kinds it has, and the base class settles it.
  c.kind =
      std::is_base_of_v<pg::ConditionTask, T> ? pg::TaskClass::Kind::Condition : pg::TaskClass::Kind::Action;
  c.create = &Make<T>;
  c.clone = &CloneOf<T>;
}

// Maps each base a row can name to the C++ class that carries it out. Both kinds of condition
// share one class, which tells them apart in OnCheck by the row's base.
void FillFor(TaskBase base, pg::TaskClass& c) {
  switch (base) {
    case TaskBase::Synced:
      return Fill<CatalogueAction<SyncedActionTask<ClientProxy>>>(c);
    case TaskBase::Trail:
      return Fill<CatalogueAction<CardTrailTask<ClientProxy>>>(c);
    case TaskBase::Override:
      return Fill<CatalogueHooking>(c);
    case TaskBase::Rule:
      return Fill<CatalogueAction<pg::ActionTask>>(c);
    case TaskBase::ClientRule:
      return Fill<CatalogueAction<pg::ActionTaskOf<ClientProxy>>>(c);
    case TaskBase::ProxyRule:
      return Fill<CatalogueAction<pg::ActionTaskOf<AgentProxy>>>(c);
    case TaskBase::ClientCondition:
    case TaskBase::SyncedCondition:
      return Fill<CatalogueCondition>(c);
  }
}

}  // namespace

// --- The catalogue ---

std::vector<CatalogueField> TaskCatalogue::ParseFields(std::string_view text) {
  // An item reads name:type[low,high]=default!suggested#^?tip, where everything after the type is
  // optional. It is taken apart from the back, so each mark has to stand in this order.
  // "Speed:float[0,10]=2^?How fast" gives the tip "How fast", a hidden field, the default 2 and
  // the bounds 0 and 10.
  std::vector<CatalogueField> out;
  while (!Trim(text).empty()) {
    // Items are split before anything else is looked at, so neither a tip nor a default can
    // contain a semicolon. One at the end of the text is fine, but an empty item between two
    // others fails for lack of a type.
    const std::size_t end = text.find(';');
    std::string_view item = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    CatalogueField f;
    // The first question mark starts the tip, which is cut off first so that it may contain any of
    // the other marks.
    if (const std::size_t q = item.find('?'); q != std::string_view::npos) {
      f.tip = std::string(item.substr(q + 1));
      item = Trim(item.substr(0, q));
    }
    // This mark is removed before the next one is looked for, so a field with both has to be
    // written with "#^" at its end.
    if (!item.empty() && item.back() == '^') {
      f.hidden = true;
      item = Trim(item.substr(0, item.size() - 1));
    }
    if (!item.empty() && item.back() == '#') {
      f.plain = true;
      item = Trim(item.substr(0, item.size() - 1));
    }
    // The mark alone is enough to require a binding, and the suggested name after it may be empty.
    if (const std::size_t b = item.find('!'); b != std::string_view::npos) {
      f.mustBind = true;
      f.suggested = std::string(Trim(item.substr(b + 1)));
      item = Trim(item.substr(0, b));
    }
    if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
      f.defaultText = std::string(Trim(item.substr(eq + 1)));
      item = Trim(item.substr(0, eq));
    }
    // The default is already cut off, so a colon inside its JSON does not disturb the split
    // between name and type.
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
      throw std::invalid_argument("field without a type: " + std::string(item));
    f.name = std::string(Trim(item.substr(0, colon)));
    std::string_view type = Trim(item.substr(colon + 1));
    if (const std::size_t open = type.find('['); open != std::string_view::npos && type.back() == ']') {
      const std::string bounds(type.substr(open + 1, type.size() - open - 2));
      type = Trim(type.substr(0, open));
      const std::size_t comma = bounds.find(',');
      // Every failure in here, including those std::stod throws for text that is no number or out
      // of range, is turned into one message that names the field.
      try {
        if (comma == std::string::npos) throw std::invalid_argument("no comma");
        std::size_t used = 0;
        const std::string lowText(Trim(std::string_view(bounds).substr(0, comma)));
        const std::string highText(Trim(std::string_view(bounds).substr(comma + 1)));
        f.low = std::stod(lowText, &used);
        // std::stod stops at the first character it cannot use and does not complain. "1x" reads
        // as 1 with one of two characters used, and this comparison rejects it.
        if (used != lowText.size()) throw std::invalid_argument("bad low bound");
        f.high = std::stod(highText, &used);
        // Equal bounds are accepted and pin the field to one value.
        if (used != highText.size() || *f.high < *f.low) throw std::invalid_argument("bad high bound");
      } catch (const std::exception&) {
        throw std::invalid_argument("field " + f.name + " has bad bounds [" + bounds + "]");
      }
    }
    f.type = pg::ValueTypes::Find(type);
    if (!f.type) throw std::invalid_argument("field " + f.name + " has an unknown type " + std::string(type));
    {
      using Checks = CatalogueField::Checks;
      // Settles the kind of check once for each field, so that reading a value needs no comparison
      // of types. Bounds on a type outside this list have no effect.
      const std::type_index id = f.type->id;
      f.checks = id == typeid(float)             ? Checks::Float
                 : id == typeid(double)          ? Checks::Double
                 : id == typeid(int32_t)         ? Checks::Int32
                 : id == typeid(int64_t)         ? Checks::Int64
                 : id == typeid(engine::Vector3) ? Checks::Point
                                                 : Checks::None;
    }
    // The default is JSON, so a text has to be written with quotes. It is converted through the
    // field's type, which must therefore be known by now.
    if (!f.defaultText.empty()) {
      try {
        f.defaultValue = f.type->fromJson(bj::parse(f.defaultText));
      } catch (const std::exception& e) {
        throw std::invalid_argument("field " + f.name + " has a bad default " + f.defaultText + ": " +
                                    e.what());
      }
    }
    out.push_back(std::move(f));
  }
  return out;
}

// Adds the rows of one family to the catalogue and to the platform's registry. The result is true
// in every case, duplicates included.
bool TaskCatalogue::Register(const char* family, const TaskRow* rows, std::size_t count) {
  for (std::size_t r = 0; r < count; ++r) {
    const TaskRow& row = rows[r];
    auto c = std::make_unique<CatalogueClass>();
    c->name = row.name;
    c->base = row.base;
    c->family = family;
    // The field text is stored unparsed, so a row may extend a class that is registered later.
    c->fieldText = row.fields;
    // Category and description may be null in a row, and a std::string must not be assigned a null
    // pointer.
    if (row.category) c->category = row.category;
    if (row.description) c->description = row.description;
    c->info = row.info;
    c->run = row.run;
    c->check = row.check;
    c->pre = row.pre;
    c->infoText = row.infoText;
    c->update = row.update;
    {
      Catalogue& cat = catalogue();
      std::lock_guard lock(cat.mutex);
      // The first row with a name wins. A later one is skipped altogether and does not reach the
      // platform's registry either.
      if (cat.byName.count(c->name)) continue;
      // The map takes the plain pointer before the vector takes ownership, because the unique_ptr
      // is empty after the move.
      cat.byName.emplace(c->name, c.get());
      cat.classes.push_back(std::move(c));
    }
    pg::TaskClass tc;
    tc.name = row.name;
    FillFor(row.base, tc);
    tc.read = &CatalogueIO::Read;
    tc.write = &CatalogueIO::Write;
    tc.bindParameters = &CatalogueIO::BindParameters;
    pg::TaskRegistry::Add(std::move(tc));
  }
  return true;
}

namespace {
// Called with the catalogue locked.
void EnsureParsed(CatalogueClass& c) {
  // The flag is set before the work starts. Two classes that extend each other then stop at the
  // second visit instead of recursing without end, and a faulty row is logged once and not at
  // every lookup.
  if (c.parsed) return;
  c.parsed = true;
  try {
    std::string_view text = c.fieldText;
    std::vector<CatalogueField> fields;
    // A text such as "@Base; Extra:type" starts from the fields of another class and adds its own
    // behind them.
    if (!text.empty() && text.front() == '@') {
      const std::size_t end = text.find(';');
      // The position of the semicolon counts from the at sign, which is left out of the name,
      // hence the minus one: in "@Base;" it is 5 and the name has 4 characters.
      const std::string_view base = Trim(text.substr(1, end == std::string_view::npos ? end : end - 1));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      Catalogue& cat = catalogue();
      auto it = cat.byName.find(base);
      if (it == cat.byName.end() || it->second == &c)
        throw std::invalid_argument("extends an unknown class " + std::string(base));
      // The base may not have been parsed yet. The call works on the entry directly, because Find
      // would lock the mutex this thread already holds.
      EnsureParsed(*it->second);
      fields = it->second->fields;
    }
    for (CatalogueField& f : TaskCatalogue::ParseFields(text)) fields.push_back(std::move(f));
    // Assigned when everything has been parsed, so an error leaves the class with no fields rather
    // than some of them.
    c.fields = std::move(fields);
  } catch (const std::invalid_argument& e) {
    Tolvar::Log::Error("Graphs", "task class " + c.name + " has no fields: " + e.what());
  }
}
}  // namespace

// Null means the name was not registered. A class whose field text was faulty is still returned,
// with an empty field list.
const CatalogueClass* TaskCatalogue::Find(std::string_view name) {
  Catalogue& cat = catalogue();
  std::lock_guard lock(cat.mutex);
  auto it = cat.byName.find(name);
  if (it == cat.byName.end()) return nullptr;
  // Parsing happens under the lock, so two threads that ask for the same class cannot both fill it
  // in.
  EnsureParsed(*it->second);
  return it->second;
}

// Gives the classes of one family in the order they were registered, each parsed before it is
// handed out. An unknown family gives an empty list.
std::vector<const CatalogueClass*> TaskCatalogue::Family(std::string_view family) {
  Catalogue& cat = catalogue();
  std::lock_guard lock(cat.mutex);
  std::vector<const CatalogueClass*> out;
  for (const auto& c : cat.classes)
    if (c->family == family) {
      EnsureParsed(*c);
      out.push_back(c.get());
    }
  return out;
}

}  // namespace Corvane
