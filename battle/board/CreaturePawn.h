#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class MeshText;
}  // namespace engine

namespace Corvane {

class ClientPawn;
class Glow;

// The view of one creature pawn on its row: its attack and defence poses
// (the attack slide and defence drag switches, the glow, the home and attack
// chevrons, the attacker selection), its health and power numbers and its
// shockwave reaction. Game state stays with the battle object; the pose
// table:
//   idle (ResetPawn): slide off, drag off, glow off, chevrons hidden
//   ready (PrepareAttack): slide on, glow usable, home chevron shown
//   selected (ToggleAttack true, SetToAttack): glow off, home chevron
//     hidden, attack chevron shown
//   deselected (ToggleAttack false, not dying): glow usable, home chevron
//     shown, attack chevron hidden
//   blocker (PrepareDefend with targets): slide off, drag on, glow usable,
//     home chevron hidden
// Main thread only.
class CreaturePawn : public engine::Behaviour {
 public:
  enum class GlowState { Off, Usable };

  engine::Ref<engine::MeshText> PowerTextMesh, HealthTextMesh;
  engine::Ref<engine::Animator> FrameElementsAnimator;
  // The glow driver the poses switch; the pose is kept without one.
  engine::Ref<Corvane::Glow> GlowDriver;
  engine::Ref<engine::GameObject> _homeChevron, _attackChevron;
  // The defence drag's target search: how many attackers the pawn may block
  // now; none: no target.
  std::function<int32_t()> PossibleDefenceTargets;
  // The shockwave's tuning: the reaction delay spread over the pawns.
  float ShockwaveTotalTime = 0.5f;
  engine::AnimationCurve AccelerationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  bool SelectedToAttack = false;
  bool IsPawnDying = false;
  std::vector<int32_t> UndefendablePawnIDs, AttackingPawns;

  // Binds the view to the pawn: its numbers follow the pawn's stat events.
  void Initialize(const std::shared_ptr<ClientPawn>& pawn);
  std::shared_ptr<ClientPawn> Pawn() const { return _pawn.lock(); }
  // The owner's living id; 0 without one.
  int32_t PlayerLivingId() const;
  void UpdateHealthPowerText();

  // ---- poses ----
  void PrepareAttack();
  void VisuallyPrepareAttack();
  void GetExcitedToAttack() { _attackSlide = true; }
  void DisableAttackSlide();
  void SetToAttack();
  // No value: flips the selection.
  void ToggleAttack(std::optional<bool> setAttack = std::nullopt);
  void ResetPawn();
  void DisableAttackingEffects();
  void PrepareDefend(std::vector<int32_t> invalidDefendablePawns, std::vector<int32_t> attackingPawns);
  void UpdateDefenseGlow(bool hardDisable);
  GlowState Glow() const { return _glow; }
  void GlowOff() { SetGlow(GlowState::Off); }
  bool AttackSlideEnabled() const { return _attackSlide; }
  bool DefendDragEnabled() const { return _defendDrag; }

  // ---- chevrons ----
  void ShowOrHideChevron(GameConstants::ChevronType type);
  void UpdateAttackChevron(GameConstants::ChevronType type);
  void ClearChevrons();
  void ToggleChevrons(bool activate);
  // homePos in the row's space; the attack position stands in front of it.
  void SetHomePositon(engine::Vector3 homePos);
  engine::Vector3 HomePosition() const { return _home; }
  engine::Vector3 AttackPosition() const { return _attack; }

  // ---- shockwave ----
  // Seconds before the pawn reacts: the nearest pawn (distance = min) first.
  float ShockwaveDelay(float distance, float maxDistance, float minDistance, int32_t pawnCount) const;
  // An offset's axis as the animator takes it: truncated, 0 becomes -1.
  static int32_t ShockwaveAxis(float component);
  void TriggerShockWave(float distance, engine::Vector3 angleBetween, float maxDistance, float minDistance,
                        int32_t pawnCount);

 protected:
  void OnDestroy() override;

 private:
  void SetGlow(GlowState state);
  bool IsLocalOwner() const;
  bool IsPendingDefender() const;
  engine::Routine PerformShockwave(float time, engine::Vector3 angleBetween);
  void Unsubscribe();

  std::weak_ptr<ClientPawn> _pawn;
  engine::EventToken _healthToken, _powerToken;
  GlowState _glow = GlowState::Off;
  bool _attackSlide = false, _defendDrag = false;
  engine::Vector3 _home{}, _attack{};
};

}  // namespace Corvane
