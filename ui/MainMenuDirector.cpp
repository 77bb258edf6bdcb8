#include "ui/MainMenuDirector.h"

#include "app/Log.h"

namespace Corvane {

void MainMenuDirector::EnterWayriderSelect() {
  Tolvar::Log::Warn("MainMenu", "The hub has no hero selection to enter yet");
}

}  // namespace Corvane
