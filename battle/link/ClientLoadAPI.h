#pragma once

#include <boost/describe/class.hpp>

#include "common/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"

namespace Corvane {

// The application's child service that builds the battle message-id map at
// start-up, before any battle scene exists. It holds no state.
class ClientLoadAPI : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  // Fills the id map with the client message classes and ends at once,
  // without waiting a frame.
  engine::Routine AfterAppStart() override;
};

BOOST_DESCRIBE_STRUCT(ClientLoadAPI, (engine::Behaviour), ())

}  // namespace Corvane
