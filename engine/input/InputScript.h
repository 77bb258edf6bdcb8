#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class InputDriver;

// A script file that is not a list of pointer actions: the message names
// the file, the line number and what is wrong, e.g.
//   "moves.input line 3: unknown action 'tap' (press, move or release)"
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pointer actions played through the input layer as a player would make
// them: each line is "<when> <action> <target>", '#' starts a comment.
//   when:   "frame N"     N frames after the script's first step
//           "+N"          N frames after the action before
//           "after EVENT" once the host reports EVENT after the gesture
//                         before began (its first line that is not "+N")
//           "after EVENT +N"  N frames after that report
//   action: press | move | release (the pointer is mouse button 0)
//   target: "X,Y" a screen point, or the name of a scene object (its
//           position on the main camera's screen when the action is due),
//           optionally "NAME+DX,DY": that many pixels off the object's point
// An action that cannot be made is skipped with one line in Refusals(): a
// named object that is not in the scene, no main camera to place it, a
// press while pressed, a move or release with no press. Main thread only.
class InputScript {
 public:
  enum class Action { Press, Move, Release };
  struct Step {
    int32_t line = 0;
    enum class When { AtFrame, AfterFrames, AfterEvent } when = When::AtFrame;
    int64_t frames = 0;
    std::string event;
    Action action = Action::Press;
    std::optional<Vector2> point;  // a screen point, or
    std::string object;            // a scene object's name
    Vector2 offset;                // pixels off the object's point
  };

  // InputScriptError naming `name` and the line for a malformed text.
  static InputScript Parse(std::string_view text, std::string_view name);
  static InputScript Load(const std::string& path);

  // Once a frame, before the engine samples its input: feeds the actions
  // that are due into `driver`.
  void Advance(InputDriver& driver);
  // The host's named event (e.g. a battle message's id) happened.
  void Notify(std::string_view event);

  bool Done() const { return _next >= _steps.size(); }
  const std::vector<Step>& Steps() const { return _steps; }
  const std::vector<std::string>& Refusals() const { return _refusals; }

 private:
  bool Due(const Step& step) const;
  void Make(const Step& step, InputDriver& driver);
  void Refuse(const Step& step, const std::string& why);

  std::string _name;
  std::vector<Step> _steps;
  std::size_t _next = 0;
  int64_t _frame = 0;            // Advance calls so far
  int64_t _lastActionFrame = 0;  // the frame the action before was made in
  std::vector<std::pair<std::string, int64_t>> _eventsSinceLast;  // each with the frame it came in
  bool _pressed = false;
  std::vector<std::string> _refusals;
};

}  // namespace engine
