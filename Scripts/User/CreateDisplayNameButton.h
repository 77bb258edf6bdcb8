#pragma once

#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class MirelleInputFieldHandler;
class PlayerAPIService;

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
  // The player service the name is sent to; given by whoever places the
  // button. Without one a send is refused as a failed one.
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApiService.Give(std::move(source));
  }

 private:
  engine::Routine SendRoutine();

  engine::RoutineHandle _setDisplayName;
  bool _sent = false;
  bool _hasBeenInjected = false;
  GivenService<PlayerAPIService> _playerApiService{"player service"};

  BOOST_DESCRIBE_CLASS(CreateDisplayNameButton, (engine::Behaviour), (inputField), (), ())
};

}  // namespace Corvane
