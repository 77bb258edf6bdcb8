#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Decides what the main-menu hub shows. So far it holds what the hub's
// input reads: whether the post-match rewards have been played in this hub
// instance (set by the director's start-up sequence; false until then).
class MainMenuDirector : public engine::Behaviour {
 public:
  bool HasShownRewards() const { return _hasShownRewards; }

  bool _hasShownRewards = false;

  BOOST_DESCRIBE_CLASS(MainMenuDirector, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
