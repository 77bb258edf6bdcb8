#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Corvane {

// A curved path from a start to an end point: progress along it follows
// Speed, the path swerves sideways by Swerve and lifts along Plane by Lift
// (Scale.x and Scale.y scale the two). Any curve may be absent. Projectile
// and card-movement tasks advance the progress themselves and call Follow.
struct TargetCurve {
  std::optional<engine::AnimationCurve> Speed;
  std::optional<engine::AnimationCurve> Swerve;
  std::optional<engine::AnimationCurve> Lift;
  engine::Vector3 Plane = engine::Vector3::up();
  engine::Vector2 Scale{1.0f, 1.0f};

  TargetCurve() = default;
  TargetCurve(engine::Vector3 plane, engine::Vector2 scale, std::optional<engine::AnimationCurve> speed,
              std::optional<engine::AnimationCurve> swerve, std::optional<engine::AnimationCurve> lift);

  engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 end, float k) const;
  // The rotation facing the direction of travel at k, Plane up.
  engine::Quaternion Facing(engine::Vector3 start, engine::Vector3 end, float k) const;
  // Places the target at k along the path, facing its travel.
  void Follow(engine::Transform& target, engine::Vector3 start, engine::Vector3 end, float k) const;

  // A curve from (0, start) to (1, end); keys counts both end keys, and the
  // inner ones are jittered by up to xvariance in time and yvariance in value.
  static engine::AnimationCurve RandomAnimationCurve(int keys, float start, float end, float yvariance,
                                                     float xvariance);

 private:
  // Facing, with p the point at k.
  engine::Quaternion FacingFrom(engine::Vector3 p, engine::Vector3 start, engine::Vector3 end, float k) const;
};

}  // namespace Corvane
