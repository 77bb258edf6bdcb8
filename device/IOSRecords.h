#pragma once

#include <functional>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The iOS build's pieces that scenes and content carry. On this platform
// nothing shows them; they keep their fields so shared scenes and content
// load the same.

// A full-screen surface shown behind the on-screen keyboard on iOS: a press
// on it runs the callback (the keyboard handler closes the keyboard).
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

// The iOS log bridge; every operation does nothing on this platform.
class IOSLogger : public engine::Behaviour {
  BOOST_DESCRIBE_CLASS(IOSLogger, (engine::Behaviour), (), (), ())
};

// The iOS game service's sign-in settings; none on this platform.
class GameCenterAuth : public engine::DataAsset {
  BOOST_DESCRIBE_CLASS(GameCenterAuth, (engine::DataAsset), (), (), ())
};

}  // namespace Corvane
