#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "app/GraphicsSettingsResolution.h"
#include "engine/Behaviour.h"

namespace Corvane {

// The saved display mode of the desktop build, kept in the player settings
// ("fullscreenMode" 1 or 0, "resolutionWidthKey", "resolutionHeightKey").
class StartupDisplaySetup : public engine::Behaviour {
 public:
  static constexpr const char* _fullscreenKey = "fullscreenMode";
  static constexpr const char* _resolutionWidthKey = "resolutionWidthKey";
  static constexpr const char* _resolutionHeightKey = "resolutionHeightKey";

  struct Prefs {
    bool Fullscreen = false;
    GraphicsSettingsResolution Resolution;
    Prefs Clone() const { return *this; }
    // "<type>\nFullscreen:True\nResolution:1920x1080".
    std::string ToString() const;
  };

  // Windowed at 0 x 0 on a fresh install.
  static Prefs GetSavedPrefs();
  static Prefs GetActivePrefs();
  static bool NeedsConfirmation(const Prefs& prefs) { return prefs.Fullscreen; }
  // Switches the screen to the settings; a resolution that is not a screen
  // size (0 x 0 as a fresh install saves, or negative) is refused with one
  // logged line and changes nothing. True when applied.
  [[nodiscard]] static bool Apply(const Prefs& prefs);
  static void SavePrefs(const Prefs& prefs);

 private:
  BOOST_DESCRIBE_CLASS(StartupDisplaySetup, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
