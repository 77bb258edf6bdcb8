#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {

// A camera pose candidate: its object's world pose and its vertical field of
// view. The camera brains choose among the live ones (active and enabled) by
// priority; among equal priorities the one enabled last wins. Main thread.
class VirtualCamera : public Behaviour {
 public:
  VirtualCamera() = default;
  ~VirtualCamera() override;

  int32_t priority = 10;
  float fieldOfView = 60.0f;  // vertical, degrees

  // Grows each time a virtual camera is enabled (ties between priorities).
  uint64_t activationOrder() const { return activation_; }
  // The live virtual cameras, in the order they were enabled.
  static const std::vector<VirtualCamera*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t activation_ = 0;

  BOOST_DESCRIBE_CLASS(VirtualCamera, (Behaviour), (priority, fieldOfView), (), ())
};

}  // namespace engine
