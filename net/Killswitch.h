#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Hides its scene object unless the gateway lists its feature as enabled.
// The test runs once, when the component starts, after the application's
// start: the feature counts as enabled only when the gateway start-up is
// ready and its non-empty feature list holds SwitchName exactly (case
// matters). A later configuration does not run it again.
class Killswitch : public engine::Behaviour {
 public:
  std::string SwitchName;  // scene data

  // The rule both switch components apply.
  static bool IsFeatureEnabled(const std::string& switchName);

 protected:
  void Start() override;

 private:
  engine::Routine Check();
};

BOOST_DESCRIBE_STRUCT(Killswitch, (engine::Behaviour), (SwitchName))

}  // namespace Corvane
