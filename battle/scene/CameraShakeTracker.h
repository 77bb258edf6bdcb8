#pragma once

#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/SceneRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// Marks a camera object as shakeable; the key it is enrolled under.
class CameraProxy : public engine::Behaviour {};

// The application's one shaker: knows every enrolled camera and where it
// rests. A shake jitters all cameras enrolled when it starts by one random
// offset per frame in x and y, full strength for the first three quarters of
// its duration and fading linearly to zero by the end, then puts every one
// still enrolled back exactly at rest. Shakes are not queued: two at once
// both write each frame and both restore. Main thread only.
class CameraShakeTracker : public engine::Behaviour {
 public:
  // A camera already enrolled keeps its first rest position.
  void RegisterCamera(const engine::Ref<CameraProxy>& cam, engine::Vector3 originalPos);
  void UnregisterCamera(const engine::Ref<CameraProxy>& cam);
  // The caller runs it (it ends in its first step for a duration of 0).
  engine::Routine ShakeCameras(float intensity, float duration);

  bool Enrolled(const engine::Ref<CameraProxy>& cam) const;

 private:
  // Created on the first enrolment; enrolment order.
  std::vector<std::pair<engine::Ref<CameraProxy>, engine::Vector3>> _camerasToBeShaken;
  bool _everEnrolled = false;
  // Read by each reaction that shakes the screen with no tracker assigned.
  engine::SceneRegistry<CameraShakeTracker> _registered{this};
};

// Enrols the camera proxy of its object with the application's shaker once
// there is one (at its world position then), each time it is enabled; leaves
// on destruction only (disabling keeps the enrolment).
class CameraShakeEffect : public engine::Behaviour {
 public:
  engine::Ref<CameraProxy> _cam;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Enrol();
};

}  // namespace Corvane
