/*
 * Builds a land's scene side, re-skins it on a transformation and runs its graphs, with board work
 * going through the hub's presentation. CreateLand comes first: it makes the view, the graph proxy
 * and the mana-refresh effect, and the other methods skip the parts whose object is absent. Both
 * routines that load a preview hold the land alive while they wait and look at the hub again
 * afterwards.
 */
#include "battle/state/ClientLand.h"

#include <typeindex>

#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/ComponentOps.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

engine::Routine ClientLand::CreateLand(engine::Vector3 position, engine::Quaternion rotation,
                                       std::vector<std::string> graphIds) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  if (LandBehaviour) {
    Tolvar::Log::Assert(LandBehaviour->ShownDefinition == Definition(),
                        "Tried to populate an Land a second time.");
    co_return;
  }
  engine::Ref<ClientStateBehaviour> state = _clientState;
  // A missing hub is an error only here at the start; a hub lost while the assets load ends the
  // routine quietly below.
  if (!state) throw std::logic_error("A land is created without a battle hub");
  IBattleBoardView& board = state->Presentation().Board();
  engine::Routine card = board.LoadCardObject(Definition());
  co_await card;
  engine::Routine preview =
      board.LoadLandPreview(Definition(), BoardObjectSupport::VariantIdOf(BBVariables.get()));
  co_await preview;
  // Another CreateLand can finish during the two waits. Checking the view again keeps the later
  // one from building a second view and proxy over the first.
  if (!state || LandBehaviour) co_return;
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("Land " + std::to_string(LivingID()));
  view->transform().SetPositionAndRotation(position, rotation);
  LandBehaviour = view->AddComponent<LandBoardView>();
  LandBehaviour->ShownDefinition = Definition();
  ProxyAgent = board.CreateLandProxy(Definition(), view->transform());
  if (ProxyAgent) {
    ProxyAgent->Initialize(std::dynamic_pointer_cast<IPlayable>(keep));
    ProxyAgent->AssignGraphIds(graphIds);
  }
  board.InitializeLandView(LivingID(), Definition());
  // Comes last because the effect's name is read from the proxy's blackboard and the effect is
  // parented to the view; before either exists the result would be empty.
  ManaRefreshVfx = CreateManaRefreshVFX();
}

engine::Ref<engine::GameObject> ClientLand::CreateManaRefreshVFX() {
  engine::Ref<platform::graph::Blackboard> bb = Blackboard();
  if (!bb || !LandBehaviour) return {};
  const std::string* effect = bb->GetValue<std::string>("ManaRefreshVFX");
  if (!effect || effect->empty()) return {};
  engine::Ref<engine::GameObject> vfx = engine::GameObject::Create(*effect);
  vfx->transform().SetParent(&LandBehaviour->transform(), false);
  ClientStateBehaviour* hub = _clientState.get();
  const bool local = hub && hub->LocalPlayer() && hub->LocalPlayer().get() == Player();
  if (!local) vfx->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
  vfx->SetActive(false);
  return vfx;
}

void ClientLand::ShowTurnUpgradeVFX() {
  ClientStateBehaviour* hub = _clientState.get();
  if (!hub || !ManaRefreshVfx || !hub->Presentation().Board().BattleSceneVisible()) return;
  // The rotation set at creation records the side: identity for the local player's land, the half
  // turn otherwise, so the owner is not looked up again.
  const bool flipped = ManaRefreshVfx->transform().localRotation() != engine::Quaternion::identity();
  hub->Presentation().Board().PlayManaRefresh(LivingID(), flipped);
}

void ClientLand::PlayFizzleEffects() {
  if (ClientStateBehaviour* hub = _clientState.get(); hub && LandBehaviour)
    hub->Presentation().Board().PlayFizzle("Card", LivingID());
}

engine::Routine ClientLand::TransformLand(std::string targetLandID,
                                          std::shared_ptr<Corvane::BBVariables> targetBB,
                                          std::vector<std::string> graphIds) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  engine::Ref<ClientStateBehaviour> state = _clientState;
  if (!state) co_return;
  engine::Routine preview = state->Presentation().Board().LoadLandPreview(
      targetLandID, BoardObjectSupport::VariantIdOf(targetBB.get()));
  co_await preview;
  if (!state) co_return;
  // Nothing changes until the preview has loaded, so the graph ids, the shown card and the view
  // switch with no wait between them.
  if (ProxyAgent) ProxyAgent->AssignGraphIds(graphIds);
  if (LandBehaviour) LandBehaviour->ShownDefinition = targetLandID;
  state->Presentation().Board().InitializeLandView(LivingID(), targetLandID);
}

engine::Routine ClientLand::RunBehaviourTree(std::string trigger) {
  if (!ProxyAgent) return {};
  return ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(ProxyAgent.get()),
                                      ClientProxy::GraphTypeOf(trigger));
}

engine::Routine ClientLand::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  if (!ProxyAgent) return {};
  // Looks the type up in the registry, where the string form asks ClientProxy for the type of a
  // name; both end in the same call.
  return ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(ProxyAgent.get()),
                                      engine::TypeRegistry::find(std::type_index(triggerType)));
}

engine::Ref<platform::graph::Blackboard> ClientLand::Blackboard() const {
  return engine::Ref<platform::graph::Blackboard>(ProxyAgent ? ProxyAgent->Blackboard() : nullptr);
}

}  // namespace Corvane
