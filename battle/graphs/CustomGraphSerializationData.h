#pragma once

#include <cstdint>
#include <string>

#include <boost/json/value.hpp>

namespace Corvane {

class CardBehaviourTree;

// The saved form of one owner's graph for the content export: the graph in
// the graph file format, the owner's trigger type and the owner's position
// among the owners of that trigger type in the exported list.
struct CustomGraphSerializationData {
  CustomGraphSerializationData(const CardBehaviourTree& owner, int32_t index);

  boost::json::value graph;  // null when the owner has no graph
  std::string ownerTrigger;  // the owner's class ("AfterDamage")
  int32_t graphIndex = 0;    // from 0
};

}  // namespace Corvane
