/*
 * Moves the display mode between the player preferences, the live screen and a Prefs value.
 * Reading and saving do not touch the screen; only Apply does, after checking the size.
 */
#include "app/StartupDisplaySetup.h"

#include "app/PlayerPreferences.h"
#include "common/Format.h"
#include "common/Log.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::StartupDisplaySetup, engine::Behaviour);

namespace Corvane {

std::string StartupDisplaySetup::Prefs::ToString() const {
  return Format("{0}\nFullscreen:{1}\nResolution:{2}x{3}", "StartupDisplaySetup+Prefs", Fullscreen,
                Resolution.width, Resolution.height);
}

// Missing keys default to 0, so a fresh install gives windowed 0x0, which Apply refuses.
StartupDisplaySetup::Prefs StartupDisplaySetup::GetSavedPrefs() {
  Prefs p;
  // Any non-zero value counts as full screen.
  p.Fullscreen = PlayerPreferences::GetInt(_fullscreenKey, 0) != 0;
  p.Resolution.width = PlayerPreferences::GetInt(_resolutionWidthKey, 0);
  p.Resolution.height = PlayerPreferences::GetInt(_resolutionHeightKey, 0);
  return p;
}

StartupDisplaySetup::Prefs StartupDisplaySetup::GetActivePrefs() {
  Prefs p;
  p.Fullscreen = engine::Screen::fullScreen();
  p.Resolution.width = engine::Screen::width();
  p.Resolution.height = engine::Screen::height();
  return p;
}

// The check comes before any Screen call, so a refusal leaves both size and mode alone. Callers
// must look at the result.
bool StartupDisplaySetup::Apply(const Prefs& prefs) {
  if (prefs.Resolution.width <= 0 || prefs.Resolution.height <= 0) {
    Tolvar::Log::Error("StartupDisplaySetup",
                       Format("The display settings are not applied: {0}x{1} is not a screen resolution",
                              prefs.Resolution.width, prefs.Resolution.height));
    return false;
  }
  engine::Screen::SetFullScreen(prefs.Fullscreen);
  engine::Screen::SetResolution(prefs.Resolution.width, prefs.Resolution.height, prefs.Fullscreen);
  return true;
}

// Stores the values unchecked: a 0x0 saved here is read back as it is and refused only by Apply.
void StartupDisplaySetup::SavePrefs(const Prefs& prefs) {
  PlayerPreferences::SetInt(_fullscreenKey, prefs.Fullscreen ? 1 : 0);
  PlayerPreferences::SetInt(_resolutionHeightKey, prefs.Resolution.height);
  PlayerPreferences::SetInt(_resolutionWidthKey, prefs.Resolution.width);
}

}  // namespace Corvane
