#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Toggle;

// Toggles of which at most one is on. Without allowSwitchOff one stays on:
// when the group starts with none on, its first toggle is turned on; with
// several on, all but the first are turned off.
class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  // Turns the other toggles off (their onValueChanged runs when sendCallback).
  void NotifyToggleOn(Toggle& t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  void EnsureValidState();
  std::vector<Toggle*> toggles() const;

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;

  BOOST_DESCRIBE_CLASS(ToggleGroup, (Behaviour), (), (), (allowSwitchOff_))
};

}  // namespace engine
