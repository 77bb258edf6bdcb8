#pragma once

#include <limits>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIEvent.h"

using ScrollFollowEvent = engine::UIEvent<float>;

// Re-publishes a scroll view's normalised position as one number, optionally
// inverted, optionally at the end of the frame, and (FlipProtect) never a
// jump of a whole scroll length in one step. Main thread only.
class ScrollFollow : public engine::Behaviour {
 public:
  bool OneFrameDelay = false;
  bool Invert = false;
  ScrollFollowEvent OnChange;
  bool FlipProtect = true;

  void FollowVerticalScroll(engine::Vector2 scrollPos);
  void FollowHorizontalScroll(engine::Vector2 scrollPos);
  engine::Routine Change(float v);

 private:
  void Follow(float v);

  // No value sent yet while not a number.
  float _lastv = std::numeric_limits<float>::quiet_NaN();

  BOOST_DESCRIBE_CLASS(ScrollFollow, (engine::Behaviour), (), (), (OneFrameDelay, Invert, FlipProtect))
};
