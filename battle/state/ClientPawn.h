#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/protocol/StatBuff.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IHealthObject.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetPawn.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
struct TypeInfo;
}

namespace Corvane {

class AgentProxy;
class ClientCard;
class ClientStateBehaviour;
class ClientPlayer;
class NetGameState;

// The scene object of a pawn's board view as the battle state keeps it: the
// host of the pawn's routines (they stop when the view goes) and the flags
// the pawn reads back. What the view shows goes through the hub's board
// presentation, which names the pawn by living id.
class PawnBoardView final : public engine::Behaviour {
 public:
  // The view is toggled to attack.
  bool SelectedToAttack = false;
  // The pawn's death is being played.
  bool IsPawnDying = false;
};

// The client's kind of pawn: a creature on its owner's board, bound to its
// scene side. RootObject parents the board view (PawnBehavior) and the graph
// proxy (ProxyObject); BoundCard names the card object whose portrait and
// sound banks the view shows.
//
// Stat displays are deferred to the end of the frame and measured against
// the value last shown, so several writes of one stat in a frame reach the
// view as one change with the net delta and the popups flag of the first
// write. The first display of each stat always raises its event (delta from
// the canon value, even 0).
//
// Destruction: the view goes when the pawn leaves the board; the root (and
// with it the proxy) only at the next FinishedProcessing report of the
// server, so graphs still running in the handler that retired the pawn find
// it. The pawn stays in the registry. Main thread only; every routine runs on
// the board view.
class ClientPawn final : public NetPawn, public IPlayable, public IHealthObject {
 public:
  static constexpr std::string_view _spawnScaleAnimationParam = "SpawnSpeedMultipler";
  // 2π as a single-precision constant.
  static constexpr float TwoPi = 6.2831855f;

  // (pawn, updatePositions): the pawn left its owner's lists.
  engine::Event<ClientPawn&, bool> OnDestroyPawn;
  // (delta, health, baseMaxHealth, showPopups)
  engine::Event<int32_t, int32_t, int32_t, bool> OnHealthVariableChange;
  // (delta, power, basePower, showPopups)
  engine::Event<int32_t, int32_t, int32_t, bool> OnPowerVariableChange;

  engine::Ref<PawnBoardView> PawnBehavior;
  // The stand-in the board view left at its last place when it went; none
  // before that or when the view went while the application quit.
  engine::Ref<engine::Behaviour> ProxyBehavior;
  // The card id whose card object the pawn shows; empty before creation.
  std::string BoundCard;
  engine::Ref<engine::GameObject> RootObject;
  engine::Ref<AgentProxy> ProxyObject;

  // ---- stats ----
  void SetCanonHealth(int32_t v) override;
  void SetHealth(int32_t v) override;
  void SetCanonPower(int32_t v) override;
  int32_t Health() const override { return NetPawn::Health(); }
  int32_t MaxHealth() const override { return NetPawn::MaxHealth(); }
  int32_t DamageTaken() const override { return _damageTaken; }
  void SetDamageTaken(int32_t v) override { _damageTaken = v; }
  // Stores the map and refreshes both displays; writes no blackboard.
  void SetBBVariables(std::shared_ptr<Corvane::BBVariables> map);
  // "StatBuffs" of the map, then both displays.
  void SetStatBuffs(const std::vector<StatBuff>& statBuffs);
  void UpdateHealthVisually(bool showPopups);
  void UpdatePowerVisually(bool showPopups);

  // ---- creation ----
  // Builds the scene side: spawn point, root, card load, view, proxy,
  // details, then the pawn joins its owner's board at FieldIndex. card: the
  // card it was played from, or null. Running it again replaces the root and
  // the proxy.
  engine::Routine CreatePawn(int32_t playerLivingID, engine::Ref<ClientStateBehaviour> state,
                             std::shared_ptr<ClientCard> card, bool isPerformingUndead);
  engine::Routine SetPawnDetails(bool playSpawnAnimation);

  // ---- transformation, attack, ownership ----
  engine::Routine TransformPawn(std::shared_ptr<Corvane::BBVariables> bbVariables, std::string definition,
                                int32_t health, int32_t power);
  void UpdateStatsForTransformation(int32_t power, int32_t health, int32_t maxHealth,
                                    std::shared_ptr<Corvane::BBVariables> bbVariables);
  void HandleAttackToggle(bool isAttacking, bool UpdateForOwner, bool forceAttackPosition);
  engine::Routine MoveToAttackPosition(bool isAttacking, bool forceAttackPosition);
  // Off the old owner's lists, then OnDestroyPawn(pawn, true).
  void OnSwitchOwnership(const NetGameState& state);
  void PlayFizzleEffects();

  // ---- death and removal ----
  engine::Routine DestroyPawnRoutine(bool updatePositions);
  engine::Routine RemovePawn(bool updatePositions);
  void UpdateZones(bool updatePositions);
  void DestroyViewObject();
  // Subscribed to the next FinishedProcessing report by the removal.
  void DestroyRoot();
  // The root destruction waits for the next report.
  bool RootDestructionPending() const { return static_cast<bool>(_destroyRootToken); }
  // Built by CreatePawn and not removed since: a record made for a dead
  // pawn, or a pawn already taken off the board, is not on the board.
  bool IsOnBoard() const { return static_cast<bool>(RootObject) && !_removed; }

  // ---- IPlayable ----
  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  // The owner; a non-client owner is a programming error (std::logic_error).
  ClientPlayer* Player() const override;
  int32_t LivingID() const override { return NetPawn::LivingID(); }
  // The proxy's graphs of the trigger's type; a client default trigger
  // without a graph owner of its type gets one first.
  using IPlayable::RunBehaviourTree;
  engine::Routine RunBehaviourTree(std::string trigger) override;
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  bool ContainsBehaviourTree(const std::type_info& triggerType) const;
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  // Absent: the board's views are not viewables yet.
  engine::Ref<IViewable> Viewable() const override { return {}; }

  std::string ToString() const override;

 private:
  engine::Routine HealthUpdateRoutine(bool showPopups);
  engine::Routine PowerUpdateRoutine(bool showPopups);
  engine::Routine AddDefaultsAndRunGraph(const engine::TypeInfo* type, bool typed, std::string trigger);
  engine::Routine UnparentAllVFX();
  ClientStateBehaviour* Hub() const { return _clientState.get(); }

  engine::Ref<ClientStateBehaviour> _clientState;
  bool _healthSet = false;
  bool _powerSet = false;
  engine::RoutineHandle _attackMovementRoutine;
  int32_t _damageTaken = 0;
  int32_t _lastHealthShown = -1;
  int32_t _lastPowerShown = -1;
  bool _removed = false;
  engine::EventToken _destroyRootToken;
};

}  // namespace Corvane
