#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}
namespace platform::graph {
class Blackboard;
template <class T>
class BBParameter;
}  // namespace platform::graph

namespace Corvane {

class BBVariables;
class ClientProxy;
class NetObject;
class ClientStateBehaviour;

// The playing looping effects a graph keeps on its blackboard, so a later
// task can stop them.
using LoopableVFXList = std::shared_ptr<std::vector<engine::Ref<engine::ParticleSystem>>>;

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
  // The graph proxy of a battle object: a pawn's, card's, artifact's,
  // enchantment's or land's own, a player's hero proxy; none for an object
  // without one. An id no object has logs the assertion "Can't retrieve a
  // net object that's null" and gives none.
  // The blackboard of a battle object: its graph proxy's, else the
  // playable object's; a known object that is neither asserts "Given ID is
  // neither a wayrider nor a playable object". None for an unknown id.
  static platform::graph::Blackboard* GetBlackboardForLivingId(int32_t livingId,
                                                               const ClientStateBehaviour& state);
  // Replaces the object's map with the server's, carrying the client's own
  // stat buffs ("StatBuffs" of the old map; an empty list stored there when
  // it has none) into the new one. An object without a map takes the sent
  // one unchanged.
  static void ReplaceKeepingStatBuffs(NetObject& object, std::shared_ptr<BBVariables> variables);
  // Keeps a playing looping effect: appended to the list of loopableVFX (a
  // new list when it holds none) and, with opponentBB, also to the list of
  // opponentBB's variable of the name loopableVFX is bound to (a variable of
  // that name holding anything else is replaced by a new, unprotected list).
  static void AddLoopableVFXToBlackboard(const engine::Ref<engine::ParticleSystem>& ps,
                                         platform::graph::BBParameter<LoopableVFXList>& loopableVFX,
                                         platform::graph::Blackboard* opponentBB);
  static engine::Ref<ClientProxy> ProxyOfNetObject(int32_t LivingID, const ClientStateBehaviour& state);
  // Shows an effect where the next pawn of a side will stand, opening that
  // slot ahead of the pawn's arrival. The side is the agent's player's (with
  // playForOpponent the first other player of the battle). Nothing happens
  // without an effect, while the battle scene is hidden, for a looping
  // effect or when the side's ground is full. A copy of the effect plays at
  // the new slot with the template's rotation and is destroyed once it has
  // ended; with parentToPawn the row keeps it at that slot meanwhile. `tag`
  // names the caller and is not read.
  static void PlayVFXAtNewPawnSlot(ClientProxy& agent,
                                   const engine::Ref<engine::ParticleSystem>& particleSystem,
                                   std::string_view tag, bool parentToPawn, bool playForOpponent);
};

}  // namespace Corvane
