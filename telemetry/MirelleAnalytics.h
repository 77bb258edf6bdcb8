#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"

namespace Corvane {

// The analytics hub, a child service of the application object. Stand-in
// until device integration and telemetry land: it keeps its providers and the
// events it was asked to send in memory.
class MirelleAnalytics : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  // Adds the install-attribution provider and logs the install event, in one step.
  engine::Routine AfterAppStart() override;
  // The player's answer to the supplementary content download.
  void LogSupplementaryDownloadEvent(const std::string& platform, const std::string& userAction);

  // An error dialog was shown: the player's external id (the engine
  // preference "external_player_id"), the error kind's name and its message.
  void LogErrorDialogDisplayedEvent(const std::string& errorType, const std::string& errorBody);

  const std::vector<std::string>& Providers() const { return _providers; }
  const std::vector<std::string>& Events() const { return _events; }

 private:
  std::vector<std::string> _providers;
  std::vector<std::string> _events;
};

BOOST_DESCRIBE_STRUCT(MirelleAnalytics, (engine::Behaviour), ())

}  // namespace Corvane
