#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/state/IPlayable.h"
#include "battle/state/NetObject.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class AgentProxy;
class ClientPlayer;
class ClientStateBehaviour;

// The scene object of a land's view as the battle state keeps it; what it
// shows goes through the hub's board presentation.
class LandBoardView final : public engine::Behaviour {
 public:
  // The card the view shows ("ID" of its blackboard).
  std::string ShownDefinition;
};

// The client's kind of land: one per player, its view made from the card's
// preview, its graph proxy from the card object, and the land's mana-refresh
// effect. Created once: a second creation with the view present only checks
// the definition; a transformation re-skins the view and gives the proxy's
// graphs new ids, keeping the definition and map. Main thread only.
class ClientLand final : public NetObject, public IPlayable {
 public:
  engine::Ref<AgentProxy> ProxyAgent;
  // The mana-refresh effect; absent when the card has none.
  engine::Ref<engine::GameObject> ManaRefreshVfx;
  engine::Ref<LandBoardView> LandBehaviour;

  void SetPlayer(const std::shared_ptr<ClientPlayer>& player) { _player = player; }
  engine::Routine CreateLand(engine::Vector3 position, engine::Quaternion rotation,
                             std::vector<std::string> graphIds);
  engine::Routine TransformLand(std::string targetLandID, std::shared_ptr<Corvane::BBVariables> targetBB,
                                std::vector<std::string> graphIds);
  // The effect named by "ManaRefreshVFX" on the view's blackboard, turned
  // half about the forward axis on the opponent's side; absent without one.
  engine::Ref<engine::GameObject> CreateManaRefreshVFX();
  // Plays the effect while the battle scene is shown.
  void ShowTurnUpgradeVFX();
  void PlayFizzleEffects();

  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  ClientPlayer* Player() const override { return _player.lock().get(); }
  int32_t LivingID() const override { return NetObject::LivingID(); }
  // The proxy's graphs of the trigger's type; ends at once without a proxy.
  using IPlayable::RunBehaviourTree;
  engine::Routine RunBehaviourTree(std::string trigger) override;
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }

 private:
  std::weak_ptr<ClientPlayer> _player;
  engine::Ref<ClientStateBehaviour> _clientState;
};

}  // namespace Corvane
