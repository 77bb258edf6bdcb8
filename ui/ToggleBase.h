#pragma once

#include <stdexcept>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Corvane::UI {

class ToggleBaseGroup;

// An on/off control whose look is left to a subclass (PlayEffect). In a
// group, turning one on turns the others off; a group that does not allow
// switch-off keeps its last toggle on. A toggle is in its group's list
// exactly while it is active; its group survives disabling. Main thread only.
class ToggleBase : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
 public:
  engine::Ref<ToggleBaseGroup> m_Group;
  // Raised with the final state (a refused switch-off sends true).
  engine::UIEvent<bool> onValueChanged;
  bool m_IsOn = false;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void Set(bool value) { Set(value, true); }
  void Set(bool value, bool sendCallback);

  const engine::Ref<ToggleBaseGroup>& group() const { return m_Group; }
  void SetGroup(engine::Ref<ToggleBaseGroup> newGroup);
  void SetToggleGroup(engine::Ref<ToggleBaseGroup> newGroup, bool setMemberValue);

  // Shows the current state; `instant` skips any transition.
  virtual void PlayEffect(bool instant) = 0;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void InternalToggle();

  BOOST_DESCRIBE_CLASS(ToggleBase, (engine::Selectable), (), (), (m_Group, m_IsOn))
};

// Makes its toggles mutually exclusive.
class ToggleBaseGroup : public engine::Behaviour {
 public:
  bool m_AllowSwitchOff = false;

  bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
  void RegisterToggle(ToggleBase& toggle);
  void UnregisterToggle(ToggleBase& toggle);
  // Turns every other toggle of the list off; std::invalid_argument for a
  // toggle that is not in the list.
  void NotifyToggleOn(ToggleBase* toggle);
  bool AnyTogglesOn() const;
  std::vector<engine::Ref<ToggleBase>> ActiveToggles() const;
  // Every toggle off, even where switch-off is not allowed.
  void SetAllTogglesOff();
  const std::vector<engine::Ref<ToggleBase>>& Toggles() const { return m_Toggles; }

 private:
  std::vector<engine::Ref<ToggleBase>> m_Toggles;

  BOOST_DESCRIBE_CLASS(ToggleBaseGroup, (engine::Behaviour), (), (), (m_AllowSwitchOff))
};

// Shows the state by switching scene objects on and off.
class ToggleGameObject : public ToggleBase {
 public:
  engine::Ref<engine::GameObject> _displayOn, _displayOff;
  std::vector<engine::Ref<engine::GameObject>> _additionalOn, _additionalOff;

  void PlayEffect(bool instant) override;

  BOOST_DESCRIBE_CLASS(ToggleGameObject, (ToggleBase), (), (), (_displayOn, _displayOff, _additionalOn, _additionalOff))
};

}  // namespace Corvane::UI
