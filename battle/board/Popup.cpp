/*
 * Shows a changed stat: it rewrites the number, plays a particle effect and floats a short "+2" or
 * "-3" that fades out. ChangeValue drives it all and keeps the running popup and its coroutine in
 * the caller's DeltaVFXChange, so each stat has at most one popup at a time. A new change first
 * clears the old popup through CleanupLastVfx, which the fade also calls when it ends. Templates,
 * offsets and times come from the active PopupPreferences, shared by all popups.
 */
#include "battle/board/Popup.h"

#include <string>
#include <utility>

#include "battle/board/CreaturePawn.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "cards/view/CardDesignProperties.h"
#include "common/Format.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

namespace {
// Returns the slot itself, so SetActive can replace what it holds. It starts with default
// preferences, and a null is swapped for defaults, so Active can always dereference it.
std::shared_ptr<const PopupPreferences>& ActivePrefs() {
  static std::shared_ptr<const PopupPreferences> prefs = std::make_shared<PopupPreferences>();
  return prefs;
}

bool Has(SharedConstants::PlayerType set, SharedConstants::PlayerType flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}
}  // namespace

const PopupPreferences& PopupPreferences::Active() { return *ActivePrefs(); }
void PopupPreferences::SetActive(std::shared_ptr<const PopupPreferences> prefs) {
  ActivePrefs() = prefs ? std::move(prefs) : std::make_shared<PopupPreferences>();
}

DeltaVFXChange::DeltaVFXChange(engine::Ref<engine::MeshText> text, engine::Ref<engine::MeshRenderer> renderer,
                               bool isPower)
    : MeshRenderer(std::move(renderer)), TextMesh(std::move(text)), IsPower(isPower) {}
DeltaVFXChange::DeltaVFXChange(engine::Ref<engine::Text> text, engine::Ref<engine::MeshRenderer> renderer,
                               bool isPower)
    : MeshRenderer(std::move(renderer)), TextUI(std::move(text)), IsPower(isPower) {}

// The minus comes from the number itself, so only the plus has to be added: 2 gives "+2", -3 gives
// "-3".
std::string Popup::DeltaText(int32_t diff) { return Format("{0}{1}", diff < 0 ? "" : "+", diff); }

void Popup::ChangeValue(int32_t diff, int32_t currentValue, const std::shared_ptr<DeltaVFXChange>& vfx,
                        bool showPopups, const engine::Ref<CreaturePawn>& pawnToUnparentOnDeath) {
  // While the battle UI is hidden nothing is done at all, so the number isn't rewritten either.
  if (diff == 0 || !vfx || BattleSceneUIEnabler::RegistryHidden()) return;
  const PopupPreferences& prefs = PopupPreferences::Active();
  CleanupLastVfx(*vfx, false);
  const bool down = diff < 0;
  const engine::Ref<engine::ParticleSystem>& effect =
      vfx->IsPower ? (down ? prefs.PowerDown : prefs.PowerUp) : (down ? prefs.HealthDown : prefs.HealthUp);
  // Both directions must be set before either plays: with only HealthUp assigned, healing shows no
  // effect. The popup templates follow the same rule.
  const bool effectsSet =
      vfx->IsPower ? (prefs.PowerDown && prefs.PowerUp) : (prefs.HealthDown && prefs.HealthUp);
  const bool player = TypePopup == PopupType::ClientPlayer;
  const engine::Ref<engine::GameObject>& popupTemplate =
      player ? (down ? prefs.DamagePopupPlayer : prefs.HealPopupPlayer)
             : (down ? prefs.DamagePopup : prefs.HealPopup);
  const bool popupsSet =
      player ? (prefs.DamagePopupPlayer && prefs.HealPopupPlayer) : (prefs.DamagePopup && prefs.HealPopup);

  // Written before the showPopups check, so the number is updated even when no popup is wanted. A
  // mesh text wins over a UI text.
  const std::string value = std::to_string(currentValue);
  if (vfx->TextMesh) {
    vfx->TextMesh->SetText(value);
  } else if (vfx->TextUI) {
    vfx->TextUI->SetText(value);
  }
  if (!showPopups) return;
  const std::string text = DeltaText(diff);

  if (engine::MeshText* mesh = vfx->TextMesh.get()) {
    engine::Transform& anchor = mesh->transform();
    if (effectsSet) PlayEffect(effect, anchor, *vfx);
    if (!popupsSet) return;
    engine::Ref<VFXPopup> popup = VFXPopup::Create(VFXPopup::Type::Mesh, *popupTemplate, &transform());
    if (!popup) return;
    engine::Transform& pt = popup->transform();
    // The popup is posed relative to the number, then moved under this object with its world pose
    // kept, so it no longer follows the number as it moves.
    pt.SetParent(&anchor, false);
    pt.SetLocalPosition(anchor.up() * prefs.PopupVertOffset);
    if (ScaleForCombat) pt.SetLocalScale(pt.localScale() * prefs.ScaleMultiplierOnFontForCombat);
    popup->SetText(text);
    pt.SetParent(&transform(), true);
    vfx->PopUp = popup;
    if (pawnToUnparentOnDeath)
      pawnToUnparentOnDeath->SubscribeToCleanup(engine::Ref<engine::GameObject>(&popup->gameObject()), 0.0f);
    vfx->VfxCoroutine = StartCoroutine(FadeOutPopup(vfx, pawnToUnparentOnDeath));
    // The combat scale lasts for one popup. The early returns above leave the flag set, so it
    // waits for the next popup that is really made.
    ScaleForCombat = false;
  } else if (engine::Text* ui = vfx->TextUI.get()) {
    engine::Transform& anchor = ui->transform();
    if (effectsSet) PlayEffect(effect, anchor, *vfx);
    if (!popupsSet) return;
    engine::Ref<VFXPopup> popup = VFXPopup::Create(VFXPopup::Type::Canvas, *popupTemplate, &transform());
    if (!popup) return;
    if (auto canvas = popup->gameObject().GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(true);
    engine::Transform& pt = popup->transform();
    pt.SetParent(&anchor, false);
    // The sideways offset is mirrored: to the right for a friendly side, to the left otherwise.
    const float side = Has(PlayerType, SharedConstants::PlayerType::Friendly) ? 1.0f : -1.0f;
    engine::Vector3 local = anchor.right() * (side * prefs.PopUpOffsetPlayer.x) +
                            anchor.up() * prefs.PopUpOffsetPlayer.y +
                            anchor.forward() * prefs.PopUpOffsetPlayer.z;
    if (Has(PlayerType, SharedConstants::PlayerType::Enemy))
      local += anchor.forward() * prefs.HealthPopUpZOffsetOpponent;
    pt.SetLocalPosition(local);
    popup->SetText(text);
    vfx->PopUp = popup;
    // The popup must be stored in vfx before this, as the routine ends at once when it finds none.
    vfx->VfxCoroutine = StartCoroutine(FadeOutPopup(vfx, {}));
  }
}

// Each effect is its own copy with its own end time. CleanupLastVfx leaves it alone, so effects of
// quick changes can overlap while their popups replace each other.
void Popup::PlayEffect(const engine::Ref<engine::ParticleSystem>& effect, engine::Transform& parent,
                       DeltaVFXChange& vfx) {
  engine::Ref<engine::ParticleSystem> copy = engine::Instantiate(*effect, &parent);
  if (!copy) return;
  vfx.ParticleSystem = copy;
  copy->Play();
  // Gone once played through.
  engine::Object::Destroy(engine::Ref<engine::Object>(&copy->gameObject()), copy->main().duration);
}

// Takes the shared pointer by value, so the coroutine keeps the state alive across its waits.
engine::Routine Popup::FadeOutPopup(std::shared_ptr<DeltaVFXChange> vfx, engine::Ref<CreaturePawn> pawn) {
  if (!vfx->PopUp) {
    vfx->VfxCoroutine = {};
    co_return;
  }
  const PopupPreferences& prefs = PopupPreferences::Active();
  co_await engine::Seconds{prefs.PopupShowTime};
  if (prefs.PopupFadeTime > 0.0f && vfx->PopUp) {
    const engine::Color start = vfx->PopUp->TextColor();
    engine::Color end = start;
    end.a = 0.0f;
    const float startTime = engine::Time::time;
    for (;;) {
      // With a fade time of 0.5, 0.2 seconds in gives t = 0.4 and so 60% of the starting alpha.
      const float t = engine::Mathf::Clamp01((engine::Time::time - startTime) / prefs.PopupFadeTime);
      // Checked again on each pass, as the popup may have gone during the wait.
      if (!vfx->PopUp) break;
      vfx->PopUp->SetTextColor(engine::Color::Lerp(start, end, t));
      co_await engine::NextFrame{};
      // Tested after the wait, so the fully transparent colour lasts a frame before cleanup.
      if (t >= 1.0f) break;
    }
  }
  // Emptied before the cleanup below, which would otherwise stop the very coroutine that is
  // calling it.
  vfx->VfxCoroutine = {};
  // Has to come before the cleanup, which drops the reference to the popup.
  if (pawn && vfx->PopUp)
    pawn->UnsubscribeToCleanup(engine::Ref<engine::GameObject>(&vfx->PopUp->gameObject()));
  CleanupLastVfx(*vfx, false);
}

void Popup::CleanupLastVfx(DeltaVFXChange& vfx, bool immediate) {
  if (VFXPopup* shown = vfx.PopUp.get()) {
    engine::Ref<engine::Object> object(&shown->gameObject());
    if (immediate) {
      engine::Object::DestroyImmediate(object);
    } else {
      engine::Object::Destroy(object);
    }
  }
  vfx.PopUp = {};
  if (vfx.VfxCoroutine) {
    // The handle is taken out of vfx before the stop, so vfx no longer points to a fade that is
    // being stopped.
    engine::RoutineHandle running = std::exchange(vfx.VfxCoroutine, {});
    StopCoroutine(running);
  }
}

void Popup::ChangeTextMaterial(int32_t currentValue, int32_t baseMaxValue, DeltaVFXChange& vfx, bool isHealth,
                               int32_t maxValue) {
  using State = CardDesignProperties::CardPawnPropertyState;
  engine::MeshRenderer* renderer = vfx.MeshRenderer.get();
  if (!renderer) return;
  State state;
  if (isHealth) {
    // Health at 3 with a maximum of 5 is Expensive; 7 of 7 over a base of 5 is Cheap; 5 of 5 over
    // a base of 5 is Inert.
    state = currentValue != maxValue ? State::Expensive
                                     : (currentValue > baseMaxValue ? State::Cheap : State::Inert);
  } else {
    // Power is compared with its base alone, and maxValue isn't read: over a base of 3, 2 is
    // Expensive and 4 is Cheap.
    state = currentValue < baseMaxValue ? State::Expensive
                                        : (currentValue > baseMaxValue ? State::Cheap : State::Inert);
  }
  CardDesignProperties::SetStatsMaterialBlock(*renderer, state);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Popup, engine::Behaviour);
ENGINE_TYPE(Corvane::HealthPopup, Corvane::Popup);
ENGINE_TYPE(Corvane::PowerPopup, Corvane::Popup);
