#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class TextGraphic;
}

// A button that also reports hovering (while interactable), a press released
// off the button (cancel), and greys its text while disabled. Main thread only.
class ButtonExtended : public engine::Button {
 public:
  bool ChangeTextColorOnDisable = false;
  engine::Ref<engine::TextGraphic> TextColorOnDisableTarget;
  engine::Color TextDefaultColor{1, 1, 1, 1};
  engine::Color TextDisabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::UIEvent<> OnButtonHover;
  engine::UIEvent<> OnButtonCancel;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  BOOST_DESCRIBE_CLASS(ButtonExtended, (engine::Button),
                       (ChangeTextColorOnDisable, TextColorOnDisableTarget, TextDefaultColor,
                        TextDisabledColor),
                       (), ())
};
