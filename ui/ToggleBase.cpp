/*
 * Keeps the on/off state of toggles and lets a group make them mutually exclusive. A click or
 * submit flips the state through Set, which settles it with the group, then shows it with
 * PlayEffect and raises the event. The group calls back into Set on the other toggles, so both
 * sides depend on m_IsOn and the group's list. Enabling enters a toggle in that list and disabling
 * removes it; NotifyToggleOn throws for a toggle that is not listed.
 */
#include "ui/ToggleBase.h"

#include <algorithm>

#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(Corvane::UI::ToggleBaseGroup, engine::Behaviour);
ENGINE_TYPE(Corvane::UI::ToggleBase, engine::Selectable, engine::IPointerClickHandler, engine::ISubmitHandler);
ENGINE_TYPE(Corvane::UI::ToggleGameObject, Corvane::UI::ToggleBase);

namespace Corvane::UI {

void ToggleBase::Set(bool value, bool sendCallback) {
  // Also ends the calls between toggle and group: toggles already off ignore the group's
  // Set(false).
  if (value == m_IsOn) return;
  // Stored before the group is told: when B goes on, A's switch-off then finds B on in
  // AnyTogglesOn and is allowed. A's event comes before B's.
  m_IsOn = value;
  if (m_Group && IsActive()) {
    if (m_IsOn) {
      m_Group->NotifyToggleOn(this);
    } else if (!m_Group->AnyTogglesOn() && !m_Group->allowSwitchOff()) {
      m_IsOn = true;
      m_Group->NotifyToggleOn(this);
    }
  }
  PlayEffect(false);
  if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void ToggleBase::SetGroup(engine::Ref<ToggleBaseGroup> newGroup) {
  m_Group = newGroup;
  SetToggleGroup(std::move(newGroup), true);
  PlayEffect(true);
}

void ToggleBase::SetToggleGroup(engine::Ref<ToggleBaseGroup> newGroup, bool setMemberValue) {
  engine::Ref<ToggleBaseGroup> previous = m_Group;
  if (previous) previous->UnregisterToggle(*this);
  // Enable and disable pass false and leave m_Group alone, so a disabled toggle finds its group
  // again.
  if (setMemberValue) m_Group = newGroup;
  if (newGroup && IsActive()) newGroup->RegisterToggle(*this);
  // On enable both refs name the same group, so a toggle that is on turns no other off.
  if (newGroup && newGroup != previous && isOn() && IsActive()) newGroup->NotifyToggleOn(this);
}

void ToggleBase::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  Set(!m_IsOn, true);
}

void ToggleBase::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void ToggleBase::OnSubmit(engine::BaseEventData& /*eventData*/) { InternalToggle(); }

void ToggleBase::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(m_Group, false);
  PlayEffect(true);
}

void ToggleBase::Start() { PlayEffect(true); }

void ToggleBase::OnDisable() {
  SetToggleGroup({}, false);
  Selectable::OnDisable();
}

void ToggleBaseGroup::RegisterToggle(ToggleBase& toggle) {
  // Compares addresses, so registering twice leaves one entry.
  if (std::none_of(m_Toggles.begin(), m_Toggles.end(), [&](const auto& t) { return t.raw() == &toggle; }))
    m_Toggles.emplace_back(&toggle);
}

void ToggleBaseGroup::UnregisterToggle(ToggleBase& toggle) {
  std::erase_if(m_Toggles, [&](const auto& t) { return t.raw() == &toggle; });
}

void ToggleBaseGroup::NotifyToggleOn(ToggleBase* toggle) {
  if (!toggle || std::none_of(m_Toggles.begin(), m_Toggles.end(), [&](const auto& t) { return t.raw() == toggle; }))
    throw std::invalid_argument(
        Format("Toggle {0} is not part of ToggleGroup {1}", toggle ? toggle->name() : std::string("null"), name()));
  // A copy: an event handler may register or unregister toggles.
  const auto toggles = m_Toggles;
  // The others raise their events even when the caller passed sendCallback as false.
  for (const auto& t : toggles)
    if (t && t.get() != toggle) t->Set(false, true);
}

bool ToggleBaseGroup::AnyTogglesOn() const {
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const auto& t) { return t && t->isOn(); });
}

std::vector<engine::Ref<ToggleBase>> ToggleBaseGroup::ActiveToggles() const {
  std::vector<engine::Ref<ToggleBase>> on;
  for (const auto& t : m_Toggles)
    if (t && t->isOn()) on.push_back(t);
  return on;
}

void ToggleBaseGroup::SetAllTogglesOff() {
  const bool remembered = m_AllowSwitchOff;
  // Without this the last toggle on would be set back to on inside Set.
  m_AllowSwitchOff = true;
  const auto toggles = m_Toggles;
  for (const auto& t : toggles)
    if (t) t->Set(false, true);
  m_AllowSwitchOff = remembered;
}

void ToggleGameObject::PlayEffect(bool /*instant*/) {
  const bool on = isOn();
  if (_displayOn) _displayOn->SetActive(on);
  if (_displayOff) _displayOff->SetActive(!on);
  for (const auto& g : _additionalOn)
    if (g) g->SetActive(on);
  for (const auto& g : _additionalOff)
    if (g) g->SetActive(!on);
}

}  // namespace Corvane::UI
