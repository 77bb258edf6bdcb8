/*
 * Queues fed input and turns it into one fixed state per frame. The feeding methods just append to
 * queue_; Sample clears the last frame's edges, then hands the queued events to Apply in order and
 * puts those that must wait back for the next call. Mouse buttons are stored as key codes, so they
 * share the key table and its down and up flags. The getters read what the last Sample left.
 */
#include "engine/input/InputDriver.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

namespace {
constexpr int64_t kKeyTag = 0;
// Keys, fingers and the mouse share one int64 tag space. A 32-bit finger id added to this base
// stays clear of key codes below and of the mouse tags above.
constexpr int64_t kTouchTag = int64_t{1} << 40;
// The mouse as a whole: its moves, scrolls and buttons.
constexpr int64_t kMouseTag = int64_t{1} << 41;
// The mouse's moves alone.
constexpr int64_t kMouseMoveTag = kMouseTag + 1;

// Guards each index into keys_: code 0 and codes from kMaxKeyCode up are dropped when fed and read
// false when queried.
bool ValidKey(int32_t code) { return code > 0 && code < kMaxKeyCode; }
bool IsMouseButton(int32_t code) {
  return code >= static_cast<int32_t>(KeyCode::Mouse0) && code <= static_cast<int32_t>(KeyCode::Mouse2);
}
}  // namespace

InputDriver& InputDriver::Main() {
  static InputDriver driver;
  return driver;
}

// Replaces the whole object, so multiTouchEnabled returns to true and the sample count to 0 as
// well.
void InputDriver::Reset() { *this = InputDriver(); }

void InputDriver::KeyDown(KeyCode key) {
  queue_.push_back({Kind::KeyDown, static_cast<int32_t>(key), {}, {}});
}
void InputDriver::KeyUp(KeyCode key) { queue_.push_back({Kind::KeyUp, static_cast<int32_t>(key), {}, {}}); }
void InputDriver::PressKey(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}
void InputDriver::SetMousePosition(Vector2 position) { queue_.push_back({Kind::MouseMove, 0, position, {}}); }
void InputDriver::MouseButtonDown(int32_t button) {
  if (button < 0 || button > 2) return;
  KeyDown(static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button));
}
void InputDriver::MouseButtonUp(int32_t button) {
  if (button < 0 || button > 2) return;
  KeyUp(static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button));
}
void InputDriver::Scroll(Vector2 delta) { queue_.push_back({Kind::Scroll, 0, delta, {}}); }
void InputDriver::TouchDown(int32_t fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchDown, fingerId, position, {}});
}
void InputDriver::TouchMove(int32_t fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchMove, fingerId, position, {}});
}
void InputDriver::TouchUp(int32_t fingerId) { queue_.push_back({Kind::TouchUp, fingerId, {}, {}}); }
void InputDriver::TouchCancel(int32_t fingerId) { queue_.push_back({Kind::TouchCancel, fingerId, {}, {}}); }
void InputDriver::Type(std::string_view text) { queue_.push_back({Kind::Type, 0, {}, std::string(text)}); }

void InputDriver::Sample() {
  ++samples_;
  // downKeys_ names the keys whose edges the last sample set, which saves a walk over the whole
  // table. held is left alone.
  for (int32_t code : downKeys_) {
    keys_[static_cast<std::size_t>(code)].down = false;
    keys_[static_cast<std::size_t>(code)].up = false;
  }
  downKeys_.clear();
  // Ended touches stay readable for one frame and go before new events apply, so a carried press
  // of the same finger finds its place free.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.deltaTime = Time::unscaledDeltaTime;
  }
  scroll_ = {};
  inputString_.clear();
  lastMousePosition_ = mousePosition_;

  // Targets changed in this sample: a second change of one of them (and
  // everything fed after it for the same target) waits for the next frame.
  // The mouse has one position a frame: a move fed after one of its buttons
  // changed waits too (the press or release is seen where it was made), and
  // so does every mouse event (move, scroll, button) fed after one that
  // waits.
  std::vector<int64_t> changed;
  // changed holds targets already altered in this sample; blocked holds targets with an event
  // waiting, whose later events must not overtake it.
  std::vector<int64_t> blocked;
  std::deque<Feed> carried;
  auto isBlocked = [&](int64_t target) {
    return std::find(blocked.begin(), blocked.end(), target) != blocked.end();
  };
  auto block = [&](int64_t target) {
    if (!isBlocked(target)) blocked.push_back(target);
  };
  // Each event leaves queue_ once, and waiting ones gather in carried in their old order, so the
  // loop ends and the order survives.
  while (!queue_.empty()) {
    Feed f = std::move(queue_.front());
    queue_.pop_front();
    const bool touch = f.kind == Kind::TouchDown || f.kind == Kind::TouchMove || f.kind == Kind::TouchUp ||
                       f.kind == Kind::TouchCancel;
    const bool key = f.kind == Kind::KeyDown || f.kind == Kind::KeyUp;
    const bool pointerMove = f.kind == Kind::MouseMove;
    const bool mouseButton = key && IsMouseButton(f.code);
    const bool mouse = pointerMove || mouseButton || f.kind == Kind::Scroll;
    // Mouse moves, scrolls and text get -1. Moves and scrolls are held back through the mouse tags
    // instead; text has no tag and goes in at once, even past a waiting key.
    const int64_t target = touch ? kTouchTag + f.code : (key ? kKeyTag + f.code : -1);
    // For press, move, release of button 0 in one frame: the press applies and blocks moves, the
    // move waits and blocks the whole mouse, so the release waits too. The next sample applies
    // both, and the release is seen at the new position.
    const bool wait = (target >= 0 && isBlocked(target)) || (mouse && isBlocked(kMouseTag)) ||
                      (pointerMove && isBlocked(kMouseMoveTag));
    // Apply also returns true for events it drops. Comparing sizes tells a real button change from
    // a repeated press, which must not hold back the moves after it.
    const std::size_t changes = changed.size();
    if (wait || !Apply(f, changed)) {
      if (target >= 0) block(target);
      if (mouse) block(kMouseTag);
      carried.push_back(std::move(f));
    } else if (mouseButton && changed.size() > changes) {
      block(kMouseMoveTag);
    }
  }
  queue_ = std::move(carried);
  mouseDelta_ = mousePosition_ - lastMousePosition_;
}

// True means finished, whether applied or dropped. False means try again next frame, so each false
// return comes before any state is touched.
bool InputDriver::Apply(const Feed& f, std::vector<int64_t>& changed) {
  auto seen = [&](int64_t target) {
    return std::find(changed.begin(), changed.end(), target) != changed.end();
  };
  switch (f.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      if (!ValidKey(f.code)) return true;
      KeyState& k = keys_[static_cast<std::size_t>(f.code)];
      const bool press = f.kind == Kind::KeyDown;
      // Tested before seen, so a repeated press is dropped rather than carried. Press, release,
      // press of one key spreads over three frames: down, up, down.
      if (k.held == press) return true;  // already in that state
      if (seen(kKeyTag + f.code)) return false;
      changed.push_back(kKeyTag + f.code);
      k.held = press;
      (press ? k.down : k.up) = true;
      downKeys_.push_back(f.code);
      return true;
    }
    case Kind::MouseMove:
      mousePosition_ = f.value;
      return true;
    case Kind::Scroll:
      scroll_ = scroll_ + f.value;
      return true;
    case Kind::Type:
      inputString_ += f.text;
      return true;
    case Kind::TouchDown: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == f.code; });
      const bool ended =
          it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
      // The repeat's position is ignored too; moving a finger that is down takes a TouchMove.
      if (it != touches_.end() && !ended) return true;  // that finger is already down
      // A finger lifted in this frame presses again in the next.
      if (ended || seen(kTouchTag + f.code)) return false;
      changed.push_back(kTouchTag + f.code);
      Touch t;
      t.fingerId = f.code;
      t.position = t.rawPosition = f.value;
      t.deltaTime = Time::unscaledDeltaTime;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      return true;
    }
    case Kind::TouchMove: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == f.code; });
      if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
        return it == touches_.end();  // unknown finger: dropped; one that ended this frame: next frame
      }
      if (it->phase != TouchPhase::Began) {
        // Needs the old position, so it runs before the assignment below: moves from 0 to 3 and
        // then to 5 add 3 + 2 = 5. A touch that began this frame skips this and keeps its Began
        // phase with no delta.
        it->deltaPosition = it->deltaPosition + (f.value - it->position);
        it->phase = TouchPhase::Moved;
      }
      it->position = it->rawPosition = f.value;
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == f.code; });
      if (it == touches_.end()) return true;
      // A finger that went down in this sample has its tag in changed, so its lift waits and Began
      // gets a frame of its own.
      if (seen(kTouchTag + f.code)) return false;
      changed.push_back(kTouchTag + f.code);
      it->phase = f.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
  }
  return true;
}

bool InputDriver::GetKey(KeyCode key) const {
  const auto c = static_cast<int32_t>(key);
  return ValidKey(c) && keys_[static_cast<std::size_t>(c)].held;
}
bool InputDriver::GetKeyDown(KeyCode key) const {
  const auto c = static_cast<int32_t>(key);
  return ValidKey(c) && keys_[static_cast<std::size_t>(c)].down;
}
bool InputDriver::GetKeyUp(KeyCode key) const {
  const auto c = static_cast<int32_t>(key);
  return ValidKey(c) && keys_[static_cast<std::size_t>(c)].up;
}
bool InputDriver::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held; });
}
bool InputDriver::anyKeyDown() const {
  // The list also holds keys released this frame, hence the test of the flag.
  return std::any_of(downKeys_.begin(), downKeys_.end(),
                     [this](int32_t c) { return keys_[static_cast<std::size_t>(c)].down; });
}

}  // namespace engine
