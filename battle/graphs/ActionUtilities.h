#pragma once

#include <memory>

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class BBVariables;

// Static helpers of graph tasks, battle objects and message handlers.
struct ActionUtilities {
  // Writes every entry of a variable map into a blackboard, in map order
  // (ExtensionBlackboard::SetVariableValue). When the map holds "KeyWords"
  // the blackboard's "KeyWords" variable is removed first, so the grants are
  // made anew from the map. Nothing without a map.
  static void SetBlackboardVal(platform::graph::Blackboard& blackboard, const std::shared_ptr<BBVariables>& bbVariables);
  // Writes every variable of one blackboard into another, after removing
  // the target's "KeyWords".
  static void CopyBlackboardVal(platform::graph::Blackboard& copyTo, const platform::graph::Blackboard& copyFrom);
};

}  // namespace Corvane
