#pragma once

#include <cstdint>
#include <memory>

#include "engine/Object.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class BBVariables;
class ClientProxy;
class ClientStateBehaviour;

// Static helpers of graph tasks, battle objects and message handlers.
struct ActionUtilities {
  // Writes every entry of a variable map into a blackboard, in map order
  // (ExtensionBlackboard::SetVariableValue). When the map holds "KeyWords"
  // the blackboard's "KeyWords" variable is removed first, so the grants are
  // made anew from the map. Nothing without a map.
  static void SetBlackboardVal(platform::graph::Blackboard& blackboard,
                               const std::shared_ptr<BBVariables>& bbVariables);
  // Writes every variable of one blackboard into another, after removing
  // the target's "KeyWords".
  static void CopyBlackboardVal(platform::graph::Blackboard& copyTo,
                                const platform::graph::Blackboard& copyFrom);
  // The graph proxy of a battle object: a pawn's own; none for the kinds
  // whose views do not exist yet (cards, heroes). An id no object has logs
  // the assertion "Can't retrieve a net object that's null" and gives none.
  static engine::Ref<ClientProxy> ProxyOfNetObject(int32_t LivingID, const ClientStateBehaviour& state);
};

}  // namespace Corvane
