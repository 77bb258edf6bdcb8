#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

class CanvasDialog;

namespace Corvane {

// The platform's on-screen keyboard, as the handler drives it.
class IOnScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };
  virtual ~IOnScreenKeyboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual Status GetStatus() const = 0;
  virtual void Close() = 0;
};

// The chat's on-screen keyboard: opens it with empty text, keeps its text to
// the supported characters while typing (tabs become blanks), hands the text
// to the submit callback when the player is done (never an empty text), and
// closes it on done, cancel or lost focus. On this platform there is no
// keyboard unless OpenPlatformKeyboard is set (a test's). The iOS build shows
// a blocker dialog behind the keyboard (made from KeyboardBlockerTemplate);
// closing the keyboard dismisses and forgets it when there is one.
class MobileKeyboardHandler : public engine::Behaviour {
 public:
  using Submit = std::function<void(const std::string& text)>;
  static inline std::function<std::shared_ptr<IOnScreenKeyboard>()> OpenPlatformKeyboard;

  void OpenKeyboard(Submit onSubmit);
  void ClearAndCloseKeyboard();
  [[nodiscard]] bool IsOpen() const { return _keyboard != nullptr; }

  engine::Ref<engine::GameObject> KeyboardBlockerTemplate;
  // The blocker dialog in front, or none (never on this platform).
  engine::Ref<CanvasDialog> KeyboardBlocker;

 protected:
  void Update() override;

 private:
  std::shared_ptr<IOnScreenKeyboard> _keyboard;
  Submit _onSubmit;
  BOOST_DESCRIBE_CLASS(MobileKeyboardHandler, (engine::Behaviour), (KeyboardBlockerTemplate), (), ())
};

}  // namespace Corvane
