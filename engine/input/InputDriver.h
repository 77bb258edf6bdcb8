#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the player does, fed by a test or by the client's window layer, and
// the per-frame state that Input reads.
//
// Feeding may happen at any time; the engine applies what was fed in the
// input phase of the next frame (Sample), so every frame sees one fixed
// state:
// - a key, mouse button or touch pressed since the last frame reads "down"
//   in exactly that frame, held in the frames after, "up" in the frame of
//   its release;
// - a second change of one key, button or finger in a frame is carried to
//   the next frame, with everything fed after it for the same target, so
//   every press fed is seen, in order, and a quick tap is never lost: down
//   in one frame, up in the next (a finger lifted in a frame presses again
//   in the one after);
// - the mouse's moves and scrolls stay in order with its buttons: a move
//   fed after a button changed in the frame, and every mouse event fed
//   after one that waits, waits too, so a press is seen where it was made;
// - touch moves merge: a touch that began this frame stays Began at its
//   latest position; several moves give one Moved with the summed delta;
// - typed text (inputString) and scroll deltas are summed for the frame.
// Main thread only.
class InputDriver {
 public:
  static InputDriver& Main();

  // Nothing pressed, no touches, mouse at (0, 0), nothing queued.
  void Reset();

  // ---- feeding ----
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // KeyDown now and KeyUp after it (seen in two frames).
  void PressKey(KeyCode key);
  void SetMousePosition(Vector2 position);
  // Buttons 0 (left), 1 (right), 2 (middle); others are ignored.
  void MouseButtonDown(int32_t button);
  void MouseButtonUp(int32_t button);
  void Scroll(Vector2 delta);
  void TouchDown(int32_t fingerId, Vector2 position);
  void TouchMove(int32_t fingerId, Vector2 position);
  void TouchUp(int32_t fingerId);
  void TouchCancel(int32_t fingerId);
  // Text typed this frame, UTF-8 ('\b' backspace, '\n' return).
  void Type(std::string_view text);

  // ---- frame state ----
  // Applies what was fed since the last sample (the engine calls it once a
  // frame in the input phase).
  void Sample();

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  Vector2 mouseScrollDelta() const { return scroll_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::string& inputString() const { return inputString_; }
  int64_t samples() const { return samples_; }
  // Fed and not yet applied.
  bool HasQueued() const { return !queue_.empty(); }

  // Off: Input reports only the first finger.
  bool multiTouchEnabled = true;

 private:
  enum class Kind { KeyDown, KeyUp, MouseMove, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel, Type };
  struct Feed {
    Kind kind;
    int32_t code = 0;  // key code, mouse button key code or finger id
    Vector2 value{};
    std::string text;
  };
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  // Applies one fed event; false when it must wait for the next frame.
  bool Apply(const Feed& f, std::vector<int64_t>& changed);

  std::deque<Feed> queue_;
  std::array<KeyState, kMaxKeyCode> keys_{};
  std::vector<int32_t> downKeys_;  // keys down or up this frame, to clear
  Vector2 mousePosition_{};
  Vector2 lastMousePosition_{};
  Vector2 mouseDelta_{};
  Vector2 scroll_{};
  std::vector<Touch> touches_;
  std::string inputString_;
  int64_t samples_ = 0;
};

}  // namespace engine
