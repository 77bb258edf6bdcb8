#pragma once

#include "engine/Behaviour.h"

namespace Corvane {

// The battle scene's visibility registry: sounds of the battle stay silent
// while it is hidden. Its flag is on at start and whenever a battle scene
// starts; the battle scene switches it.
class BattleSceneUIEnabler : public engine::Behaviour {
 public:
  static engine::Ref<BattleSceneUIEnabler>& Instance() {
    static engine::Ref<BattleSceneUIEnabler> instance;
    return instance;
  }
  static bool& Visible() {
    static bool visible = true;
    return visible;
  }
  // A registry exists and its flag is off.
  static bool RegistryHidden() { return Instance() && !Visible(); }
  // The flag is off, whether or not a registry exists.
  static bool FlagOff() { return !Visible(); }
};

}  // namespace Corvane
