#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Restarts the whole application when it comes back from the background
// after at least _secondsToRestart seconds, unless the session-conflict
// dialog is showing.
class RelaunchGame : public engine::Behaviour {
 public:
  int32_t _secondsToRestart = 0;  // scene data; 0 switches the relaunch off

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CheckAfterAFrame(bool paused);
};

BOOST_DESCRIBE_STRUCT(RelaunchGame, (engine::Behaviour), (_secondsToRestart))

}  // namespace Corvane
