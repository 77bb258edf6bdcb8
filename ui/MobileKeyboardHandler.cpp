/*
 * Runs one keyboard session at a time: OpenKeyboard stores the callback and the keyboard, Update
 * polls it each frame, and ClearAndCloseKeyboard ends the session.
 */
#include "ui/MobileKeyboardHandler.h"

#include "common/Log.h"
#include "common/StringExtensions.h"
#include "engine/TypeRegistration.h"
#include "ui/CanvasDialog.h"

ENGINE_TYPE(Corvane::MobileKeyboardHandler, engine::Behaviour);

namespace Corvane {

void MobileKeyboardHandler::OpenKeyboard(Submit onSubmit) {
  _onSubmit = std::move(onSubmit);
  if (!OpenPlatformKeyboard) {
    Tolvar::Log::Warn("MobileKeyboardHandler", "No on-screen keyboard on this platform");
    return;
  }
  _keyboard = OpenPlatformKeyboard();
  // The platform hook may return null; the handler then simply stays closed.
  if (_keyboard) _keyboard->SetText("");
}

void MobileKeyboardHandler::ClearAndCloseKeyboard() {
  if (_keyboard) _keyboard->Close();
  _keyboard.reset();
  if (KeyboardBlocker) KeyboardBlocker->Dismiss();
  KeyboardBlocker = {};
}

void MobileKeyboardHandler::Update() {
  if (!_keyboard) return;
  const std::string text = _keyboard->Text();
  if (!text.empty()) {
    const std::string filtered = StringExtensions::FilterUnsupportedInput(text);
    // Written back only when the filter changed something, so ordinary typing is left alone.
    if (filtered != text) _keyboard->SetText(filtered);
  }
  switch (_keyboard->GetStatus()) {
    case IOnScreenKeyboard::Status::Done: {
      // Read again because the filter may just have replaced the text, and before closing drops
      // the keyboard.
      const std::string done = _keyboard->Text();
      Submit submit = _onSubmit;
      // Closes before the callback runs, so a callback that opens a new keyboard does not have it
      // closed again.
      ClearAndCloseKeyboard();
      if (!done.empty() && submit) submit(done);
      break;
    }
    case IOnScreenKeyboard::Status::Canceled:
    case IOnScreenKeyboard::Status::LostFocus:
      ClearAndCloseKeyboard();
      break;
    case IOnScreenKeyboard::Status::Visible:
      break;
  }
}

}  // namespace Corvane
