#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class MeshText;
}  // namespace engine

namespace Corvane {

class ClientPawn;
class Glow;
class HealthPopup;
class PointOfInterest;
class PowerPopup;
class SpringFollow;
struct DeltaVFXChange;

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
  // The portrait the card's pawn material shows on; the renderers the pawn's
  // colour and finish are drawn on. Each may be absent.
  engine::Ref<engine::MeshRenderer> PortraitRenderer;
  std::vector<engine::Ref<engine::MeshRenderer>> ColorRenderers;
  // The glow driver the poses switch; the pose is kept without one.
  engine::Ref<Corvane::Glow> GlowDriver;
  engine::Ref<engine::GameObject> _homeChevron, _attackChevron;
  // Shown while the pawn is a drag's marked target; may be absent.
  engine::Ref<engine::GameObject> TargetMarker;
  // The defence drag's target search: how many attackers the pawn may block
  // now; none: no target.
  std::function<int32_t()> PossibleDefenceTargets;
  // The shockwave's tuning: the reaction delay spread over the pawns.
  float ShockwaveTotalTime = 0.5f;
  engine::AnimationCurve AccelerationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  bool SelectedToAttack = false;
  bool IsPawnDying = false;
  std::vector<int32_t> UndefendablePawnIDs, AttackingPawns;

  // The stat popups and the spring mover of the pawn's object, found by
  // Initialize; each may be absent.
  engine::Ref<HealthPopup> HealthVfx;
  engine::Ref<PowerPopup> PowerVfx;
  engine::Ref<Corvane::SpringFollow> SpringFollow;

  // Binds the view to the pawn: its numbers follow the pawn's stat events,
  // through the popups when the pawn's object has them.
  void Initialize(const std::shared_ptr<ClientPawn>& pawn);
  // Stat listeners: the popup shows the pawn's value at the call.
  void VisualizeHealthChange(int32_t diff, int32_t currentValue, int32_t baseMaxValue, bool showPopups);
  void VisualizePowerChange(int32_t diff, int32_t currentValue, int32_t baseValue, bool showPopups);

  // ---- effects tied to the pawn ----
  // Registers an effect object parented to the pawn, detached after
  // waitTime seconds when the pawn dies; an object is registered once (a
  // second registration is refused with a warning).
  void SubscribeToCleanup(engine::Ref<engine::GameObject> objToCleanup, float waitTime);
  void UnsubscribeToCleanup(const engine::Ref<engine::GameObject>& objToRemove);
  size_t CleanupCount() const { return _objectsToUnparentOnDeath.size(); }
  // The death hand-over: each registered object still there, in order of
  // registration and after its wait (the waits add up), leaves the pawn
  // keeping its world placement; then the list is emptied.
  engine::Routine UnparentAllVFX();
  // Springs the pawn to the world position; ends in the first frame it is
  // there. Without a spring mover the pawn is put there at once.
  engine::Routine MoveTo(engine::Vector3 target);
  // Springs the pawn back to its slot: the attack position for the local
  // player's pawn selected to attack, else home.
  void SnapBack();
  // The heroes' look-at target on the pawn, made and registered with every
  // side view on first need.
  engine::Ref<PointOfInterest> GetPOI();
  // While the pawn lands: high interest until its spring is there, then
  // 1.0 for 3 seconds, then 0.1.
  void IKWhenSpawning();

  // Sets "_sat_color" on the pawn's renderers: the preferences'
  // desaturation amount when on, 0 when off.
  void DesaturatePawn(bool desaturate);
  bool Desaturated() const { return _desaturated; }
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

  // The target marker (nothing without one).
  void ActivateTarget();
  void DeactivateTarget();
  bool TargetActive() const;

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
  std::shared_ptr<DeltaVFXChange> _healthValueChangeVfx, _powerValueChangeVfx;
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> _objectsToUnparentOnDeath;
  bool _desaturated = false;
  engine::Ref<PointOfInterest> _currentPOI;
  GlowState _glow = GlowState::Off;
  bool _attackSlide = false, _defendDrag = false;
  engine::Vector3 _home{}, _attack{};
};

}  // namespace Corvane
