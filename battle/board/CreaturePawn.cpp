/*
 * Turns a pawn's stat events and the player's attack and defence choices into what its object
 * shows: numbers, glow, chevrons, movement and the shockwave reaction. Initialize binds the view
 * and has to come before stat updates can arrive; the battle pawn is held weakly, so methods lock
 * it and do without it once it is gone. The pose methods go through SetGlow and ShowOrHideChevron,
 * which also places the chevron from the home and attack positions that SetHomePositon computes.
 * Effects, movement and shockwaves run as routines over several frames and therefore check their
 * objects again after waiting. OnDestroy undoes the bindings and may leave a ProxyPawn in the
 * pawn's place.
 */
#include "battle/board/CreaturePawn.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/board/Glow.h"
#include "battle/board/PawnEffectPreferences.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerDataBinder.h"
#include "battle/board/Popup.h"
#include "battle/board/ProxyPawn.h"
#include "battle/board/SpringFollow.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardDesignProperties.h"
#include "common/App.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Chevron = GameConstants::ChevronType;

// Accepts an empty reference, so callers need not check for optional chevrons or the target
// marker.
void SetShown(const engine::Ref<engine::GameObject>& chevron, bool shown) {
  if (chevron) chevron->SetActive(shown);
}

}  // namespace

// Can be called again to bind another pawn. With a null pawn the view ends up unbound: the old
// listeners are gone and no new ones are added.
void CreaturePawn::Initialize(const std::shared_ptr<ClientPawn>& pawn) {
  // Has to run before _pawn is overwritten, because Unsubscribe reaches the old pawn's events
  // through it.
  Unsubscribe();
  _pawn = pawn;
  if (!pawn) {
    Tolvar::Log::Assert(false, "Pawn is not passed in as type ClientPawn");
    return;
  }
  HealthVfx = gameObject().GetComponent<HealthPopup>();
  PowerVfx = gameObject().GetComponent<PowerPopup>();
  SpringFollow = gameObject().GetComponent<Corvane::SpringFollow>();
  if (HealthVfx) HealthVfx->TypePopup = Popup::PopupType::Pawn;
  if (PowerVfx) PowerVfx->TypePopup = Popup::PopupType::Pawn;
  _objectsToUnparentOnDeath.clear();
  // The listener captures a bare this and is registered under the same pointer, which is the key
  // Unsubscribe removes it by. Without that removal the event would call into a destroyed view.
  pawn->OnHealthVariableChange.Add(this, [this](int32_t diff, int32_t value, int32_t base, bool popups) {
    VisualizeHealthChange(diff, value, base, popups);
  });
  pawn->OnPowerVariableChange.Add(this, [this](int32_t diff, int32_t value, int32_t base, bool popups) {
    VisualizePowerChange(diff, value, base, popups);
  });
  _healthValueChangeVfx = std::make_shared<DeltaVFXChange>(HealthTextMesh, nullptr, false);
  _powerValueChangeVfx = std::make_shared<DeltaVFXChange>(PowerTextMesh, nullptr, true);
  // The events report changes only, so the starting numbers are written here.
  UpdateHealthPowerText();
}

// Without a popup component the number is rewritten directly and no change effect plays. With one,
// the text material is chosen from the event's value and base, while the number comes from the
// pawn itself.
void CreaturePawn::VisualizeHealthChange(int32_t diff, int32_t currentValue, int32_t baseMaxValue,
                                         bool showPopups) {
  auto pawn = _pawn.lock();
  if (!pawn) return;
  if (!HealthVfx) {
    UpdateHealthPowerText();
    return;
  }
  HealthVfx->ChangeValue(diff, pawn->Health(), _healthValueChangeVfx, showPopups,
                         engine::Ref<CreaturePawn>(this));
  HealthVfx->ChangeTextMaterial(currentValue, baseMaxValue, *_healthValueChangeVfx, true, pawn->MaxHealth());
}

void CreaturePawn::VisualizePowerChange(int32_t diff, int32_t currentValue, int32_t baseValue,
                                        bool showPopups) {
  auto pawn = _pawn.lock();
  if (!pawn) return;
  if (!PowerVfx) {
    UpdateHealthPowerText();
    return;
  }
  PowerVfx->ChangeValue(diff, pawn->Power(), _powerValueChangeVfx, showPopups,
                        engine::Ref<CreaturePawn>(this));
  PowerVfx->ChangeTextMaterial(currentValue, baseValue, *_powerValueChangeVfx, false, 0);
}

// ---- effects tied to the pawn ----

void CreaturePawn::SubscribeToCleanup(engine::Ref<engine::GameObject> objToCleanup, float waitTime) {
  if (!objToCleanup) return;
  // A linear search by object; a second registration keeps the first wait time.
  for (const auto& [object, wait] : _objectsToUnparentOnDeath) {
    if (object == objToCleanup) {
      Tolvar::Log::Warn("CreaturePawn", objToCleanup->name() + " is already tied to " + gameObject().name());
      return;
    }
  }
  _objectsToUnparentOnDeath.emplace_back(std::move(objToCleanup), waitTime);
}

void CreaturePawn::UnsubscribeToCleanup(const engine::Ref<engine::GameObject>& objToRemove) {
  std::erase_if(_objectsToUnparentOnDeath, [&](const auto& entry) { return entry.first == objToRemove; });
}

// Works through the effects one after another. With waits of 0.5 and 1.0 seconds, the second
// effect leaves the pawn 1.5 seconds after the start.
engine::Routine CreaturePawn::UnparentAllVFX() {
  // A copy, because other code can register or remove effects while the routine waits, which would
  // invalidate iteration over the member.
  const auto snapshot = _objectsToUnparentOnDeath;
  for (const auto& [object, wait] : snapshot) {
    if (!object) continue;
    // Taken before the wait and restored after detaching, so the effect ends up where it stood
    // when its turn began, even if the pawn has moved since.
    const engine::Vector3 at = object->transform().position();
    if (wait > 0.0f) {
      co_await engine::Seconds{wait};
      // The object may have been destroyed during the wait.
      if (!object) continue;
    }
    object->transform().SetParent(nullptr, true);
    object->transform().SetPosition(at);
  }
  _objectsToUnparentOnDeath.clear();
}

engine::Routine CreaturePawn::MoveTo(engine::Vector3 target) {
  if (!SpringFollow) {
    transform().SetPosition(target);
    co_return;
  }
  SpringFollow->MoveTo(target, Corvane::SpringFollow::Callback{});
  while (SpringFollow && !SpringFollow->IsAtDestination()) co_await engine::NextFrame{};
}

// The default amount applies when the app, its preferences or this preference entry is missing.
void CreaturePawn::DesaturatePawn(bool desaturate) {
  _desaturated = desaturate;
  float amount = 0.0f;
  if (desaturate) {
    amount = PawnEffectPreferences::kDefaultDesaturation;
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
      if (auto prefs = app->Preferences->GetPreference<PawnEffectPreferences>())
        amount = prefs->DesaturationValue;
  }
  const int32_t id = CardDesignProperties::ids().desaturationVariableShaderId;
  for (const engine::Ref<engine::Renderer>& renderer :
       gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    engine::MaterialPropertyBlock block;
    // The existing block is read first, since setting a block replaces the renderer's old one and
    // other overrides would be lost.
    renderer->GetPropertyBlock(block);
    block.SetFloat(id, amount);
    renderer->SetPropertyBlock(block);
  }
}

void CreaturePawn::Unsubscribe() {
  // If the lock fails, the pawn and its events are already gone and there is nothing to remove.
  if (auto pawn = _pawn.lock()) {
    pawn->OnHealthVariableChange.RemoveAll(this);
    pawn->OnPowerVariableChange.RemoveAll(this);
  }
}

void CreaturePawn::OnDestroy() {
  // No proxy is created while the application quits or the scene unloads, as it would be a new
  // object made in the middle of teardown.
  if (!engine::Application::isQuitting() && gameObject().scene().isLoaded()) {
    if (const std::shared_ptr<ClientPawn> pawn = _pawn.lock()) {
      engine::Ref<engine::GameObject> proxy = engine::GameObject::Create("ProxyPawn");
      proxy->transform().SetPosition(transform().position());
      // Under the pawn's root, the stand-in goes when the root goes.
      if (engine::GameObject* root = pawn->RootObject.get()) proxy->transform().SetParent(&root->transform());
      pawn->ProxyBehavior = proxy->AddComponent<ProxyPawn>();
    }
  }
  Unsubscribe();
  ClearChevrons();
  // The side views hold the point of interest in their own lists, so it is taken out of each
  // before the pawn's object goes.
  if (_currentPOI)
    for (const engine::Ref<Player>& side : engine::SceneRegistry<Player>::All(true))
      side->RemovePointOfInterest(_currentPOI);
}

namespace {
// Takes the reference by value, so the routine has its own copy after the caller returns. An empty
// or destroyed spring ends the wait.
engine::Routine UntilAtDestination(engine::Ref<SpringFollow> spring) {
  while (spring && !spring->IsAtDestination()) co_await engine::NextFrame{};
}
}  // namespace

// The result is cached. A component already on the object is used as found; one added here is also
// handed to the side views.
engine::Ref<PointOfInterest> CreaturePawn::GetPOI() {
  if (_currentPOI) return _currentPOI;
  _currentPOI = gameObject().GetComponent<PointOfInterest>();
  if (!_currentPOI) {
    _currentPOI = gameObject().AddComponent<PointOfInterest>();
    for (const engine::Ref<Player>& side : engine::SceneRegistry<Player>::All(true))
      side->AddPointOfInterest(_currentPOI);
  }
  return _currentPOI;
}

void CreaturePawn::IKWhenSpawning() {
  std::vector<PointOfInterest::LevelTask> steps;
  // Each step pairs an interest level with the routine that ends it; the last step has no such
  // routine.
  steps.emplace_back(1.1f, UntilAtDestination(SpringFollow));
  steps.emplace_back(1.0f, PointOfInterest::WaitDuration(3.0f));
  steps.emplace_back(0.1f, std::nullopt);
  GetPOI()->SetLevelTaskList(std::move(steps));
}

int32_t CreaturePawn::PlayerLivingId() const {
  auto pawn = _pawn.lock();
  const NetPlayer* owner = pawn ? pawn->Player() : nullptr;
  return owner ? owner->LivingID() : 0;
}

bool CreaturePawn::IsLocalOwner() const {
  auto pawn = _pawn.lock();
  // An owner of another player type casts to null and counts as not local.
  const auto* owner = pawn ? dynamic_cast<const ClientPlayer*>(pawn->Player()) : nullptr;
  return owner && PlayerDataBinder::IsHubLocalPlayer(*owner);
}

bool CreaturePawn::IsPendingDefender() const {
  auto pawn = _pawn.lock();
  const auto* owner = pawn ? dynamic_cast<const ClientPlayer*>(pawn->Player()) : nullptr;
  return owner && owner->PendingDefenders.contains(pawn);
}

void CreaturePawn::UpdateHealthPowerText() {
  auto pawn = _pawn.lock();
  if (!pawn) return;
  if (HealthTextMesh) HealthTextMesh->SetText(std::to_string(pawn->Health()));
  if (PowerTextMesh) PowerTextMesh->SetText(std::to_string(pawn->Power()));
}

// ---- poses ----

void CreaturePawn::SetGlow(GlowState state) {
  // Recorded before the driver check, so Glow() answers correctly on a pawn without a driver.
  _glow = state;
  if (GlowDriver)
    GlowDriver->SetGlowState(state == GlowState::Usable ? Corvane::Glow::GlowState::Usable
                                                        : Corvane::Glow::GlowState::None);
}

// The slide is enabled even for a pawn already selected; only the visual part is skipped for it.
void CreaturePawn::PrepareAttack() {
  _attackSlide = true;
  VisuallyPrepareAttack();
}

void CreaturePawn::VisuallyPrepareAttack() {
  if (SelectedToAttack) return;
  SetGlow(GlowState::Usable);
  ShowOrHideChevron(Chevron::HomePositionActivate);
}

void CreaturePawn::DisableAttackSlide() {
  _attackSlide = false;
  ShowOrHideChevron(Chevron::HomePositionDeactivate);
  if (!SelectedToAttack) SetGlow(GlowState::Off);
}

// Raises the look-at interest to 1.0 for 2 seconds, then drops it to 0.1. Entering the pawn in the
// owner's attackers is left to ToggleAttack.
void CreaturePawn::SetToAttack() {
  ShowOrHideChevron(Chevron::AttackPositionActivate);
  if (FrameElementsAnimator) FrameElementsAnimator->SetTrigger("Excited");
  SelectedToAttack = true;
  std::vector<PointOfInterest::LevelTask> steps;
  steps.emplace_back(1.0f, PointOfInterest::WaitDuration(2.0f));
  steps.emplace_back(0.1f, std::nullopt);
  GetPOI()->SetLevelTaskList(std::move(steps));
}

// Keeps the owner's AttackingPawns in step with the selection. Passing the current state again is
// harmless to that set, since inserting a present entry or erasing an absent one changes nothing.
void CreaturePawn::ToggleAttack(std::optional<bool> setAttack) {
  SelectedToAttack = setAttack.value_or(!SelectedToAttack);
  auto pawn = _pawn.lock();
  NetPlayer* owner = pawn ? pawn->Player() : nullptr;
  if (SelectedToAttack) {
    SetGlow(GlowState::Off);
    ShowOrHideChevron(Chevron::AttackPositionActivate);
    ShowOrHideChevron(Chevron::HomePositionDeactivate);
    if (owner) owner->AttackingPawns.insert(pawn);
    return;
  }
  if (owner) owner->AttackingPawns.erase(pawn);
  // Comes after the erase: a dying pawn still leaves the attackers but does not return to the
  // ready pose.
  if (IsPawnDying) return;
  SetGlow(GlowState::Usable);
  ShowOrHideChevron(Chevron::AttackPositionDeactivate);
  ShowOrHideChevron(Chevron::HomePositionActivate);
}

void CreaturePawn::ResetPawn() {
  SelectedToAttack = false;
  DisableAttackingEffects();
}

void CreaturePawn::ActivateTarget() { SetShown(TargetMarker, true); }
void CreaturePawn::DeactivateTarget() { SetShown(TargetMarker, false); }
bool CreaturePawn::TargetActive() const { return TargetMarker && TargetMarker->activeSelf(); }

// Leaves SelectedToAttack as it is; ResetPawn clears that flag first and then calls this.
void CreaturePawn::DisableAttackingEffects() {
  SetGlow(GlowState::Off);
  ShowOrHideChevron(Chevron::AttackPositionDeactivate);
  DeactivateTarget();
  _defendDrag = false;
  _attackSlide = false;
  ShowOrHideChevron(Chevron::HomePositionDeactivate);
}

// A pawn already pending as defender keeps its old lists and pose. With no target to block, the
// new lists are stored but the pose stays unchanged.
void CreaturePawn::PrepareDefend(std::vector<int32_t> invalidDefendablePawns,
                                 std::vector<int32_t> attackingPawns) {
  if (IsPendingDefender()) return;
  UndefendablePawnIDs = std::move(invalidDefendablePawns);
  AttackingPawns = std::move(attackingPawns);
  // The search is tested for being set before the call, because calling an empty std::function
  // throws.
  if (!PossibleDefenceTargets || PossibleDefenceTargets() < 1) return;
  SetGlow(GlowState::Usable);
  _defendDrag = true;
  _attackSlide = false;
  ShowOrHideChevron(Chevron::HomePositionDeactivate);
}

// Sets glow and drag together, on or off, from the current targets. With hardDisable the search is
// not run at all.
void CreaturePawn::UpdateDefenseGlow(bool hardDisable) {
  const bool targets = !hardDisable && PossibleDefenceTargets && PossibleDefenceTargets() >= 1;
  const bool on = targets && !IsPendingDefender();
  SetGlow(on ? GlowState::Usable : GlowState::Off);
  _defendDrag = on;
}

// ---- chevrons ----

void CreaturePawn::ShowOrHideChevron(Chevron type) {
  const auto show = [this](const engine::Ref<engine::GameObject>& chevron) {
    if (!chevron) return;
    // The chevron becomes a sibling of the pawn, so it stays at its slot while the pawn itself
    // slides or is dragged.
    chevron->transform().SetParent(transform().parent(), true);
    chevron->transform().SetLocalScale(transform().localScale());
    chevron->transform().SetRotation(engine::Quaternion::identity());
  };
  switch (type) {
    case Chevron::HomePositionActivate:
      show(_homeChevron);
      SetShown(_homeChevron, true);
      break;
    case Chevron::HomePositionDeactivate:
      SetShown(_homeChevron, false);
      break;
    case Chevron::AttackPositionActivate:
      show(_attackChevron);
      // Turned after show has reset the rotation, so repeated activations end at 180 degrees
      // instead of adding up.
      if (_attackChevron && !IsLocalOwner())
        _attackChevron->transform().Rotate(engine::Vector3::forward(), 180.0f);
      SetShown(_attackChevron, true);
      break;
    case Chevron::AttackPositionDeactivate:
      SetShown(_attackChevron, false);
      break;
  }
  // Runs last because placement skips inactive chevrons; a chevron must be shown before it can be
  // positioned.
  UpdateAttackChevron(type);
}

void CreaturePawn::UpdateAttackChevron(Chevron type) {
  const PawnLayoutTweaker& tuning = PawnLayoutTweaker::InstanceOrDefaults();
  if (type == Chevron::HomePositionActivate || type == Chevron::HomePositionDeactivate) {
    if (_homeChevron && _homeChevron->activeSelf()) {
      const engine::Vector3 o = tuning.HomeChevronOffset;
      _homeChevron->transform().SetPosition({_home.x, _home.y + o.y, _home.z + o.z});
    }
    return;
  }
  if (_attackChevron && _attackChevron->activeSelf()) {
    const engine::Vector3 o = tuning.AttackChevronOffset;
    // Mirrors the depth offset for the other side: with _attack.z = 3 and an offset of 0.5, the
    // chevron stands at 3.5 for the local player and at 2.5 otherwise.
    const float s = IsLocalOwner() ? 1.0f : -1.0f;
    _attackChevron->transform().SetPosition({_attack.x, _attack.y + o.y, _attack.z + s * o.z});
  }
}

void CreaturePawn::ClearChevrons() {
  SetShown(_attackChevron, false);
  SetShown(_homeChevron, false);
}

void CreaturePawn::ToggleChevrons(bool activate) {
  SetShown(_homeChevron, activate);
  SetShown(_attackChevron, activate);
}

void CreaturePawn::SnapBack() {
  const engine::Vector3 slot = SelectedToAttack && IsLocalOwner() ? _attack : _home;
  if (SpringFollow)
    SpringFollow->MoveTo(slot, nullptr);
  else
    transform().SetPosition(slot);
}

// Converts the row position to world space once; a later move of the row does not update the
// stored positions. With a step of 1.5, a local home at z = -2 gives an attack position at z =
// -0.5, and an opposing home at z = 2 gives z = 0.5.
void CreaturePawn::SetHomePositon(engine::Vector3 homePos) {
  const engine::Transform* parent = transform().parent();
  _home = parent ? parent->TransformPoint(homePos) : homePos;
  // The attack position stands the tuning's step in front of home, towards
  // the other side.
  const float s = IsLocalOwner() ? 1.0f : -1.0f;
  _attack = _home + engine::Vector3{0.0f, PawnLayoutTweaker::InstanceOrDefaults().AttackYOffset,
                                    s * PawnLayoutTweaker::InstanceOrDefaults().AttackVerticalOffset};
  // The types here only select which chevron to place; neither call shows a hidden one.
  UpdateAttackChevron(Chevron::HomePositionActivate);
  UpdateAttackChevron(Chevron::AttackPositionActivate);
}

// ---- shockwave ----

float CreaturePawn::ShockwaveDelay(float distance, float maxDistance, float minDistance,
                                   int32_t pawnCount) const {
  const float span = maxDistance - minDistance;
  // When all distances are equal the span is zero, and t becomes 0 instead of a division by zero.
  const float t =
      std::fabs(span) < std::numeric_limits<float>::min() ? 0.0f : (distance - minDistance) / span;
  // Fewer pawns compress the delays. With 3 pawns, distances from 1 to 5 and this pawn at 3, t is
  // 0.5 and the curve is read at 3 / 9 * 0.5 = 0.167; the default linear curve and 0.5 seconds
  // total give about 0.083 seconds.
  return ShockwaveTotalTime * AccelerationCurve.Evaluate(static_cast<float>(pawnCount) / 9.0f * t);
}

int32_t CreaturePawn::ShockwaveAxis(float component) {
  if (!std::isfinite(component)) return -1;
  // Clamped because converting a float outside the int32_t range is undefined behaviour.
  const float clamped = std::fmax(std::fmin(component, 1e9f), -1e9f);
  const auto axis = static_cast<int32_t>(std::trunc(clamped));
  // Truncation goes towards zero: 2.7 gives 2 and -1.5 gives -1, while 0.6 truncates to 0 and so
  // becomes -1.
  return axis == 0 ? -1 : axis;
}

void CreaturePawn::TriggerShockWave(float distance, engine::Vector3 angleBetween, float maxDistance,
                                    float minDistance, int32_t pawnCount) {
  StartCoroutine(
      PerformShockwave(ShockwaveDelay(distance, maxDistance, minDistance, pawnCount), angleBetween));
}

engine::Routine CreaturePawn::PerformShockwave(float time, engine::Vector3 angleBetween) {
  if (time > 0.0f) co_await engine::Seconds{time};
  // Checked after the wait, since the animator may have gone in the meantime.
  if (!FrameElementsAnimator) co_return;
  // Both axes are set before the trigger, so the reaction starts with this wave's direction and
  // not the previous one's.
  FrameElementsAnimator->SetInteger("ShockVertlAxis", ShockwaveAxis(angleBetween.z));
  FrameElementsAnimator->SetInteger("ShockHorzAxis", ShockwaveAxis(angleBetween.x));
  FrameElementsAnimator->SetTrigger("ShockwaveTrigger");
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CreaturePawn, engine::Behaviour);
