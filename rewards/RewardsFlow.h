#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The post-match rewards sequence of the main menu, as the main-menu
// director plays it: the rewards of the last match, then the trophy effect
// after a delay. The rewards screens derive from this. Main thread only.
class RewardsFlow : public engine::Behaviour {
 public:
  virtual engine::Routine ShowRewards() = 0;
  // delay: seconds before the effect.
  virtual engine::Routine ShowTrophyRewardVfx(float delay) = 0;

  BOOST_DESCRIBE_CLASS(RewardsFlow, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
