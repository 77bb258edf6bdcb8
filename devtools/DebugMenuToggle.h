#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Slider;
class TextGraphic;
class Toggle;
}  // namespace engine

namespace Corvane {

// A pair of labelled toggles of the debug menu.
class DebugMenuToggle : public engine::Behaviour {
 public:
  enum class ToggleSelector : int32_t { First = 0, Second = 1 };

  engine::Ref<engine::Toggle> FirstToggle, SecondToggle;
  engine::Ref<engine::TextGraphic> FirstLabel, SecondLabel;

  // Each adds a listener to its toggle.
  void SetFirstToggleOnValueChanged(std::function<void(bool)> listener);
  void SetSecondToggleOnValueChanged(std::function<void(bool)> listener);
  void SetFirstText(const std::string& text);
  void SetSecondText(const std::string& text);
  // Turns on the second toggle for Second, else the first.
  void SetActiveToggle(ToggleSelector toggle);

 private:
  BOOST_DESCRIBE_CLASS(DebugMenuToggle, (engine::Behaviour),
                       (FirstToggle, SecondToggle, FirstLabel, SecondLabel), (), ())
};

// The debug menu's pawn animation speed slider and its text.
class PawnCombatSlider : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::TextGraphic> Text;

  // Shows "Multipler : {0}x" with the value.
  void SetText(float val);

 private:
  BOOST_DESCRIBE_CLASS(PawnCombatSlider, (engine::Behaviour), (Slider, Text), (), ())
};

}  // namespace Corvane
