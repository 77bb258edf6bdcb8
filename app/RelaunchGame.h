#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// What the relaunch asks of the application it restarts.
class IRelaunchHost {
 public:
  virtual ~IRelaunchHost() = default;
  // The session-conflict dialog is showing.
  virtual bool SessionConflictShown() const = 0;
  // Restarts the whole application.
  virtual void RestartApplication() = 0;
};

// Restarts the whole application when it comes back from the background
// after at least _secondsToRestart seconds, unless the session-conflict
// dialog is showing. The composition root gives it the application
// (GiveHost); without one nothing is restarted.
class RelaunchGame : public engine::Behaviour {
 public:
  int32_t _secondsToRestart = 0;  // scene data; 0 switches the relaunch off

  void GiveHost(engine::Ref<IRelaunchHost> host) { _host = std::move(host); }

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CheckAfterAFrame(bool paused);

  engine::Ref<IRelaunchHost> _host;
};

BOOST_DESCRIBE_STRUCT(RelaunchGame, (engine::Behaviour), (_secondsToRestart))

}  // namespace Corvane
