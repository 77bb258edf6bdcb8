#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The hero selection screen over the main-menu island, as the hub and its
// director use it: whether it is showing, its show routine and its hide; and,
// for the Play button, the validity of the selected deck after each save.
// The screen itself derives from this. Main thread only.
class WayriderSelectionScreen : public engine::Behaviour {
 public:
  virtual bool WRScreenLoaded() const = 0;
  virtual engine::Routine Show() = 0;
  virtual void Hide() = 0;

  // Raised after the choices are saved, with the selected deck's validity.
  engine::Event<bool> OnDeckChanged;

  BOOST_DESCRIBE_CLASS(WayriderSelectionScreen, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
