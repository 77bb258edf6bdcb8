#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Rect.h"

namespace Corvane {

// The application object's screen watcher: the current orientation and the
// event raised when the screen's size or orientation changed. Setting the
// orientation hands it to the tuning selection. Its detection of screen
// changes arrives with the battle scene; until then whoever knows of a
// change sets the orientation and raises the event.
class ResolutionMonitor : public engine::Behaviour {
 public:
  enum class Orientation : int32_t { Any = 0, Landscape = 1, Portrait = 2 };

  // True once the screen values were computed.
  bool Initialized = false;
  engine::Event<> OnDimensionsChanged;

  Orientation CurrentOrientation() const { return _currentOrientation; }
  void SetCurrentOrientation(Orientation o);

  // The part of the screen the game lays its UI out in, in pixels: the set
  // area, or the whole screen while none is set (zero size).
  engine::Rect TrimmedRect() const;
  void SetTrimmedRect(engine::Rect rect) { _trimmedRect = rect; }

 private:
  Orientation _currentOrientation = Orientation::Any;
  engine::Rect _trimmedRect;

  BOOST_DESCRIBE_CLASS(ResolutionMonitor, (engine::Behaviour), (Initialized), (), ())
};

BOOST_DESCRIBE_ENUM(ResolutionMonitor::Orientation, Any, Landscape, Portrait)

}  // namespace Corvane
