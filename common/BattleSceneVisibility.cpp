#include "common/BattleSceneVisibility.h"

namespace Corvane {

// Defined here, not inline in the header, so that every library above reads
// the one copy.
engine::Ref<engine::Behaviour>& BattleSceneVisibility::LiveRegistry() {
  static engine::Ref<engine::Behaviour> registry;
  return registry;
}

bool& BattleSceneVisibility::Visible() {
  static bool visible = true;
  return visible;
}

}  // namespace Corvane
