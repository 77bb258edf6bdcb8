/*
 * Switches a button between two opposite icons, taking its starting look from whether the selected
 * icon is active.
 */
#include "ui/HUDButtonEnlarger.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Selectable.h"

ENGINE_TYPE(Corvane::HUDButtonEnlarger, engine::Behaviour);

namespace Corvane {

void HUDButtonEnlarger::Awake() {
  if (!_button) _button = GetComponentInChildren<engine::Selectable>();
  // Without a button the icons are left as they were.
  if (_button) ChangeButtonState(_selectedIcon && _selectedIcon->activeSelf());
}

void HUDButtonEnlarger::ChangeButtonState(bool selected) {
  if (_selectedIcon) _selectedIcon->SetActive(selected);
  if (_deselectedIcon) _deselectedIcon->SetActive(!selected);
}

}  // namespace Corvane
