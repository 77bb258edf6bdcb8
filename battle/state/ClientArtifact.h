#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/state/ClientPlayer.h"
#include "battle/state/IHealthObject.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetArtifact.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Corvane {

class AgentProxy;
class ClientPlayer;
class ClientStateBehaviour;

// The scene object of an artifact's board view as the battle state keeps
// it: the host of the artifact's routines, with the graph proxy under it.
// What the view shows goes through the hub's board presentation.
class ArtifactBoardView final : public engine::Behaviour {
 public:
  engine::Ref<AgentProxy> Proxy;
};

// The client's kind of artifact: a permanent on its owner's board whose
// health is its durability. Unlike a pawn it has no root: the graph proxy
// sits under the board view, and both go at once when the artifact is
// removed. The artifact stays in the registry. Main thread only.
class ClientArtifact final : public NetArtifact, public IPlayable, public IHealthObject {
 public:
  // Raised when the artifact is removed, before it leaves its owner's list.
  engine::Event<ClientArtifact&> OnDestroyArtifact;
  engine::Ref<ArtifactBoardView> ArtifactBehavior;
  // The card id whose card object the artifact shows; empty before creation.
  std::string BoundCard;
  bool isFoil = false;

  // Stores the value and tells the view the change (first: the old value
  // was 0); without a view only stores it.
  void SetHealth(int32_t v) override;
  int32_t Health() const override { return NetArtifact::Health(); }
  int32_t MaxHealth() const override { return NetArtifact::MaxHealth(); }
  int32_t DamageTaken() const override { return _damageTaken; }
  void SetDamageTaken(int32_t v) override { _damageTaken = v; }

  // Card load, view, proxy, visuals, the owner's board, portrait.
  engine::Routine CreateArtifact(int32_t playerLivingID, engine::Ref<ClientStateBehaviour> state,
                                 std::shared_ptr<Corvane::BBVariables> bbVars, bool hideVisually);
  void PlayFizzleEffects();
  // Dying graphs, then RemoveArtifact.
  engine::Routine DestroyArtifact();
  // OnDestroyArtifact, off the owner's list, the view (and proxy) gone.
  void RemoveArtifact();
  // Created and not removed since.
  bool IsOnBoard() const { return static_cast<bool>(ArtifactBehavior); }
  // The view's blackboard names the artifact an Activation or a Targetable.
  bool ActivationOrTargeted() const;
  // May the local player use the artifact now, all of: the phase is Main or
  // SecondMain; the owner is the local and the active player and is not
  // choosing; it was last activated before this turn; the hub allows
  // activations; an Activation has "CanBeActivated" set, a Targetable a
  // non-empty "TargetableObjects" list; the tutorial lets it (a restricted
  // tutorial names no artifact, so none).
  bool CanBeCast() const;

  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  // The owner; a non-client owner is a programming error (std::logic_error).
  ClientPlayer* Player() const override;
  int32_t LivingID() const override { return NetArtifact::LivingID(); }
  // The view's proxy's graphs; nothing without a view.
  using IPlayable::RunBehaviourTree;
  engine::Routine RunBehaviourTree(std::string trigger) override;
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }
  engine::Ref<AgentProxy> Proxy() const;

  std::string ToString() const override;

 private:
  ClientStateBehaviour* Hub() const { return _clientState.get(); }

  engine::Ref<ClientStateBehaviour> _clientState;
  int32_t _damageTaken = 0;
};

}  // namespace Corvane
