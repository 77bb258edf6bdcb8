#pragma once

#include <functional>

#include <boost/describe/class.hpp>

#include "ui/CanvasDialog.h"

namespace Corvane {

// A full-screen surface shown behind the on-screen keyboard on iOS: a press
// on it runs the callback (the keyboard handler closes the keyboard). On this
// platform nothing shows it; it keeps its fields so shared scenes and content
// load the same.
class IOSKeyboardBlocker : public CanvasDialog {
 public:
  void SetBlockerCallback(std::function<void()> callback) { _callback = std::move(callback); }
  // Bound to the blocker's input surface.
  void OnBlockerHit() {
    if (_callback) _callback();
  }

 private:
  std::function<void()> _callback;
  BOOST_DESCRIBE_CLASS(IOSKeyboardBlocker, (CanvasDialog), (), (), ())
};

}  // namespace Corvane
