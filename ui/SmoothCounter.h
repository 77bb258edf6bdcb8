#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class TextGraphic;
}

namespace Corvane {

class UIPreferences;

// A number on the text of its object that counts down one step per counter
// interval (UIPreferences.UICounterUpdateInterval once the application has
// started, 0.05 s before). It only counts down. Main thread only.
class SmoothCounter : public engine::Behaviour {
 public:
  // -1 until a count-down read the text.
  int32_t GetCurrentCount() const { return _currentCount; }
  // Down to targetValue, showing each number; ends at once for a target at or above the count.
  engine::Routine SmoothCountTo(int32_t targetValue);
  // Down by decrement from the number the text shows, when that number is
  // above 0 and at least decrement; a text that is no number counts as 0.
  engine::Routine CountDownBy(int32_t decrement);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine TakePreferences();

  engine::Ref<UIPreferences> _uiPrefs;
  engine::Ref<engine::TextGraphic> _counterText;
  int32_t _currentCount = -1;
  engine::RoutineHandle _takePreferences;

  BOOST_DESCRIBE_CLASS(SmoothCounter, (engine::Behaviour), (), (), (_currentCount))
};

}  // namespace Corvane
