/*
 * Moves variables into graph blackboards and finds the proxy or blackboard that belongs to a
 * battle object. Lookups by id go through the client's net state and then ProxyOf, which picks the
 * proxy by the object's dynamic type. Both ways of filling a blackboard write through
 * ExtensionBlackboard::SetVariableValue, after clearing the keywords where needed.
 */
#include "battle/graphs/ActionUtilities.h"

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/graphs/ExtensionBlackboard.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/StatBuffExtensions.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

void ActionUtilities::SetBlackboardVal(platform::graph::Blackboard& blackboard,
                                       const std::shared_ptr<BBVariables>& bbVariables) {
  if (!bbVariables) return;
  // The removal must come before the loop, which would otherwise write the map's keywords onto the
  // old variable. A map without keywords leaves the blackboard's own in place.
  if (bbVariables->ContainsKey(SharedConstants::KeyWordsKey))
    blackboard.RemoveVariable(SharedConstants::KeyWordsKey);
  for (const auto& [name, value] : bbVariables->VariablesMap) {
    std::any scratch;
    ExtensionBlackboard::SetVariableValue(blackboard, name, value.AsAny(scratch));
  }
}

void ActionUtilities::CopyBlackboardVal(platform::graph::Blackboard& copyTo,
                                        const platform::graph::Blackboard& copyFrom) {
  // Unlike in SetBlackboardVal this does not depend on the source: if copyFrom has no keywords,
  // copyTo ends up without them too.
  copyTo.RemoveVariable(SharedConstants::KeyWordsKey);
  // A copy of the list: writing may add variables to copyTo, which may be
  // copyFrom itself.
  const auto variables = copyFrom.variables();
  for (const auto& v : variables) ExtensionBlackboard::SetVariableValue(copyTo, v->name(), v->value());
}

namespace {

// The graph proxy a kind of battle object carries; none for the kinds
// without one.
engine::Ref<ClientProxy> ProxyOf(NetObject& object) {
  // The first cast that succeeds decides, even when that object's proxy is still empty; the caller
  // then gets an empty reference.
  if (auto* pawn = dynamic_cast<ClientPawn*>(&object)) return pawn->ProxyObject;
  if (auto* card = dynamic_cast<ClientCard*>(&object)) return card->ProxyObject;
  if (auto* artifact = dynamic_cast<ClientArtifact*>(&object))
    return engine::Ref<ClientProxy>(artifact->Proxy().get());
  if (auto* enchantment = dynamic_cast<ClientEnchantment*>(&object))
    return engine::Ref<ClientProxy>(enchantment->ProxyAgent().get());
  if (auto* land = dynamic_cast<ClientLand*>(&object))
    return engine::Ref<ClientProxy>(land->ProxyAgent.get());
  if (auto* player = dynamic_cast<ClientPlayer*>(&object))
    return engine::Ref<ClientProxy>(player->ProxyAgent.get());
  return {};
}

}  // namespace

platform::graph::Blackboard* ActionUtilities::GetBlackboardForLivingId(int32_t livingId,
                                                                       const ClientStateBehaviour& state) {
  std::shared_ptr<NetObject> found = state.NetState().FindNetObject(livingId);
  if (!found) return nullptr;
  // An empty proxy is not the end of the search: the object may still be playable and bring its
  // own blackboard. The raw pointer returned does not keep its owner alive, so callers should not
  // store it.
  if (engine::Ref<ClientProxy> proxy = ProxyOf(*found)) return proxy->Blackboard();
  auto* playable = dynamic_cast<IPlayable*>(found.get());
  // A pawn or card that has no proxy and is not playable passes this check and yields null without
  // a message.
  Tolvar::Log::Assert(
      playable != nullptr || dynamic_cast<ClientPawn*>(found.get()) || dynamic_cast<ClientCard*>(found.get()),
      "Given ID is neither a wayrider nor a playable object");
  return playable ? playable->Blackboard().get() : nullptr;
}

void ActionUtilities::ReplaceKeepingStatBuffs(NetObject& object, std::shared_ptr<BBVariables> variables) {
  // With a null `variables` there is nowhere to carry the buffs, and the object is left without a
  // map.
  if (object.BBVariables && variables) {
    BuffListRef<StatBuff> kept = StatBuffExtensions::GetStatBuffs(*object.BBVariables);
    // This writes into the passed map itself, so other holders of the same pointer see the carried
    // buffs as well. It has to happen before the assignment below, which lets go of the old map.
    variables->SetValue(SharedConstants::StatBuffs, kept);
  }
  object.BBVariables = std::move(variables);
}

engine::Ref<ClientProxy> ActionUtilities::ProxyOfNetObject(int32_t LivingID,
                                                           const ClientStateBehaviour& state) {
  std::shared_ptr<NetObject> found = state.NetState().FindNetObject(LivingID);
  if (!found) {
    Tolvar::Log::Assert(false, "Can't retrieve a net object that's null");
    return {};
  }
  return ProxyOf(*found);
}

}  // namespace Corvane
