#include "battle/board/BoardVisibility.h"

#include <vector>

#include "battle/scene/BattleSceneUIEnabler.h"
#include "engine/Transform.h"

namespace Corvane::SceneVisibility {

void ApplyBattleSceneVisibility(engine::Transform& target) {
  if (!BattleSceneUIEnabler::RegistryHidden()) return;
  BattleSceneUIEnabler& registry = *BattleSceneUIEnabler::Instance();
  // Depth first over a copy of each child list: hiding changes no parent.
  std::vector<engine::Transform*> open{&target};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    registry.Hide(*t);
    for (engine::Transform* child : t->children())
      if (child) open.push_back(child);
  }
}

}  // namespace Corvane::SceneVisibility
