#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Corvane {

// Whether the battle scene is shown, as views and sound posts read it
// wherever they sit below the scene. The battle scene's visibility registry
// (BattleSceneUIEnabler, which derives from this so that its readers keep
// one set of names) is the one writer: it enters itself as it wakes and
// leaves as it is destroyed, and lowers and raises the flag as it hides and
// shows the scene. Main thread only.
class BattleSceneVisibility {
 public:
  // The live registry; none outside a battle.
  static engine::Ref<engine::Behaviour>& LiveRegistry();
  // The global flag: true until a registry hides the scene, and again when
  // the next registry wakes.
  static bool& Visible();
  static bool IsVisible() { return Visible(); }
  // A registry exists and its flag is off.
  static bool RegistryHidden() { return LiveRegistry() && !Visible(); }
  // The flag is off, whether or not a registry exists.
  static bool FlagOff() { return !Visible(); }
};

}  // namespace Corvane
