#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace Corvane {

// Copies Target's world position and rotation and its local scale every
// frame, after the ordinary per-frame updates. Main thread only.
class FollowTransform : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;

 protected:
  void LateUpdate() override;
};

}  // namespace Corvane
