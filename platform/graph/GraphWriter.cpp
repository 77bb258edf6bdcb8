/*
 * Turns a graph into JSON: WriteGraph writes the graph's own settings, then its variables, then
 * its nodes in list order, and WriteTask writes a node's task, calling itself for the members of
 * action and condition lists. Nodes refer to one another by position, so the order of the nodes
 * array is part of the data. An error from a nested task leaves through WriteGraph, and no partial
 * result is returned.
 */
#include "platform/graph/GraphWriter.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "platform/graph/Graph.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace platform::graph {
namespace {

boost::json::value WriteTask(const Task& t) {
  const TaskClass* c = t.taskClass();
  if (!c) throw GraphError("a task of no registered class cannot be written");
  boost::json::object o;
  o["class"] = c->name;
  if (const auto* condition = dynamic_cast<const ConditionTask*>(&t)) o["invert"] = condition->invert;
  if (const auto* list = dynamic_cast<const ActionList*>(&t)) {
    // This reference points into o, and adding a key to o may move its values, so the array is
    // filled before anything else is added.
    boost::json::array& actions = o["actions"].emplace_array();
    for (const auto& a : list->actions) actions.push_back(WriteTask(*a));
  } else if (const auto* conditions = dynamic_cast<const ConditionList*>(&t)) {
    o["mode"] = conditions->mode == ConditionList::Mode::All ? "All" : "Any";
    boost::json::array& items = o["conditions"].emplace_array();
    for (const auto& c2 : conditions->conditions) items.push_back(WriteTask(*c2));
  }
  if (c->write) c->write(t, o);
  return o;
}

}  // namespace

boost::json::value WriteGraph(const Graph& g) {
  boost::json::object o;
  o["graphId"] = g.graphId;
  if (!g.trigger.empty()) o["trigger"] = g.trigger;
  o["repeat"] = g.repeat;
  if (!g.allNodes().empty()) o["root"] = g.rootIndex();  // a graph without nodes has no root
  boost::json::array& vars = o["variables"].emplace_array();
  for (const auto& d : g.variables) {
    // Without a type there is neither a type name to write nor a toJson to call.
    if (!d.type) continue;
    boost::json::object v;
    v["name"] = d.name;
    v["type"] = d.type->name;
    // The value key is left out when the variable is unset or its type has no toJson.
    if (d.value.has_value() && d.type->toJson) v["value"] = d.type->toJson(d.value);
    v["protected"] = d.isProtected;
    vars.push_back(std::move(v));
  }
  boost::json::array& nodes = o["nodes"].emplace_array();
  for (const auto& n : g.allNodes()) {
    boost::json::object node;
    node["type"] = n->kind();
    if (const Task* t = n->task()) node["task"] = WriteTask(*t);
    if (!n->children().empty()) {
      boost::json::array& children = node["children"].emplace_array();
      // Child order carries meaning: with children [4, 2] a BinarySelector runs node 4 when its
      // condition holds and node 2 otherwise.
      for (std::size_t c : n->children()) children.push_back(c);
    }
    nodes.push_back(std::move(node));
  }
  return o;
}

std::string WriteGraphText(const Graph& g) { return platform::json::Serialize(WriteGraph(g)); }

}  // namespace platform::graph
