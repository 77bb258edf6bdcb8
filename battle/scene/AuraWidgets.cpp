/*
 * Turns battle values into what the hero-power widgets show. Callers go through IAuraUI:
 * UpdateAuraUi maps a number and an optional text to costs, chevrons or upgrade art, while
 * CanBeUsed handles usability where a widget has such a display. Halder widgets, and Tarvik ones
 * derived from them, also receive updates straight from the board side once Bind has subscribed
 * them. The shared helpers skip unset references, so a template may leave parts out.
 */
#include "battle/scene/AuraWidgets.h"

#include <stdexcept>
#include <string>

#include "battle/board/PawnOnTheBench.h"
#include "battle/board/Player.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::IAuraUIContainer, engine::Behaviour);
ENGINE_TYPE(Corvane::MirenAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::SuleiAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::HalderAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::TarvikAuraUI, Corvane::HalderAuraUI);
ENGINE_TYPE(Corvane::TamselAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::KeshelAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::EzmarAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::BroskAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::PassiveCountingAuraUI, engine::Behaviour);
ENGINE_TYPE(Corvane::WayriderPowerBar, engine::Behaviour);

namespace Corvane {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Switches the whole object that the component sits on, not just the component.
template <class T>
void Show(const engine::Ref<T>& thing, bool shown) {
  if (thing) thing->gameObject().SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
engine::Ref<engine::Transform> TransformOf(const engine::Ref<T>& thing) {
  return thing ? engine::Ref<engine::Transform>(&thing->transform()) : engine::Ref<engine::Transform>();
}

void SetCost(const engine::Ref<engine::MeshText>& text, int32_t value) {
  if (text) text->SetText(std::to_string(value));
}

// Chevron i shows its enabled sprite when i < lit, else its disabled one.
void LightChevrons(const std::vector<AuraUIChevrons>& chevrons, int32_t lit) {
  for (std::size_t i = 0; i < chevrons.size(); ++i) {
    // The signed 64-bit comparison keeps a negative count meaning none lit; compared as unsigned,
    // -1 would become huge and light every chevron.
    const bool on = static_cast<int64_t>(i) < lit;
    Show(chevrons[i].SpriteEnabled, on);
    Show(chevrons[i].SpriteDisabled, !on);
  }
}

}  // namespace

// ---- Miren ----

void MirenAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  SetCost(_manaCostText, value);
}
void MirenAuraUI::CanBeUsed(bool enabled) { Show(_vfxToToggle, enabled); }
engine::Ref<engine::Transform> MirenAuraUI::ResetPosition() const { return TransformOf(_pressAndHoldAura); }

// ---- Sulei ----

void SuleiAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  // Zero and negative costs blank the number as well as greying the background. The white set
  // further down undoes the grey once the cost is back at 1 or more.
  if (value < 1) {
    if (_auraBackground) _auraBackground->SetColor(kGrey);
    if (_manaCostText) _manaCostText->SetText("");
    return;
  }
  SetCost(_manaCostText, value);
  if (_auraBackground) _auraBackground->SetColor(engine::Color::white());
}
engine::Ref<engine::Transform> SuleiAuraUI::ResetPosition() const { return TransformOf(_auraBackground); }
engine::Ref<engine::GameObject> SuleiAuraUI::VFXPivot() const {
  return _auraBackground ? engine::Ref<engine::GameObject>(&_auraBackground->gameObject()) : nullptr;
}

// ---- Halder ----

void HalderAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  const int64_t n = static_cast<int64_t>(_chevrons.size());
  // With three chevrons, value 2 lights two, value 3 lights all three with the aura still hidden,
  // and value 4 hides the row and shows the aura.
  Show(_spawnCreatureAura, value > n);
  if (value <= n) {
    LightChevrons(_chevrons, value);
    return;
  }
  // Both sprites go off here, as LightChevrons would leave one of each pair visible.
  for (const auto& c : _chevrons) {
    Show(c.SpriteEnabled, false);
    Show(c.SpriteDisabled, false);
  }
}

void HalderAuraUI::CanBeUsed(bool) {
  // Disables the component only; whether its object is visible stays up to UpdateAuraUi.
  if (_spawnCreatureAura) _spawnCreatureAura->SetEnabled(false);
}

engine::Ref<PawnOnTheBench> HalderAuraUI::PawnOnTheBench() const {
  // The type is written with its namespace because inside this class the plain name means the
  // method.
  return _spawnCreatureAura ? _spawnCreatureAura->gameObject().GetComponent<Corvane::PawnOnTheBench>()
                            : engine::Ref<Corvane::PawnOnTheBench>();
}

engine::Ref<engine::Transform> HalderAuraUI::ResetPosition() const {
  return Local ? _resetPosition : _remoteResetPosition;
}

void HalderAuraUI::Bind(Player* side, bool local) {
  // Dropping the old handler first means that binding again, to the same side or another, never
  // leaves two subscriptions.
  if (Side) Side->OnAttackerUpdated.RemoveAll(this);
  Side = side;
  Local = local;
  // The handler calls the virtual UpdateAuraUi, so a TarvikAuraUI bound through this method gets
  // its own version.
  if (Side)
    Side->OnAttackerUpdated.Add(
        this, [this](int32_t value, const std::optional<std::string>& text) { UpdateAuraUi(value, text); });
  // ResetPosition depends on Local, so this has to follow the assignment above.
  if (auto at = ResetPosition(); at && _spawnCreatureAura)
    _spawnCreatureAura->transform().SetPosition(at->position());
}

void HalderAuraUI::OnDestroy() {
  // The handler captures this widget, so it must be gone from the side before the widget is.
  if (Side) Side->OnAttackerUpdated.RemoveAll(this);
  Side = nullptr;
}

// Looks only at whether a text is present; the number is ignored and the inherited chevrons are
// left untouched.
void TarvikAuraUI::UpdateAuraUi(int32_t, const std::optional<std::string>& alternativeValue) {
  Show(_spawnCreatureAura, alternativeValue.has_value());
  Show(_pawnIcon, !alternativeValue.has_value());
}

// ---- Tamsel ----

void TamselAuraUI::Awake() { _auraUiStartingPosition = transform().position(); }

void TamselAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>& alternativeValue) {
  Show(ManaHex, value >= 1);
  // Below 1 the old number stays in the text, hidden with the hex.
  if (value >= 1) SetCost(_manaCostText, value);
  // The text "hold" updates the cost alone and keeps the upgrade display as it was. A missing text
  // compares unequal and goes on.
  if (alternativeValue == "hold") return;
  // Clearing the numbers and every icon first keeps the previous upgrade from showing beside the
  // new one.
  Show(UpgradeNumbers, false);
  for (const auto& icon : UpgradeIcons) Show(icon.UpgradeImage, false);
  if (alternativeValue && !alternativeValue->empty()) {
    Show(TamselAuraBase, false);
    Show(TamselAuraUpgraded, true);
    // Icons are searched before buffs and the first match ends the call, so a card id in both
    // lists shows just its icon.
    for (const auto& icon : UpgradeIcons) {
      if (icon.CardId != *alternativeValue) continue;
      Show(icon.UpgradeImage, true);
      return;
    }
    for (const auto& buff : UpgradeText) {
      if (buff.CardId != *alternativeValue) continue;
      Show(UpgradeNumbers, true);
      if (HealthBuffText) HealthBuffText->SetText("+" + std::to_string(buff.Health));
      if (PowerBuffText) PowerBuffText->SetText("+" + std::to_string(buff.Power));
      return;
    }
  }
  // Reached with no text, an empty text or a card id found in neither list; in the last case this
  // also reverts the upgraded look switched on above.
  Show(TamselAuraBase, true);
  Show(UpgradeNumbers, false);
  Show(TamselAuraUpgraded, false);
}

void TamselAuraUI::CanBeUsed(bool enabled) {
  if (!_vfxToToggle) return;
  // Repeated calls with true leave a running effect alone instead of playing it again.
  if (enabled && !_vfxToToggle->isPlaying())
    _vfxToToggle->Play();
  else if (!enabled)
    _vfxToToggle->Stop();
}

engine::Ref<engine::Transform> TamselAuraUI::ResetPosition() const { return TransformOf(_pressAndHoldAura); }

engine::Routine TamselAuraUI::MoveAuraToPosition(float timeInSeconds, engine::Vector3 positionToMoveTo) {
  // The start is captured once, so each step interpolates over the full path and not from the last
  // position. With 0.5 seconds and frames of 0.2, progress runs 0.4, 0.8, 1.2: three steps, and
  // landing exactly on the target relies on Lerp clamping at 1.
  const engine::Vector3 from = transform().position();
  float progress = 0.0f;
  while (progress < 1.0f) {
    // A zero time arrives at once.
    progress += timeInSeconds > 0.0f ? engine::Time::deltaTime / timeInSeconds : 1.0f;
    transform().SetPosition(engine::Vector3::Lerp(from, positionToMoveTo, progress));
    co_await engine::NextFrame{};
  }
}

void TamselAuraUI::ResetAuraPosition() { transform().SetPosition(_auraUiStartingPosition); }

// ---- Keshel ----

void KeshelAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  SetCost(_manaCostText, value);
  // Nothing in this class hides the container again.
  Show(_visualElementsContainer, true);
}

// ---- Ezmar ----

void EzmarAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  // Values such as 0 and 2 both hide the cost; the number itself is never written here.
  if (value == 1) {
    Show(_manaCost, true);
    return;
  }
  Show(_manaCost, false);
}

void EzmarAuraUI::CanBeUsed(bool enabled) {
  for (const auto& sprite : _auraSprites)
    if (sprite) sprite->SetColor(enabled ? engine::Color::white() : kGrey);
  for (const auto& vfx : _vfxToToggle) Show(vfx, enabled);
}

engine::Ref<engine::Transform> EzmarAuraUI::ResetPosition() const { return TransformOf(_targetedAura); }

// ---- Brosk ----

void BroskAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  // Independent of the normal look: a positive value adds these objects without hiding the ones
  // CanBeUsed controls.
  for (const auto& o : _upgradePowerToggle) Show(o, value > 0);
}

void BroskAuraUI::CanBeUsed(bool enabled) {
  for (const auto& o : _normalPowerToggle) Show(o, enabled);
}

engine::Ref<engine::Transform> BroskAuraUI::ResetPosition() const { return TransformOf(_targetedAura); }

// ---- passive counter ----

void PassiveCountingAuraUI::UpdateAuraUi(int32_t value, const std::optional<std::string>&) {
  // A value above the number of chevrons lights them all; zero or less lights none.
  LightChevrons(_chevrons, value);
}

engine::Ref<engine::Transform> PassiveCountingAuraUI::ResetPosition() const {
  return TransformOf(_auraBackground);
}

// ---- power bar ----

void WayriderPowerBar::UpdateWRPowerSlots(int32_t currAmt) {
  // k counts from the back of the list: with five slots and currAmt 2, slots 4 and 3 show and 2, 1
  // and 0 are hidden.
  int64_t k = 0;
  for (auto slot = _wrPowerSlot.rbegin(); slot != _wrPowerSlot.rend(); ++slot, ++k) Show(*slot, k < currAmt);
}

engine::Vector3 WayriderPowerBar::PositionOfSlot(int32_t index) const {
  // The negative test comes before the unsigned cast, and an unset slot is treated like an index
  // out of range.
  if (index < 0 || static_cast<std::size_t>(index) >= _wrPowerSlot.size() || !_wrPowerSlot[index]) {
    Tolvar::Log::Assert(false, "Wayrider Power bar not available at that index");
    throw std::out_of_range("power bar slot " + std::to_string(index) + " of " +
                            std::to_string(_wrPowerSlot.size()));
  }
  return _wrPowerSlot[index]->transform().position();
}

}  // namespace Corvane

// Counterpart of the ENGINE_TYPE_EXTERN line that closes the header; both must name the same type.
ENGINE_TYPE_INSTANTIATE(Corvane::TamselAuraUI);
