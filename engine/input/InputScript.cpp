/*
 * Plays a text script of timed pointer gestures through an InputDriver. Parse turns each line into
 * a step and throws at the first malformed one; Load does the same from a file. Advance, called
 * once per frame, feeds the steps that are due, strictly in script order, and counts the frames
 * itself. Notify records events that "after" steps wait for. A step that cannot be carried out is
 * logged and kept as a refusal, and the script goes on.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"

namespace engine {
namespace {

// The words are views into the line, so the script text must outlive them; what a step keeps is
// copied into strings.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be consumed, so "12a" fails. from_chars accepts a minus sign here but no
  // plus, so negatives need their own test and "++3" is refused.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<float> Coordinate(std::string_view text) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as a negated range so that NaN, which from_chars can read, fails as well.
  if (ec != std::errc() || end != text.data() + text.size() || !(value > -1e7f && value < 1e7f))
    return std::nullopt;
  return value;
}

const char* Named(InputScript::Action a) {
  switch (a) {
    case InputScript::Action::Press:
      return "press";
    case InputScript::Action::Move:
      return "move";
    case InputScript::Action::Release:
      return "release";
  }
  return "?";
}

}  // namespace

// Lines read like "frame 10 press 100,200", "+5 move Door" or "after loaded +2 release Door+3,-4".
// Blank lines and comments are skipped but still counted, so the numbers in messages match the
// text.
InputScript InputScript::Parse(std::string_view text, std::string_view name) {
  InputScript script;
  script._name = std::string(name);
  int32_t number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Cut before the words are split, so a '#' also ends a line in the middle of an object's name.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    const std::string where = script._name + " line " + std::to_string(number) + ": ";
    // Throws, so the code after a failed check may use the optional's value.
    const auto fail = [&](const std::string& why) { throw InputScriptError(where + why); };
    Step step;
    step.line = number;
    // Index of the action word: 1 after "+N", 2 after "frame N" or "after EVENT", 3 after "after
    // EVENT +N".
    std::size_t next = 0;
    if (w[0] == "frame" || w[0] == "after") {
      if (w.size() < 2)
        fail("'" + std::string(w[0]) + "' needs " + (w[0] == "frame" ? "a frame number" : "an event name"));
      if (w[0] == "frame") {
        const auto n = WholeNumber(w[1]);
        if (!n) fail("'" + std::string(w[1]) + "' is not a frame number");
        step.when = Step::When::AtFrame;
        // frames depends on the kind of time: here an absolute frame, for "+N" the distance from
        // the last step, for "after" the distance from the event.
        step.frames = *n;
      } else {
        step.when = Step::When::AfterEvent;
        step.event = std::string(w[1]);
      }
      next = 2;
      if (step.when == Step::When::AfterEvent && w.size() > 2 && w[2].starts_with('+')) {
        const auto n = WholeNumber(w[2].substr(1));
        if (!n) fail("'" + std::string(w[2]) + "' is not a number of frames");
        step.frames = *n;
        next = 3;
      }
    } else if (w[0].starts_with('+')) {
      const auto n = WholeNumber(w[0].substr(1));
      if (!n) fail("'" + std::string(w[0]) + "' is not a number of frames");
      step.when = Step::When::AfterFrames;
      step.frames = *n;
      next = 1;
    } else {
      fail("'" + std::string(w[0]) + "' is not a time (frame N, +N or after EVENT)");
    }
    if (w.size() <= next) fail("no action (press, move or release)");
    if (w[next] == "press") {
      step.action = Action::Press;
    } else if (w[next] == "move") {
      step.action = Action::Move;
    } else if (w[next] == "release") {
      step.action = Action::Release;
    } else {
      fail("unknown action '" + std::string(w[next]) + "' (press, move or release)");
    }
    if (w.size() <= next + 1) fail("no target (X,Y or an object's name)");
    if (w.size() > next + 2) fail("unexpected '" + std::string(w[next + 2]) + "' after the target");
    const std::string_view target = w[next + 1];
    // The comma splits a point's coordinates; the first '+' after a name
    // starts its offset.
    const auto pair = [](std::string_view text) -> std::optional<Vector2> {
      // Splits at the first comma; in "1,2,3" the rest "2,3" is no number, so the point is
      // refused.
      const std::size_t comma = text.find(',');
      if (comma == std::string_view::npos) return std::nullopt;
      const auto x = Coordinate(text.substr(0, comma));
      const auto y = Coordinate(text.substr(comma + 1));
      if (!x || !y) return std::nullopt;
      return Vector2{*x, *y};
    };
    // "Door+3,-4" is no point because "Door+3" is not a number, so it becomes object "Door" with
    // offset (3, -4). "Door+5" fails for want of a comma, so an object with '+' inside its name
    // cannot be a target.
    const std::size_t plus = target.find('+');
    if (const auto point = pair(target)) {
      step.point = *point;
    } else if (plus != std::string_view::npos && plus > 0 &&
               target.substr(0, plus).find(',') == std::string_view::npos) {
      const auto offset = pair(target.substr(plus + 1));
      if (!offset) fail("'" + std::string(target) + "' is not an object's point with an offset NAME+DX,DY");
      step.object = std::string(target.substr(0, plus));
      step.offset = *offset;
    } else if (target.find(',') != std::string_view::npos) {
      fail("'" + std::string(target) + "' is not a screen point X,Y");
    } else {
      step.object = std::string(target);
    }
    script._steps.push_back(std::move(step));
    if (end == text.size()) break;
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  // Binary mode keeps any '\r' of the file, which Parse strips from each line end.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError("cannot read the input script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

void InputScript::Notify(std::string_view event) {
  // Stamped with the frame that the next Advance will handle, since Advance raises the count at
  // its end. Once the script is done nothing is recorded.
  if (!Done()) _eventsSinceLast.emplace_back(std::string(event), _frame);
}

bool InputScript::Due(const Step& step) const {
  switch (step.when) {
    case Step::When::AtFrame:
      // Not an equality: a step whose frame went by while an earlier one was waiting still runs,
      // late.
      return _frame >= step.frames;
    case Step::When::AfterFrames:
      return _frame - _lastActionFrame >= step.frames;
    case Step::When::AfterEvent:
      // One old enough occurrence is enough, so when an event repeats the earliest one decides.
      return std::any_of(_eventsSinceLast.begin(), _eventsSinceLast.end(), [&](const auto& e) {
        return e.first == step.event && _frame - e.second >= step.frames;
      });
  }
  return false;
}

void InputScript::Advance(InputDriver& driver) {
  // Actions due in the same frame are all fed; the driver carries a second
  // change of the button to the next frame, so none is lost.
  while (!Done() && Due(_steps[_next])) {
    // Moves on before Make runs, so a refused step is not tried again, and its frame still counts
    // as the start for a following "+N".
    const Step& step = _steps[_next++];
    Make(step, driver);
    _lastActionFrame = _frame;
    // A "+N" line goes on with the gesture its line before began; an event
    // the gesture brought about counts for the next "after" line even when it
    // came before the gesture ended (a swipe's request is sent mid-move).
    if (step.when != Step::When::AfterFrames) _eventsSinceLast.clear();
  }
  ++_frame;
}

void InputScript::Refuse(const Step& step, const std::string& why) {
  std::string line =
      _name + " line " + std::to_string(step.line) + ": " + Named(step.action) + " skipped: " + why;
  Debug::LogWarning(line);
  _refusals.push_back(std::move(line));
}

void InputScript::Make(const Step& step, InputDriver& driver) {
  // _pressed is the script's own record, not the driver's. If a press is refused for a missing
  // object it stays false, and the gesture's move and release are refused too.
  if (step.action == Action::Press && _pressed) return Refuse(step, "the pointer is already pressed");
  if (step.action != Action::Press && !_pressed) return Refuse(step, "the pointer is not pressed");
  Vector2 point;
  if (step.point) {
    point = *step.point;
  } else {
    // Looked up when the step runs, so the object need not exist when the script is parsed.
    Ref<GameObject> object = GameObject::Find(step.object);
    if (!object) return Refuse(step, "no object '" + step.object + "' in the scene");
    Ref<Camera> camera = Camera::main();
    if (!camera) return Refuse(step, "no main camera to place '" + step.object + "' on the screen");
    const Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
    // The offset is added after projection, so it is in screen units whatever the object's
    // distance.
    point = Vector2{screen.x, screen.y} + step.offset;
  }
  // Fed before the button so that the press or release is seen at this point; the driver would
  // hold a move fed after the button change until the next frame.
  driver.SetMousePosition(point);
  if (step.action == Action::Press) {
    driver.MouseButtonDown(0);
    _pressed = true;
  } else if (step.action == Action::Release) {
    driver.MouseButtonUp(0);
    _pressed = false;
  }
}

}  // namespace engine
