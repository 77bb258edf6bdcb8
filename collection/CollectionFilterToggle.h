#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "collection/CollectionListFilters.h"
#include "engine/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class SpriteSwap;

namespace Corvane {

// One toggle of a filter panel: it stands for one value of one query set.
// A press hands the value to the panel, then plays the on or off sound by
// the value's new state; the toggle draws that state with its sprite swap
// and shows its "on" text while the value is not selected (the "off" text
// while it is). A toggle not wired draws as not selected and is silent.
// Main thread only.
class CollectionFilterToggle : public engine::Behaviour {
 public:
  using Send = std::function<void(const std::string&)>;
  using Test = std::function<bool(const std::string&)>;

  static constexpr const char* SfxUiGlobalOn = "UI_Global_On";
  static constexpr const char* SfxUiGlobalOff = "UI_Global_Off";

  CollectionFilterSet FilterSet = CollectionFilterSet::Mana;
  std::string Value;
  engine::Ref<engine::GameObject> _toggleOnText, _toggleOffText;

  // Keeps the press action and the test, makes the button interactable
  // unless disabled, and returns UpdateState for the panel's redraw event.
  std::function<void(bool)> Wire(Send send, Test test, bool disabled);
  void Toggle();
  void UpdateState(bool withCallbacks);
  bool Selected() const { return _recv && _recv(Value); }

 protected:
  void Awake() override;

 private:
  engine::Ref<::SpriteSwap> _swap;
  engine::Ref<engine::Button> _button;
  Send _send;
  Test _recv;

  BOOST_DESCRIBE_CLASS(CollectionFilterToggle, (engine::Behaviour), (FilterSet, Value), (),
                       (_toggleOnText, _toggleOffText))
};

}  // namespace Corvane
