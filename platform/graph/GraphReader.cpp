/*
 * Turns JSON text into a Graph, or throws GraphError at the first fault it meets. ReadGraph parses
 * the text and passes the document to ReadGraphValue, whose Reader takes id, trigger, variables,
 * nodes and root in that order. The read steps carry a place such as "nodes[2].task" and hand a
 * longer one to the steps below them, which is how a message can name a deeply nested member.
 * Class, trigger and type names are looked up in registries. The cycle check comes last because it
 * follows child positions through the complete node list.
 */
#include "platform/graph/GraphReader.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "engine/Debug.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace platform::graph {
namespace {

namespace bj = boost::json;

// Callers rely on this not returning: they use the checked value right after the call. With an
// empty place the message stands alone, as in "missing graphId".
[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw GraphError(place.empty() ? what : place + ": " + what);
}

// Text taken from the file passes through PathName before it enters a message; "..." marks text
// that was cut.
std::string Quoted(std::string_view text) {
  bool cut = false;
  std::string out = platform::json::detail::PathName(text, cut);
  if (cut) out += "...";
  return out;
}

std::string Kind(const bj::value& v) {
  switch (v.kind()) {
    case bj::kind::null: return "null";
    case bj::kind::bool_: return "bool";
    case bj::kind::int64:
    case bj::kind::uint64:
    case bj::kind::double_: return "number";
    case bj::kind::string: return "string";
    case bj::kind::array: return "array";
    case bj::kind::object: return "object";
  }
  return "value";
}

const bj::object& AsObject(const bj::value& v, const std::string& place) {
  if (!v.is_object()) Fail(place, "expected object, got " + Kind(v));
  return v.get_object();
}

// An absent member gives null, which callers treat like an empty array. A member that is present
// but no array, JSON null included, is refused.
const bj::array* OptArray(const bj::object& o, std::string_view key, const std::string& place) {
  const bj::value* v = o.if_contains(key);
  if (!v) return nullptr;
  if (!v->is_array()) Fail(place + "." + std::string(key), "expected array, got " + Kind(*v));
  return &v->get_array();
}

// The view points into the parsed document, so a caller that keeps the text must copy it, as Read
// does for graphId.
std::string_view RequiredString(const bj::object& o, std::string_view key, const std::string& place) {
  const bj::value* v = o.if_contains(key);
  if (!v) Fail(place, "missing " + std::string(key));
  if (!v->is_string()) Fail(place + "." + std::string(key), "expected string, got " + Kind(*v));
  return v->get_string();
}

bool OptBool(const bj::object& o, std::string_view key, const std::string& place, bool fallback) {
  const bj::value* v = o.if_contains(key);
  if (!v) return fallback;
  if (!v->is_bool()) Fail(place + "." + std::string(key), "expected bool, got " + Kind(*v));
  return v->get_bool();
}

// Takes whole numbers of zero or more; a number held as a double, such as 1.5, is refused. The
// upper bound is left to the caller, who knows the node count.
std::size_t Index(const bj::value& v, const std::string& place) {
  if (!v.is_int64() && !v.is_uint64()) Fail(place, "expected a node index, got " + Kind(v));
  if (v.is_int64() && v.get_int64() < 0) Fail(place, "expected a node index, got a negative number");
  return v.is_int64() ? static_cast<std::size_t>(v.get_int64()) : static_cast<std::size_t>(v.get_uint64());
}

// Reads one document. It keeps a reference to the options, so it must not outlive them;
// ReadGraphValue creates and drops it within one call.
class Reader {
 public:
  explicit Reader(const GraphReadOptions& o) : options_(o) {}

  std::unique_ptr<Graph> Read(const bj::value& doc) {
    const bj::object& o = AsObject(doc, "");
    auto g = std::make_unique<Graph>();
    g->graphId = std::string(RequiredString(o, "graphId", ""));
    if (const bj::value* t = o.if_contains("trigger")) {
      if (!t->is_string()) Fail("trigger", "expected string, got " + Kind(*t));
      const engine::TypeInfo* type = engine::TypeRegistry::find(std::string_view(t->get_string()));
      // The name must belong to a registered type that derives from GraphOwner and has an add
      // function. The three failures share one message.
      if (!type || !type->is_a(engine::type_of<GraphOwner>()) || !type->add)
        Fail("trigger", "unknown trigger class " + Quoted(t->get_string()));
      g->trigger = type->name;
    }
    g->repeat = OptBool(o, "repeat", "", false);
    if (const bj::array* vars = OptArray(o, "variables", ""))
      for (std::size_t i = 0; i < vars->size(); ++i)
        g->variables.push_back(ReadVariable((*vars)[i], "variables[" + std::to_string(i) + "]"));

    const bj::array* nodes = OptArray(o, "nodes", "");
    const std::size_t count = nodes ? nodes->size() : 0;
    // Checked before the first node is read, so an oversized file costs no node or task objects.
    if (count > options_.maxNodes)
      Fail("nodes", "more than " + std::to_string(options_.maxNodes) + " nodes");
    // The full count goes along because a node may name children that come later: node 0 with
    // children [1, 2] is read while the graph is still empty.
    for (std::size_t i = 0; i < count; ++i) g->AddNode(ReadNode((*nodes)[i], "nodes[" + std::to_string(i) + "]", count));

    if (const bj::value* root = o.if_contains("root")) {
      const std::size_t r = Index(*root, "root");
      // Without nodes even "root": 0 is refused, since 0 >= 0. When the member is left out, the
      // graph keeps its default root position of 0.
      if (r >= count) Fail("root", "no node " + std::to_string(r));
      g->SetRoot(r);
    }
    CheckCycles(*g);
    return g;
  }

 private:
  DeclaredVariable ReadVariable(const bj::value& v, const std::string& place) {
    const bj::object& o = AsObject(v, place);
    DeclaredVariable d;
    d.name = std::string(RequiredString(o, "name", place));
    if (d.name.empty()) Fail(place + ".name", "the name is empty");
    const std::string_view typeName = RequiredString(o, "type", place);
    d.type = ValueTypes::Find(typeName);
    // A type that is registered but has no fromJson cannot be declared in a file, so it is
    // reported like an unknown one.
    if (!d.type || !d.type->fromJson) Fail(place + ".type", "unknown value type " + Quoted(typeName));
    // Without this member d.value stays empty and Graph::Bind sets nothing after adding the
    // variable. A JSON null counts as present and goes to fromJson.
    if (const bj::value* value = o.if_contains("value")) {
      try {
        // The JsonError is turned into a GraphError here because this is where the variable's
        // place is known.
        d.value = d.type->fromJson(*value);
      } catch (const platform::json::JsonError& e) {
        Fail(place + ".value", e.what());
      }
    }
    d.isProtected = OptBool(o, "protected", place, false);
    return d;
  }

  std::unique_ptr<Node> ReadNode(const bj::value& v, const std::string& place, std::size_t count) {
    const bj::object& o = AsObject(v, place);
    const std::string_view type = RequiredString(o, "type", place);
    std::vector<std::size_t> children;
    if (const bj::array* c = OptArray(o, "children", place)) {
      for (std::size_t i = 0; i < c->size(); ++i) {
        const std::string at = place + ".children[" + std::to_string(i) + "]";
        const std::size_t child = Index((*c)[i], at);
        // Compared with the final node count, not with the nodes read so far, so forward
        // references pass.
        if (child >= count) Fail(at, "no node " + std::to_string(child));
        children.push_back(child);
      }
    }
    const bj::value* task = o.if_contains("task");
    const std::string taskPlace = place + ".task";
    std::unique_ptr<Node> node;
    // Stays at this value for Sequencer and Selector, which makes the check below let any number
    // of children through.
    std::size_t maxChildren = SIZE_MAX;
    if (type == "ActionNode") {
      // A missing task is allowed and leaves the node with a null one.
      node = std::make_unique<ActionNode>(task ? ReadAction(*task, taskPlace, type) : nullptr);
      maxChildren = 0;
    } else if (type == "ConditionNode") {
      node = std::make_unique<ConditionNode>(task ? ReadCondition(*task, taskPlace, type) : nullptr);
      maxChildren = 0;
    } else if (type == "BinarySelector") {
      node = std::make_unique<BinarySelector>(task ? ReadCondition(*task, taskPlace, type) : nullptr);
      maxChildren = 2;
    } else if (type == "Sequencer") {
      node = std::make_unique<Sequencer>();
    } else if (type == "Selector") {
      node = std::make_unique<Selector>();
    } else {
      Fail(place + ".type", "unknown node type " + Quoted(type));
    }
    // Runs after the type is known, so an unknown node type is reported before a wrong number of
    // children.
    if (children.size() > maxChildren)
      Fail(place + ".children", "a " + std::string(type) + " has at most " + std::to_string(maxChildren) + " children");
    node->SetChildren(std::move(children));
    return node;
  }

  // Creates a task from its "class" member, fills it and, for the two list classes, calls itself
  // for the members. kind is what the holder accepts; holder is used just for the message, as in
  // "Constant is a condition, but a ActionNode needs an action".
  std::unique_ptr<Task> ReadTask(const bj::value& v, const std::string& place, TaskClass::Kind kind,
                                 std::string_view holder) {
    const bj::object& o = AsObject(v, place);
    const std::string_view name = RequiredString(o, "class", place);
    const TaskClass* c = TaskRegistry::Find(name);
    if (!c) Fail(place + ".class", "unknown task class " + Quoted(name));
    // The static_casts in ReadAction, ReadCondition and the list branches depend on this check:
    // they turn a Task into an ActionTask or ConditionTask without testing it again.
    if (c->kind != kind)
      Fail(place + ".class", std::string(c->name) + (c->kind == TaskClass::Kind::Action ? " is an action, " : " is a condition, ") +
                                 "but a " + std::string(holder) + " needs " +
                                 (kind == TaskClass::Kind::Action ? "an action" : "a condition"));
    std::unique_ptr<Task> t = TaskRegistry::Create(name);
    if (auto* list = dynamic_cast<ActionList*>(t.get())) {
      if (const bj::array* a = OptArray(o, "actions", place))
        for (std::size_t i = 0; i < a->size(); ++i) {
          auto sub = ReadTask((*a)[i], place + ".actions[" + std::to_string(i) + "]", TaskClass::Kind::Action, "ActionList");
          // release hands the object over to the list's own pointer, so it has one owner
          // throughout.
          list->actions.emplace_back(static_cast<ActionTask*>(sub.release()));
        }
    } else if (auto* conditions = dynamic_cast<ConditionList*>(t.get())) {
      // Without "mode" the list keeps the default of ConditionList. The spelling is exact: "all"
      // is refused.
      if (const bj::value* m = o.if_contains("mode")) {
        if (m->is_string() && m->get_string() == "All")
          conditions->mode = ConditionList::Mode::All;
        else if (m->is_string() && m->get_string() == "Any")
          conditions->mode = ConditionList::Mode::Any;
        else
          Fail(place + ".mode", "expected \"All\" or \"Any\"");
      }
      if (const bj::array* a = OptArray(o, "conditions", place))
        for (std::size_t i = 0; i < a->size(); ++i) {
          auto sub = ReadTask((*a)[i], place + ".conditions[" + std::to_string(i) + "]", TaskClass::Kind::Condition,
                              "ConditionList");
          conditions->conditions.emplace_back(static_cast<ConditionTask*>(sub.release()));
        }
    }
    // Read here rather than by the class's own read function, so it works alike for plain
    // conditions and for a ConditionList, whose combined result it turns round.
    if (auto* condition = dynamic_cast<ConditionTask*>(t.get())) condition->invert = OptBool(o, "invert", place, false);
    std::vector<std::string> unknown;
    try {
      c->read(o, *t, unknown);
    } catch (const platform::json::JsonError& e) {
      // The error's path is relative to the task, so it is appended: "Limit" inside nodes[0]
      // becomes "nodes[0].task.Limit". An empty path means the task object itself.
      Fail(e.Path().empty() ? place : place + "." + e.Path(), e.Detail());
    }
    // A misspelt member does not stop the read; the field keeps its default and the warning names
    // the member.
    for (const auto& u : unknown) Warn(place + "." + Quoted(u) + ": no field of " + c->name + "; ignored");
    return t;
  }

  std::unique_ptr<ActionTask> ReadAction(const bj::value& v, const std::string& place, std::string_view holder) {
    auto t = ReadTask(v, place, TaskClass::Kind::Action, holder);
    return std::unique_ptr<ActionTask>(static_cast<ActionTask*>(t.release()));
  }
  std::unique_ptr<ConditionTask> ReadCondition(const bj::value& v, const std::string& place, std::string_view holder) {
    auto t = ReadTask(v, place, TaskClass::Kind::Condition, holder);
    return std::unique_ptr<ConditionTask>(static_cast<ConditionTask*>(t.release()));
  }

  void Warn(std::string text) {
    // Logged before the text is moved into the caller's list. The prefix appears in the log but
    // not in the list.
    engine::Debug::LogWarning("graph file: " + text);
    if (options_.warnings) options_.warnings->push_back(std::move(text));
  }

  // Depth-first over every node with an explicit stack, so a long chain of
  // nodes cannot exhaust the call stack.
  static void CheckCycles(const Graph& g) {
    const auto& nodes = g.allNodes();
    // White is not yet reached, Grey is on the path now being followed, Black is finished with
    // everything below it.
    enum : uint8_t { White, Grey, Black };
    std::vector<uint8_t> colour(nodes.size(), White);
    struct Frame {
      std::size_t node;
      std::size_t next;
    };
    std::vector<Frame> stack;
    // Starting from every node also finds cycles that the root does not lead to.
    for (std::size_t start = 0; start < nodes.size(); ++start) {
      if (colour[start] != White) continue;
      stack.push_back({start, 0});
      colour[start] = Grey;
      while (!stack.empty()) {
        // This reference is invalid once push_back grows the stack, so f is not used after the
        // push below; the next round fetches it again.
        Frame& f = stack.back();
        const auto& children = nodes[f.node]->children();
        if (f.next == children.size()) {
          colour[f.node] = Black;
          stack.pop_back();
          continue;
        }
        const std::size_t at = f.next++;
        const std::size_t child = children[at];
        // A Grey child is an ancestor on the current path, or the node itself. With 0 -> 1 -> 0,
        // node 1 finds node 0 Grey and the message names nodes[1].children[0]. A Black child is
        // skipped, so two parents may share a child.
        if (colour[child] == Grey)
          Fail("nodes[" + std::to_string(f.node) + "].children[" + std::to_string(at) + "]",
               "node " + std::to_string(child) + " closes a cycle");
        if (colour[child] == White) {
          colour[child] = Grey;
          stack.push_back({child, 0});
        }
      }
    }
  }

  const GraphReadOptions& options_;
};

}  // namespace

std::unique_ptr<Graph> ReadGraph(std::string_view text, const GraphReadOptions& options) {
  bj::value doc;
  try {
    doc = platform::json::Parse(text, options.limits);
  } catch (const platform::json::JsonError& e) {
    // Callers then have one exception type to catch, whether the text is no JSON or the JSON is no
    // graph.
    throw GraphError(std::string("not a graph file: ") + e.what());
  }
  return ReadGraphValue(doc, options);
}

std::unique_ptr<Graph> ReadGraphValue(const bj::value& v, const GraphReadOptions& options) {
  Reader r(options);
  return r.Read(v);
}

}  // namespace platform::graph
