#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class MirelleInputFieldHandler;

// A button with a text field that sends a new display name to the gateway:
// one send at a time; a blank name sends nothing; a refused or failed send
// raises the "displayNameInvalid" toast and allows another try; after a
// success the button sends no second name. Main thread only.
class CreateDisplayNameButton : public engine::Behaviour {
 public:
  engine::Ref<MirelleInputFieldHandler> inputField;
  std::vector<engine::Ref<engine::GameObject>> InputBlockers;

  bool HasBeenInjected() const { return _hasBeenInjected; }
  void SetHasBeenInjected(bool on) { _hasBeenInjected = on; }
  void SetDisplayName();
  // A send runs or has succeeded.
  bool Sending() const { return _setDisplayName.running() || _sent; }
  // A send routine is running now.
  bool SendRunning() const { return _setDisplayName.running(); }

 private:
  engine::Routine SendRoutine();

  engine::RoutineHandle _setDisplayName;
  bool _sent = false;
  bool _hasBeenInjected = false;

  BOOST_DESCRIBE_CLASS(CreateDisplayNameButton, (engine::Behaviour), (inputField), (), ())
};

}  // namespace Corvane
