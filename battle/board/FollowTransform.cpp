/*
 * Keeps an object on its Target by overwriting its pose and scale late in the frame; without a
 * Target it stays put.
 */
#include "battle/board/FollowTransform.h"

#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void FollowTransform::LateUpdate() {
  const engine::Transform* target = Target.get();
  if (!target) return;
  transform().SetPositionAndRotation(target->position(), target->rotation());
  transform().SetLocalScale(target->localScale());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::FollowTransform, engine::Behaviour);
