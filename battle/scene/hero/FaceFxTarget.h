#pragma once

#include <string_view>

namespace Corvane {

// What the face track drives: the facial animation of one hero character,
// by line name. A component bound to a face track implements it.
class IFaceFxTarget {
 public:
  virtual ~IFaceFxTarget() = default;
  // False when the character has no animation of that name (length and
  // soundStart then stay as they were).
  virtual bool GetAnimationInfo(std::string_view animationName, float& length, float& soundStart) const = 0;
  virtual void SetCinematicMode(bool on) = 0;
  virtual void SetCurrentAnimation(std::string_view line) = 0;
  virtual void UpdateAnimation(float time, bool fireEvents, float weight) = 0;
  virtual void Reset(bool instantly) = 0;
};

}  // namespace Corvane
