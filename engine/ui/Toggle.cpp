/*
 * Keeps a toggle's value in step with its group. Clicks, submits and the setters go through Set,
 * which stores the value, lets the group react, updates the graphic and then raises
 * onValueChanged. The group in turn calls Set on the other toggles, and the early return for an
 * equal value ends that recursion. Membership follows OnEnable and OnDisable, so a disabled toggle
 * is not counted.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ToggleGroup.h"

ENGINE_TYPE(engine::Toggle, engine::Selectable, engine::IPointerClickHandler, engine::ISubmitHandler);
ENGINE_TYPE(engine::ToggleGroup, engine::Behaviour);

namespace engine {

// ---- Toggle ----

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  // Leaves the old group first, or that group would go on switching this toggle. An inactive
  // toggle joins the new group later, in OnEnable.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = std::move(group);
  if (ToggleGroup* g = group_.get(); g && isActiveAndEnabled()) {
    g->RegisterToggle(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::SetGraphic(Ref<Graphic> g) {
  graphic_ = std::move(g);
  PlayEffect();
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  const bool was = isOn_;
  // Stored before the group is told: when B turns on and switches A off, A's Set finds B on
  // through AnyTogglesOn and lets A go off. A's listeners run before B's.
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // Turning off the last one on finds none left, so without allowSwitchOff the value goes back
    // to true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(*this, sendCallback);
    }
  }
  PlayEffect();
  // The group may have kept it on: then nothing changed and nothing is told.
  if (sendCallback && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(); }

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle& t) {
  // SetGroup and OnEnable can both register the same toggle, so a second entry is skipped.
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == &t; }))
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.raw() == &t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool sendCallback) {
  // toggles() returns a new vector, so a listener that registers or unregisters a toggle does not
  // disturb this loop.
  for (Toggle* other : toggles()) {
    if (other == &t) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff_;
  // Otherwise Set would turn the last toggle back on.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> all = toggles();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(*all.front());
  }
  const std::vector<Toggle*> on = ActiveToggles();
  // The first in registration order stays on.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine
