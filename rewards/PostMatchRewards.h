#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// What the main-menu director plays after a match: the rewards sequence,
// then the trophy effect after a delay. RewardsFlow is the hub's one.
class PostMatchRewards : public engine::Behaviour {
 public:
  virtual engine::Routine ShowRewards() = 0;
  // postMatchDelay: seconds before the effect.
  virtual engine::Routine ShowTrophyRewardVfx(float postMatchDelay) = 0;

  BOOST_DESCRIBE_CLASS(PostMatchRewards, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
