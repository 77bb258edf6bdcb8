#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "platform/json/JsonOptions.h"

namespace platform::graph {

class Graph;

// Our graph file format, one JSON object per graph:
//
//   {"graphId": "ember-bolt.play",          required, the graph's string id
//    "trigger": "OnPlayed",                 optional: the owner class
//    "repeat": false, "root": 0,
//    "variables": [{"name": "Power", "type": "int", "value": 2, "protected": false}],
//    "nodes": [
//      {"type": "Sequencer", "children": [1, 2]},
//      {"type": "ConditionNode", "task": {"class": "IsPowerAbove", "invert": false, "Limit": 1}},
//      {"type": "ActionNode", "task": {"class": "ActionList", "actions": [
//          {"class": "AddPower", "Amount": {"$var": "Power"}}]}}]}
//
// Node types: ActionNode (an action task or ActionList), ConditionNode and
// BinarySelector (a condition task or ConditionList, "mode" All or Any; a
// binary selector has at most two children: true branch, false branch),
// Sequencer and Selector. Task classes, trigger classes and value types come
// from their closed registries. A task member that is no field of its class
// is logged as a warning and ignored.
//
// Refused with a GraphError naming the place ("nodes[2].task.class: unknown
// task class FooBar"): an unknown class, node type, trigger or value type, a
// member of the wrong type, a child or root index that names no node, a
// cycle, a leaf node with children, a task of the wrong kind, and text past
// the limits.
struct GraphReadOptions {
  platform::json::Limits limits;
  std::size_t maxNodes = 4096;
  // Collects the warnings (they are logged either way).
  std::vector<std::string>* warnings = nullptr;
};

std::unique_ptr<Graph> ReadGraph(std::string_view text, const GraphReadOptions& options = {});
std::unique_ptr<Graph> ReadGraphValue(const boost::json::value& v, const GraphReadOptions& options = {});

}  // namespace platform::graph
