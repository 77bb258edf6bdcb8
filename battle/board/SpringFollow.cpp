/*
 * Pulls a transform to a target with a damped spring run on fixed steps, and separately scales a
 * transform by time or by distance covered. A move call stores its target in the fields, halts the
 * running move and starts a new routine that reads those fields; the scale calls do the same with
 * a handle of their own, so one move and one scale can run side by side. _moveSerial tells whether
 * a newer move has taken over the move handle. Moves started before the tuning is there wait for
 * it.
 */
#include "battle/board/SpringFollow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#include "cards/view/CardTweaker.h"
#include "common/App.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace {
constexpr const char* kSpringFollowTag = "SpringFollow";
// A squared distance: 0.25 stands for half a unit.
constexpr float kIsAtDestinationSqr = 0.25f;

// Runs the callback with the flag up; the flag comes down however the
// callback ends.
void RunWithFlagRaised(bool& flag, const std::function<void()>& callback) {
  struct Lowering {
    bool& flag;
    ~Lowering() { flag = false; }
  };
  flag = true;
  Lowering lowering{flag};
  callback();
}
}  // namespace

void SpringFollow::Start() { StartCoroutine(WaitForTuning()); }

engine::Routine SpringFollow::WaitForTuning() {
  // A board without the application object (a headless battle) has no start
  // routines to wait for.
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  // A tweaker that is already set is kept. Until one is, moves that have been started wait inside
  // SpringMove.
  if (!_cardTweaker) _cardTweaker = &CardTweaker::Active();
}

void SpringFollow::MoveTo(engine::Vector3 target, engine::Quaternion targetRotation, bool isDrag,
                          bool hasFactor, Callback onComplete) {
  _targetPosition = target;
  _targetRotation = targetRotation;
  HaltMovement();
  StartMove({isDrag, 0.0f, 0.0f, false, hasFactor}, std::move(onComplete));
}

void SpringFollow::MoveTo(engine::Vector3 target, Callback onComplete) {
  // The current rotation is passed as the target, so the follower tilts on the way and returns to
  // the rotation it had at this call.
  MoveTo(target, transform().rotation(), true, false, std::move(onComplete));
}

// With ignoreRotation neither the tilt nor the final snap touches the rotation. A stiffness
// override of 0 means the tuned values, and overrideDamping is then unused.
void SpringFollow::MoveTo(engine::Vector3 target, float overrideStiffness, float overrideDamping,
                          bool ignoreRotation) {
  _targetPosition = target;
  _targetRotation = transform().rotation();
  HaltMovement();
  StartMove({true, overrideStiffness, overrideDamping, ignoreRotation, false}, nullptr);
}

// Leaves _targetRotation as an earlier call set it, unlike the MoveTo overloads.
void SpringFollow::Drag(engine::Vector3 target) {
  _targetPosition = target;
  HaltMovement();
  StartMove({}, nullptr);
}

void SpringFollow::StartMove(Move move, Callback onComplete) {
  // The number names this move. Should a nested move start before StartCoroutine returns,
  // HaltMovement and StartMove raise the count by two, say from 5 to 7, and this call leaves the
  // newer handle alone.
  const unsigned serial = ++_moveSerial;
  _warnedNoCamera = false;
  engine::RoutineHandle handle = StartCoroutine(SpringMove(move, std::move(onComplete)));
  // A callback that started a newer move owns the handle by now.
  if (serial == _moveSerial) _moveCoroutine = handle.done() ? engine::RoutineHandle{} : handle;
}

// A halted move never reaches its onComplete, so code that waits for that callback hears nothing
// when a newer move or a jump takes over.
void SpringFollow::HaltMovement() {
  if (_moveCoroutine) {
    StopCoroutine(_moveCoroutine);
    _moveCoroutine = {};
  }
  // Raised even when no handle is held, so a StartMove still on the stack sees that its move was
  // given up and stores no handle.
  ++_moveSerial;
}

void SpringFollow::JumpToFinalPosition() {
  transform().SetPosition(_targetPosition);
  transform().SetRotation(_targetRotation);
  HaltMovement();
}

engine::Routine SpringFollow::SpringMove(Move move, Callback onComplete) {
  const unsigned serial = _moveSerial;
  // Each move starts from rest: calling MoveTo again in mid-flight drops the speed gathered so
  // far.
  engine::Vector3 velocity = engine::Vector3::zero();
  while (!_cardTweaker) co_await engine::FixedStep{};

  float stiffness = _cardTweaker->Stiffness;
  if (move.hasStiffnessFactor) stiffness *= _cardTweaker->StiffnessFactor;
  float damping = _cardTweaker->Damping;
  // Only a set stiffness override brings its damping with it.
  if (std::fabs(move.overrideStiffness) >= std::numeric_limits<float>::denorm_min()) {
    stiffness = move.overrideStiffness;
    damping = move.overrideDamping;
  }
  // The period of an undamped spring, used as the length of the turn in moves that are not drags:
  // a stiffness of 100 gives about 0.63 seconds.
  const float totalT = 2.0f * std::numbers::pi_v<float> * std::sqrt(1.0f / stiffness);
  float curT = 0.0f;
  const engine::Quaternion initRot = transform().rotation();
  engine::Vector3 offset = _targetPosition - transform().position();
  for (;;) {
    const float dt = engine::Time::fixedDeltaTime;
    // The velocity is updated first and the position then uses the new value. With offset 1,
    // stiffness 100, damping 10 and dt 0.02, a resting follower gets velocity 2 and moves 0.04.
    velocity += (offset * stiffness - velocity * damping) * dt;
    transform().SetPosition(transform().position() + velocity * dt);
    if (move.isDrag) {
      TiltTowardTravel(offset, move.ignoreRotation);
    } else {
      curT += dt;
      if (!move.ignoreRotation)
        transform().SetRotation(engine::Quaternion::Slerp(initRot, _targetRotation,
                                                          engine::Mathf::Clamp(curT / totalT, 0.0f, 1.0f)));
    }
    co_await engine::FixedStep{};
    offset = _targetPosition - transform().position();
    // Both must be small: an overshooting spring passes the target at speed, and at its turning
    // point it is slow but still away from it.
    if (offset.sqrMagnitude() <= kSettled && velocity.sqrMagnitude() <= kSettled) break;
  }
  // The spring may settle before the turn has run its full time, so the end pose is set outright.
  if (!move.ignoreRotation) transform().SetRotation(_targetRotation);
  transform().SetPosition(_targetPosition);
  // The follower reads as moving until the callback returns; the handle is
  // let go first, so a move the callback starts does not stop this routine.
  if (serial == _moveSerial) _moveCoroutine = {};
  if (onComplete) RunWithFlagRaised(_completing, onComplete);
}

void SpringFollow::TiltTowardTravel(engine::Vector3 offset, bool ignoreRotation) {
  if (ignoreRotation) return;
  const engine::Camera* cam = Cam.get();
  if (!cam) {
    // Said once per move; StartMove clears the flag.
    if (!_warnedNoCamera)
      Tolvar::Log::Warn(kSpringFollowTag, "A drag move without a camera keeps its rotation");
    _warnedNoCamera = true;
    return;
  }
  // The curve is read at the squared distance, so 2 units away reads it at 4. A result of 0 faces
  // along the camera's forward, 1 faces away from the target.
  const engine::Vector3 direction = engine::Vector3::Slerp(
      cam->transform().forward(), -offset, _cardTweaker->DragCurve.Evaluate(offset.sqrMagnitude()));
  if (direction.sqrMagnitude() <= 0.0f) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(direction, cam->transform().up());
  transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), look, _cardTweaker->TiltRatio));
}

// ---- scale ----

void SpringFollow::ScaleOverTime(engine::Transform& scaleObject, engine::Vector3 scaleTarget, float time) {
  HaltScale();
  _scaleObject = &scaleObject;
  _targetScale = scaleTarget;
  engine::RoutineHandle handle = StartCoroutine(ScaleOverTimeRoutine(time));
  // A routine that has already ended cleared _scaleCoroutine itself, and storing its handle now
  // would undo that.
  if (!handle.done()) _scaleCoroutine = handle;
}

void SpringFollow::ScaleOverDistance(engine::Transform& scaleObject, engine::Vector3 scaleTarget,
                                     engine::Vector3 positionTarget) {
  HaltScale();
  _scaleObject = &scaleObject;
  _targetScale = scaleTarget;
  engine::RoutineHandle handle = StartCoroutine(ScaleOverDistanceRoutine(positionTarget));
  if (!handle.done()) _scaleCoroutine = handle;
}

engine::Routine SpringFollow::ScaleOverTimeRoutine(float time) {
  engine::Ref<engine::Transform> target = _scaleObject;
  const engine::Vector3 startScale = target ? target->localScale() : _targetScale;
  const float startTime = engine::Time::time;
  float percent = 0.0f;
  for (;;) {
    // A target destroyed during the scaling ends the routine instead of being written to.
    if (!target) break;
    if (percent >= 1.0f) {
      target->SetLocalScale(_targetScale);
      break;
    }
    // A time of 0 or less applies the full scale on the first pass, and the routine ends a frame
    // later.
    percent = time > 0.0f ? engine::Mathf::Clamp((engine::Time::time - startTime) / time, 0.0f, 1.0f) : 1.0f;
    target->SetLocalScale(startScale + (_targetScale - startScale) * percent);
    co_await engine::NextFrame{};
  }
  _scaleCoroutine = {};
}

engine::Routine SpringFollow::ScaleOverDistanceRoutine(engine::Vector3 positionTarget) {
  engine::Ref<engine::Transform> target = _scaleObject;
  const float totalDistance = engine::Vector3::Distance(transform().position(), positionTarget);
  // With no distance to cover the scale is set at once, which also keeps the division below away
  // from zero.
  if (!target || engine::Mathf::Approximately(totalDistance, 0.0f)) {
    if (target) target->SetLocalScale(_targetScale);
    _scaleCoroutine = {};
    co_return;
  }
  const engine::Vector3 startPosition = target->position();
  const engine::Vector3 startScale = target->localScale();
  float percent = 0.0f;
  for (;;) {
    if (!target) break;
    if (percent >= 1.0f) {
      target->SetLocalScale(_targetScale);
      break;
    }
    // Progress is the straight distance from the start, not the path length: 4 units out of 10
    // give 0.4. A follower that stops short leaves the scale partway and the routine running.
    percent = engine::Mathf::Clamp(
        engine::Vector3::Distance(startPosition, transform().position()) / totalDistance, 0.0f, 1.0f);
    target->SetLocalScale(startScale + (_targetScale - startScale) * percent);
    co_await engine::NextFrame{};
  }
  _scaleCoroutine = {};
}

void SpringFollow::HaltScale() {
  if (_scaleCoroutine) {
    StopCoroutine(_scaleCoroutine);
    _scaleCoroutine = {};
  }
}

void SpringFollow::JumpToFinalScale() {
  if (engine::Transform* target = _scaleObject.get()) target->SetLocalScale(_targetScale);
  HaltScale();
}

// The current pose and scale become the targets, so a later jump to the final position or scale
// changes nothing.
void SpringFollow::StopAll() {
  HaltMovement();
  HaltScale();
  _targetPosition = transform().position();
  _targetRotation = transform().rotation();
  if (engine::Transform* target = _scaleObject.get()) _targetScale = target->localScale();
}

bool SpringFollow::IsAtDestination() const {
  if (IsFinishedMoving()) return true;
  return (transform().position() - _targetPosition).sqrMagnitude() < kIsAtDestinationSqr;
}

bool SpringFollow::IsLessThanDistanceFromTarget(float distance) const {
  // Comparing squares saves the root; a negative distance therefore acts like its positive value.
  return (transform().position() - _targetPosition).sqrMagnitude() < distance * distance;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::SpringFollow, engine::Behaviour);
