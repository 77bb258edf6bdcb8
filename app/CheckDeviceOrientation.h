#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/animation/StateMachineBehaviour.h"

namespace Corvane {

// On entering its animation state: sets the animator's boolean IsLandscapeKey
// to whether the screen is in landscape (the application's resolution
// monitor; portrait without one) and IsLandscapeFlagSetKey to true.
class CheckDeviceOrientation : public engine::StateMachineBehaviour {
 public:
  std::string IsLandscapeKey;
  std::string IsLandscapeFlagSetKey;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int32_t layerIndex) override;
};

BOOST_DESCRIBE_STRUCT(CheckDeviceOrientation, (engine::StateMachineBehaviour),
                      (IsLandscapeKey, IsLandscapeFlagSetKey))

}  // namespace Corvane
