#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "app/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"

namespace Corvane {

class MirelleWebManager;

// The gateway start-up, a child service of the application object. Stand-in
// until the gateway start-up lands: its start routine builds the game's web
// manager for the selected environment and hands it to the application
// object; it fetches no configuration.
class GatewayConfiguration : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  engine::Routine AfterAppStart() override;

  // Ends once the application object exists and holds a web manager whose
  // configuration has been fetched.
  static engine::Routine IsReady();
};

BOOST_DESCRIBE_STRUCT(GatewayConfiguration, (engine::Behaviour), ())

}  // namespace Corvane
