#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off control. Setting isOn raises onValueChanged only when the value
// changes; SetIsOnWithoutNotify never does. A click or a submit flips it
// (when active and interactable). In a group, turning one on turns the
// others off, and the last one on cannot be turned off unless the group
// allows switching off. graphic (the check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Toggle() = default;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Ref<ToggleGroup> group() const { return group_; }
  void SetGroup(Ref<ToggleGroup> group);
  Ref<Graphic> graphic() const { return graphic_; }
  void SetGraphic(Ref<Graphic> g);

  UIEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void InternalToggle();
  void PlayEffect();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;

  BOOST_DESCRIBE_CLASS(Toggle, (Selectable), (), (), (isOn_, group_, graphic_))
};

}  // namespace engine
