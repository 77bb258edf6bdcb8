#pragma once

namespace engine {
class Transform;
}

namespace Corvane {
namespace SceneVisibility {

// While the battle scene is hidden (a live visibility registry whose flag is
// off), hides every object of the target's tree, inactive ones included,
// through the registry, so an object made during a hidden phase comes up
// hidden and shows again with the rest. Otherwise does nothing.
void ApplyBattleSceneVisibility(engine::Transform& target);

}  // namespace SceneVisibility
}  // namespace Corvane
