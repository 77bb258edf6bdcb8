#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

// A notice with one button that shows and hides its own scene object; not a
// dialog of the stack (the battle hub's network-error notice). Main thread only.
class ConfirmDialog : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  Action OnPress;
  engine::Ref<engine::TextGraphic> _title, _content;
  // The button wired to OnPressOk; optional.
  engine::Ref<engine::Button> _okControl;

  // Keeps onPress, shows the localizations of both keys and activates the object.
  void Show(const std::string& title, const std::string& content, Action onPress);
  // Runs OnPress, then deactivates the object.
  void OnPressOk();

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(ConfirmDialog, (engine::Behaviour), (), (), (_title, _content, _okControl))
};

// The parts of a confirm button that shows a price.
class ConfirmButton : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> ButtonText;
  engine::Ref<engine::RectTransform> CurrencyIconRectTransform;
  engine::Ref<engine::TextGraphic> CurrencyAmount;

  BOOST_DESCRIBE_CLASS(ConfirmButton, (engine::Behaviour),
                       (ButtonText, CurrencyIconRectTransform, CurrencyAmount), (), ())
};
