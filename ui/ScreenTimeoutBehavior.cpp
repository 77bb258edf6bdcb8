/*
 * Keeps one list of guards shared by the whole class and switches the screen's sleep time-out as
 * that list fills and empties.
 */
#include "ui/ScreenTimeoutBehavior.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(ScreenTimeoutBehavior, engine::Behaviour);

void ScreenTimeoutBehavior::Register() {
  _behaviors.push_back(engine::Ref<ScreenTimeoutBehavior>(this));
  engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeout::NeverSleep);
}

void ScreenTimeoutBehavior::Unregister() {
  // This one is being destroyed, so its handle may already read absent.
  std::erase_if(_behaviors,
                [this](const engine::Ref<ScreenTimeoutBehavior>& b) { return !b || b.get() == this; });
  // With two guards, destroying one leaves an entry, so the screen stays awake.
  if (_behaviors.empty()) engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeout::SystemSetting);
}
