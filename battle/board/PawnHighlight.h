#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// The hover and press look of a pawn or artifact view: a tint of its sprite
// and, by kind, the row tuning's hover scale, eased over the transition time
// (at once at 0). The pointer's enter, exit, press and release drive it; an
// enter posts the hover sound when one is set. Main thread only.
class PawnHighlight : public engine::Behaviour {
 public:
  enum class ScaleType { None = 0, Artifact = 1, Pawn = 2 };

  engine::Ref<engine::SpriteRenderer> _target;
  engine::Color _original = engine::Color::white(), _hover = engine::Color::white(),
                _pressed = engine::Color::white();
  bool _usePressed = true;
  float _transitionTime = 0.1f;
  ScaleType _scaleType = ScaleType::None;
  std::string hoverEvent;

  void ChangeState(bool isHovering, engine::Color newColor);
  void OnPointerEnter();
  void OnPointerExit() { ChangeState(false, _original); }
  void OnPointerDown() {
    if (_usePressed) ChangeState(true, _pressed);
  }
  void OnPointerUp() {
    if (_usePressed) ChangeState(true, _hover);
  }

 protected:
  void Start() override;

 private:
  engine::Routine Transition(engine::Color from, engine::Color to, float fromScale, float toScale);
  engine::RoutineHandle _transition;

 public:
  BOOST_DESCRIBE_CLASS(PawnHighlight, (engine::Behaviour),
                       (_target, _original, _hover, _usePressed, _pressed, _transitionTime, hoverEvent), (),
                       ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::PawnHighlight);
