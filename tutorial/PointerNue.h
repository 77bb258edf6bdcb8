#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "battle/protocol/messages/Note.h"
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

class SpringFollow;

enum class PointerNueAnchorMode : int32_t { Point = 0, Anchor = 1 };
BOOST_DESCRIBE_ENUM(PointerNueAnchorMode, Point, Anchor)

enum class PointerContext : int32_t { Battle = 0, Home = 1 };
BOOST_DESCRIBE_ENUM(PointerContext, Battle, Home)

// The hint widget of both tutorials: shows a note's text, points in the
// note's direction, follows a target (converting its world position through
// the input camera to a screen point and through the output camera into the
// parent rectangle) or repeats a drag between two world points. Showing and
// hiding act on _pointer only, so a hidden pointer keeps following. A note's
// Delay holds the pointer hidden that many seconds after Initialize.
// Main thread only.
class PointerNue : public engine::Behaviour {
 public:
  PointerNueAnchorMode AnchorMode = PointerNueAnchorMode::Point;
  engine::Ref<engine::RectTransform> RectTransform;
  Corvane::Note Note;
  engine::Ref<engine::GameObject> _pointer;
  engine::Ref<engine::TextGraphic> _pointerText;
  engine::Ref<SpringFollow> _springFollow;
  float _damping = 100.0f;
  float _stiffness = 50.0f;

  void Initialize(const Corvane::Note& note, std::optional<engine::Vector2> pivotOverride,
                  const std::optional<std::string>& text, PointerContext context, bool show);
  void SetVisible(bool visible);
  // Shown: _pointer is active (false without one).
  bool Visible() const;

  void Follow(const engine::Canvas& canvas, engine::Ref<engine::Transform> target);
  void Follow(engine::Ref<engine::Camera> inputCamera, engine::Ref<engine::Camera> outputCamera,
              engine::Ref<engine::Transform> target);
  void MoveFromAtoB(const engine::Canvas& canvas, engine::Vector3 moveFrom, engine::Vector3 moveTo);
  void UpdatePosition();

  bool Following() const { return _followEnabled; }
  engine::Vector3 CachedFrom() const { return _cachedFrom; }
  engine::Vector3 CachedTo() const { return _cachedTo; }

  // The pivot a note gets in a context; none keeps the template's pivot.
  static std::optional<engine::Vector2> PivotFor(PointerContext context, const Corvane::Note& note);
  // The local z rotation a note's style gives; none keeps the template's.
  static std::optional<float> RotationFor(Note::StyleType style);

  BOOST_DESCRIBE_CLASS(PointerNue, (engine::Behaviour), (AnchorMode, _damping, _stiffness), (), ())

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine DisplayPointer(bool show);
  engine::Routine MoveRoutine();

  bool _followEnabled = false;
  engine::Ref<engine::Transform> _follow;
  engine::Ref<engine::Camera> _inputCamera;
  engine::Ref<engine::Camera> _outputCamera;
  engine::RoutineHandle _moveRoutine;
  engine::Vector3 _cachedFrom{0, 0, 0};
  engine::Vector3 _cachedTo{0, 0, 0};
};

}  // namespace Corvane
