#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Corvane {

struct CardTweaker;

// The shared mover of card views and pawns: a damped spring that pulls the
// object's world position toward a target on the engine's fixed step and
// turns it toward a target rotation (or, in drag mode, tilts it toward its
// direction of travel); separately it scales a chosen object toward a target
// scale over a time or over the distance travelled.
//
// Rules:
// - Every MoveTo and Drag starts a fresh move from zero velocity; a halted or
//   replaced move never calls its callback.
// - A move ends when offset and velocity are both within 1/16 unit (squared
//   1/256): the pose is then set exactly on the target, the callback runs, and
//   only after it the follower reports itself idle.
// - No move advances before the tuning is available (Start, once the
//   application has finished starting).
// - Drag-mode moves read Cam; the owner sets it first.
// Main thread only.
class SpringFollow : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::Camera> Cam;

  void MoveTo(engine::Vector3 target, engine::Quaternion targetRotation, bool isDrag, bool hasFactor,
              Callback onComplete);
  void MoveTo(engine::Vector3 target, Callback onComplete);
  void MoveTo(engine::Vector3 target, float overrideStiffness, float overrideDamping, bool ignoreRotation);
  void Drag(engine::Vector3 target);
  void HaltMovement();
  void JumpToFinalPosition();

  void ScaleOverTime(engine::Transform& scaleObject, engine::Vector3 scaleTarget, float time);
  void ScaleOverDistance(engine::Transform& scaleObject, engine::Vector3 scaleTarget,
                         engine::Vector3 positionTarget);
  void HaltScale();
  void JumpToFinalScale();
  void StopAll();

  bool IsAtDestination() const;
  bool IsFinishedMoving() const { return !_completing && (!_moveCoroutine || _moveCoroutine.done()); }
  bool IsLessThanDistanceFromTarget(float distance) const;

  engine::Vector3 TargetPosition() const { return _targetPosition; }
  engine::Quaternion TargetRotation() const { return _targetRotation; }
  engine::Vector3 TargetScale() const { return _targetScale; }
  bool IsScaling() const { return static_cast<bool>(_scaleCoroutine); }

  // The tuning the spring reads; set at start from the active card tuning.
  void SetCardTweaker(const CardTweaker* tweaker) { _cardTweaker = tweaker; }

  // Squared distance and squared speed below which a move is settled.
  static constexpr float kSettled = 1.0f / 256.0f;

 protected:
  void Start() override;

 private:
  struct Move {
    bool isDrag = true;
    float overrideStiffness = 0.0f;
    float overrideDamping = 0.0f;
    bool ignoreRotation = false;
    bool hasStiffnessFactor = false;
  };
  void StartMove(Move move, Callback onComplete);
  engine::Routine WaitForTuning();
  engine::Routine SpringMove(Move move, Callback onComplete);
  engine::Routine ScaleOverTimeRoutine(float time);
  engine::Routine ScaleOverDistanceRoutine(engine::Vector3 positionTarget);
  void TiltTowardTravel(engine::Vector3 offset, bool ignoreRotation);

  engine::RoutineHandle _moveCoroutine;
  engine::RoutineHandle _scaleCoroutine;
  engine::Vector3 _targetPosition;
  engine::Quaternion _targetRotation = engine::Quaternion::identity();
  engine::Vector3 _targetScale = engine::Vector3::one();
  engine::Ref<engine::Transform> _scaleObject;
  const CardTweaker* _cardTweaker = nullptr;
  // Distinguishes the running move from one that replaced it.
  unsigned _moveSerial = 0;
  // True while a finished move's callback runs.
  bool _completing = false;
  // One warning per move for a drag without a camera.
  bool _warnedNoCamera = false;
};

}  // namespace Corvane
