#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

// Keeps the screen from dimming while at least one guard exists: the first
// guard sets the sleep time-out to never sleep, and the system setting comes
// back when the last one is destroyed. Main thread only.
class ScreenTimeoutBehavior : public engine::Behaviour {
 public:
  void Register();
  void Unregister();
  // The live guards.
  static const std::vector<engine::Ref<ScreenTimeoutBehavior>>& Behaviors() { return _behaviors; }

 protected:
  void Awake() override { Register(); }
  void OnDestroy() override { Unregister(); }

 private:
  static inline std::vector<engine::Ref<ScreenTimeoutBehavior>> _behaviors;

  BOOST_DESCRIBE_CLASS(ScreenTimeoutBehavior, (engine::Behaviour), (), (), ())
};
