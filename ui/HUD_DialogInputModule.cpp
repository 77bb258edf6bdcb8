/*
 * Holds back dialog key events until the hub has shown its rewards, then leaves the decision to
 * the base module.
 */
#include "ui/HUD_DialogInputModule.h"

#include "engine/TypeRegistration.h"
#include "ui/MainMenuDirector.h"

ENGINE_TYPE(Corvane::EventSystems::HUD_DialogInputModule, Corvane::EventSystems::DialogInputModule);

namespace Corvane::EventSystems {

HUD_DialogInputModule::HUD_DialogInputModule()
    : _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()) {}

bool HUD_DialogInputModule::ShouldSuppressEvents() const {
  // Read anew at each call, as the director may register after this module is constructed.
  engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value();
  if (!director || !director->HasShownRewards()) return true;
  return DialogInputModule::ShouldSuppressEvents();
}

}  // namespace Corvane::EventSystems
