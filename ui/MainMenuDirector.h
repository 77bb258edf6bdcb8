#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Decides what the main-menu hub shows. So far it holds what the hub's
// input reads: whether the post-match rewards have been played in this hub
// instance (set by the director's start-up sequence; false until then), and
// the entry into hero selection that the events ask for.
class MainMenuDirector : public engine::Behaviour {
 public:
  bool HasShownRewards() const { return _hasShownRewards; }
  // Starts the hub's move into hero selection. The hub's screens arrive with
  // the hub; until then the request is logged.
  virtual void EnterWayriderSelect();

  bool _hasShownRewards = false;

  BOOST_DESCRIBE_CLASS(MainMenuDirector, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
