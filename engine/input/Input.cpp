/*
 * Static front for the one main InputDriver: plain queries pass straight through and hold no state
 * here. On top of that it maps mouse buttons to key codes, gives names to groups of keys, builds
 * axes from arrow keys and limits touches to one when multi-touch is off.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/Debug.h"
#include "engine/input/InputDriver.h"

namespace engine {

namespace {
InputDriver& D() { return InputDriver::Main(); }

enum class Edge { Held, Down, Up };
bool Key(KeyCode k, Edge e) {
  switch (e) {
    case Edge::Held:
      return D().GetKey(k);
    case Edge::Down:
      return D().GetKeyDown(k);
    case Edge::Up:
      return D().GetKeyUp(k);
  }
  return false;
}
// Counts on the mouse key codes being consecutive from Mouse0. Callers check for 0 to 2 first,
// since another number would land on some other key's code.
KeyCode MouseKey(int32_t button) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button); }

// The edge is tested per key, not for the group: with Return held, pressing Space makes "Submit"
// read down again, and releasing Space reads up while Return is still held.
bool Button(std::string_view name, Edge e) {
  if (name == "Submit") return Key(KeyCode::Return, e) || Key(KeyCode::KeypadEnter, e) || Key(KeyCode::Space, e);
  if (name == "Cancel") return Key(KeyCode::Escape, e);
  if (name == "Fire1") return Key(KeyCode::Mouse0, e) || Key(KeyCode::LeftControl, e);
  Debug::LogError("Input Button " + std::string(name) + " is not set up");
  return false;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return D().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return D().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return D().GetKeyUp(key); }
bool Input::anyKey() { return D().anyKey(); }
bool Input::anyKeyDown() { return D().anyKeyDown(); }

bool Input::GetMouseButton(int32_t button) { return button >= 0 && button <= 2 && Key(MouseKey(button), Edge::Held); }
bool Input::GetMouseButtonDown(int32_t button) {
  return button >= 0 && button <= 2 && Key(MouseKey(button), Edge::Down);
}
bool Input::GetMouseButtonUp(int32_t button) { return button >= 0 && button <= 2 && Key(MouseKey(button), Edge::Up); }
Vector3 Input::mousePosition() {
  const Vector2 p = D().mousePosition();
  return {p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() { return D().mouseScrollDelta(); }

// A finger lifted this frame still counts, because the driver keeps ended touches until its next
// sample.
int32_t Input::touchCount() {
  const auto n = static_cast<int32_t>(D().touches().size());
  return D().multiTouchEnabled ? n : (n > 0 ? 1 : 0);
}
Touch Input::GetTouch(int32_t index) {
  // Checks against touchCount rather than the driver's list, so with multi-touch off index 1
  // throws even while two fingers are down.
  if (index < 0 || index >= touchCount()) throw std::out_of_range("Input::GetTouch: index out of bounds");
  return D().touches()[static_cast<std::size_t>(index)];
}
bool Input::multiTouchEnabled() { return D().multiTouchEnabled; }
// Changes what is reported here; the driver goes on tracking all fingers.
void Input::SetMultiTouchEnabled(bool on) { D().multiTouchEnabled = on; }

bool Input::GetButton(std::string_view name) { return Button(name, Edge::Held); }
bool Input::GetButtonDown(std::string_view name) { return Button(name, Edge::Down); }
bool Input::GetButtonUp(std::string_view name) { return Button(name, Edge::Up); }
float Input::GetAxisRaw(std::string_view name) {
  // Opposite arrows held together cancel out: 1 - 1 = 0.
  if (name == "Horizontal") return (D().GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (D().GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
  if (name == "Vertical") return (D().GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (D().GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
  Debug::LogError("Input Axis " + std::string(name) + " is not set up");
  return 0.0f;
}

const std::string& Input::inputString() { return D().inputString(); }

}  // namespace engine
