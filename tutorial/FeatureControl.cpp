/*
 * Ties menu controls to the menu tutorial. FeatureControl and FeatureItemControl both look up the
 * current MetaNue when they come up, subscribe to its changes and apply its present state at once,
 * because a subscription alone reports later changes only. The first works with state bits and
 * remembers what each control would be without its lock; the second works with a list of ids. Both
 * drop their subscriptions in OnDestroy.
 */
#include "tutorial/FeatureControl.h"

#include <algorithm>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/SceneOverrides.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tutorial/NueText.h"

ENGINE_TYPE(Corvane::FeatureControlOrientationHelper, engine::Behaviour);
ENGINE_TYPE(Corvane::FeatureControl, engine::Behaviour);
ENGINE_TYPE(Corvane::FeatureItemControl, engine::Behaviour);

namespace Corvane {

FeatureControlPointerLocation FeatureControlLocationByOrientation::ToPointerLocation() const {
  // The orientation is read at the call, so the result does not follow a later rotation.
  const bool landscape = Tolvar::SceneOverrides::IsLandscapeMode();
  FeatureControlPointerLocation out;
  out.Location = Location;
  out.Style = landscape ? LandscapeStyle : PortraitStyle;
  out.Target = landscape ? LandscapeTarget : PortraitTarget;
  return out;
}

std::string FeatureControlLocationByOrientation::ToString() const {
  return NueEnumName(Location) + "." + NueEnumName(PortraitStyle) + "/" + NueEnumName(LandscapeStyle) +
         " Port:" + (PortraitTarget ? "target" : "none") + " Land:" + (LandscapeTarget ? "target" : "none");
}

std::vector<FeatureControlPointerLocation> FeatureControlOrientationHelper::GetLocationsForOrientation()
    const {
  std::vector<FeatureControlPointerLocation> out;
  for (const auto& l : PointerLocations) out.push_back(l.ToPointerLocation());
  return out;
}

void FeatureControl::Start() {
  if (auto helper = gameObject().GetComponent<FeatureControlOrientationHelper>()) {
    // The resolved locations join the list before it is registered below, and OnDestroy
    // unregisters the same list.
    for (auto& l : helper->GetLocationsForOrientation()) PointerLocations.push_back(l);
  }
  // Must run before the first Apply, which overwrites the control's own state. A control that
  // starts unusable therefore stays unusable when its bits come on.
  for (auto& lock : ButtonLocks)
    if (lock.Target) lock.OtherwiseInteractable = lock.Target->interactable();
  _tutorial = MetaNue::Current();
  if (!_tutorial) return;
  _tutorial->OnEnableChange.Add(this, [this](SharedConstants::MenuState s) { Apply(s); });
  _tutorial->RegisterPointerLocations(PointerLocations);
  Apply(_tutorial->EnableState());
}

void FeatureControl::OnDestroy() {
  // Without a tutorial nothing was registered, and without a live App the tutorial is left alone.
  if (!_tutorial || !DynamicRef<>::FindByType<Tolvar::App>()) return;
  _tutorial->OnEnableChange.RemoveAll(this);
  _tutorial->UnregisterPointerLocations(PointerLocations);
}

void FeatureControl::ApplyLock(FeatureControlButtonLock& lock, SharedConstants::MenuState state) {
  if (!lock.Target) return;
  const auto selector = static_cast<int32_t>(lock.Selector);
  // All selector bits must be on: selector 0b101 against state 0b100 gives 0b100, so the control
  // is locked. A selector of None gives 0 == 0 and never locks.
  const bool bitsOn = (static_cast<int32_t>(state) & selector) == selector;
  lock.Target->SetInteractable(lock.OtherwiseInteractable && bitsOn);
}

void FeatureControl::Apply(SharedConstants::MenuState state) {
  for (auto& lock : ButtonLocks) ApplyLock(lock, state);
}

void FeatureControl::SetInteractable(const engine::Ref<engine::Selectable>& target, bool wantsInteractable) {
  if (!target) return;
  auto lock = std::find_if(ButtonLocks.begin(), ButtonLocks.end(),
                           [&](const FeatureControlButtonLock& l) { return l.Target == target; });
  if (lock == ButtonLocks.end()) {
    // A control without a lock takes the request directly.
    target->SetInteractable(wantsInteractable);
    return;
  }
  // The request is recorded and the lock decides, also when the control
  // disagrees with the recorded state (a control the lock holds off).
  if (lock->OtherwiseInteractable == wantsInteractable &&
      target->interactable() == lock->OtherwiseInteractable)
    return;
  lock->OtherwiseInteractable = wantsInteractable;
  // Without a tutorial all bits count as on, so the request alone decides.
  ApplyLock(*lock, _tutorial ? _tutorial->EnableState() : SharedConstants::MenuState::All);
}

void FeatureItemControl::Awake() {
  _tutorial = MetaNue::Current();
  if (!_tutorial) {
    UpdateWith(std::nullopt);
    return;
  }
  _tutorial->OnEnabledGuidsChanged.Add(
      this, [this](const std::optional<std::vector<std::string>>& ids) { UpdateWith(ids); });
  UpdateWith(_tutorial->EnabledGuids());
}

void FeatureItemControl::UpdateWith(const std::optional<std::vector<std::string>>& ids) {
  // No list opens the item, while an empty list closes it.
  _interactable = !ids || std::find(ids->begin(), ids->end(), _guid) != ids->end();
  if (_button) _button->SetInteractable(_interactable);
  if (_toggle) _toggle->SetInteractable(_interactable);
  OnChange(_interactable);
  // Kept so that SetGuid can judge a new id against the latest list without waiting for a change.
  _current = ids;
}

void FeatureItemControl::SetGuid(std::string id) {
  _guid = std::move(id);
  // Before Awake has found a tutorial, the id is stored here but not registered.
  if (_tutorial) _tutorial->RegisterItem(_guid);
  UpdateWith(_current);
}

void FeatureItemControl::OnDestroy() {
  if (!_tutorial || !DynamicRef<>::FindByType<Tolvar::App>()) return;
  if (!_guid.empty()) _tutorial->UnregisterItem(_guid);
  _tutorial->OnEnabledGuidsChanged.RemoveAll(this);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::FeatureControlOrientationHelper);
ENGINE_COMPONENT_OPS(Corvane::FeatureControl);
ENGINE_COMPONENT_OPS(Corvane::FeatureItemControl);
