#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut };
BOOST_DESCRIBE_ENUM(CameraBlendStyle, Cut, EaseInOut)

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;  // seconds; 0 or less cuts
};
BOOST_DESCRIBE_STRUCT(CameraBlendDefinition, (), (style, time))

// A blend for one pair of virtual cameras, by object name; "" matches any.
struct CameraCustomBlend {
  std::string from;
  std::string to;
  CameraBlendDefinition blend;
};
BOOST_DESCRIBE_STRUCT(CameraCustomBlend, (), (from, to, blend))

enum class BrainUpdateMethod { LateUpdate, FixedUpdate };
BOOST_DESCRIBE_ENUM(BrainUpdateMethod, LateUpdate, FixedUpdate)

// Drives the Camera on its object from the virtual cameras: once per update
// (LateUpdate, or each fixed step) it takes the live camera of highest
// priority (ties: the one enabled last). When that changes, the first
// custom blend matching the pair (exact names before "" wildcards, in list
// order) or else the default blend decides: Cut puts the camera on the new
// one at once; EaseInOut moves position, rotation and field of view from
// where the camera was (mid-blend: from where the blend had got to) to the
// new one along a smooth step over the blend's time. With no live virtual
// camera the camera stays where it is. Main thread only.
class CameraBrain : public Behaviour {
 public:
  CameraBlendDefinition defaultBlend;
  std::vector<CameraCustomBlend> customBlends;
  BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;

  // The virtual camera the brain follows (or blends to); absent when none.
  const Ref<VirtualCamera>& activeVirtualCamera() const { return live_; }
  bool isBlending() const { return blendTime_ > 0.0f && blendElapsed_ < blendTime_; }
  // 0..1 through the running blend; 1 when none runs.
  float blendProgress() const;
  // One update by dt seconds, as the engine does each frame.
  void ManualUpdate(float dt);

 protected:
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  Ref<VirtualCamera> ChooseLive() const;
  CameraBlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera& to) const;
  void Apply(float dt);

  Ref<VirtualCamera> live_;
  Vector3 fromPosition_;
  Quaternion fromRotation_ = Quaternion::identity();
  float fromFov_ = 60.0f;
  float blendTime_ = 0.0f;
  float blendElapsed_ = 0.0f;

  BOOST_DESCRIBE_CLASS(CameraBrain, (Behaviour), (defaultBlend, customBlends, updateMethod), (), ())
};

}  // namespace engine
