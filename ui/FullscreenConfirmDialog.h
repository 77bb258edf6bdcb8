#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "ui/StandardDialogs.h"

// A yes/no question that answers No by itself when the player lets its
// countdown run out (a display change kept only when confirmed).
class FullscreenConfirmDialog : public SimpleDialog {
 public:
  // Seconds until the dialog answers No.
  float _failDelay = 15.0f;
  // Localization key of the countdown's prefix.
  std::string _timerKey = "fullscreenMessage";
  engine::Ref<engine::TextGraphic> _timerText;

  engine::Ref<FullscreenConfirmDialog> Show(Action yes, Action no) const;

 protected:
  // A frame after it starts running, the countdown starts; at its end, OnNo.
  void Start() override;

 private:
  engine::Routine Countdown();

  BOOST_DESCRIBE_CLASS(FullscreenConfirmDialog, (SimpleDialog), (), (), (_failDelay, _timerKey, _timerText))
};
