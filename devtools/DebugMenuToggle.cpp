/*
 * Connects debug menu controls to callers through plain functions and strings. Listeners go
 * through one helper that gives each its own key, while the text setters and the selector write
 * straight to the controls. A reference that is not set turns the call into a no-op.
 */
#include "devtools/DebugMenuToggle.h"

#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

ENGINE_TYPE(Corvane::DebugMenuToggle, engine::Behaviour);
ENGINE_TYPE(Corvane::PawnCombatSlider, engine::Behaviour);

namespace Corvane {

namespace {

void AddListener(const engine::Ref<engine::Toggle>& toggle, std::function<void(bool)> listener) {
  if (!toggle || !listener) return;
  // Each listener needs an identity of its own: the toggle may get several.
  auto owned = std::make_shared<std::function<void(bool)>>(std::move(listener));
  // The lambda holds a share of the function, so the address used as key stays valid while the
  // lambda exists.
  toggle->onValueChanged.AddListener(owned.get(), [owned](bool on) { (*owned)(on); });
}

}  // namespace

void DebugMenuToggle::SetFirstToggleOnValueChanged(std::function<void(bool)> listener) {
  AddListener(FirstToggle, std::move(listener));
}

void DebugMenuToggle::SetSecondToggleOnValueChanged(std::function<void(bool)> listener) {
  AddListener(SecondToggle, std::move(listener));
}

void DebugMenuToggle::SetFirstText(const std::string& text) {
  if (FirstLabel) FirstLabel->SetText(text);
}

void DebugMenuToggle::SetSecondText(const std::string& text) {
  if (SecondLabel) SecondLabel->SetText(text);
}

// Only switches a toggle on; the other one is not touched here.
void DebugMenuToggle::SetActiveToggle(ToggleSelector toggle) {
  const engine::Ref<engine::Toggle>& target = toggle == ToggleSelector::Second ? SecondToggle : FirstToggle;
  if (target) target->SetIsOn(true);
}

void PawnCombatSlider::SetText(float val) {
  if (Text) Text->SetText(Corvane::Format("Multipler : {0}x", val));
}

}  // namespace Corvane
