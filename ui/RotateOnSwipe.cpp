/*
 * Turns a model by the sideways distance between successive drag positions and eases it back after
 * release. OnEnable starts a routine that takes the preferences once the application's children
 * have started; until then drags only record positions and a release does nothing. A press stops a
 * running return and resets the idle time, and a release starts the routine that waits and then
 * turns back. Both handlers stop the old return through _return, so two never turn the model at
 * once.
 */
#include "ui/RotateOnSwipe.h"

#include <cmath>

#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(Corvane::RotateOnSwipe, engine::Behaviour, engine::IPointerDownHandler, engine::IDragHandler,
            engine::IPointerUpHandler);

namespace Corvane {

// Taken once in Awake, so enabling a turned model again does not make that turn its resting
// rotation.
void RotateOnSwipe::Awake() { _originalRotation = transform().rotation(); }

void RotateOnSwipe::OnEnable() {
  if (!_uiPrefs && !_takePreferences.running()) _takePreferences = StartCoroutine(TakePreferences());
}

engine::Routine RotateOnSwipe::TakePreferences() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _uiPrefs = AppUIPreferences();
  if (!_uiPrefs) co_return;
  // Where the screen reports no density, the speed factor stands in and cancels out in OnDrag,
  // leaving an angle of about 1 per pixel before the clamp.
  _dpi = engine::Screen::dpi() != 0.0f ? engine::Screen::dpi() : _uiPrefs->UIModelSwipeSpeedFactor;
}

void RotateOnSwipe::OnPointerDown(engine::PointerEventData& eventData) {
  _idleTime = 0.0f;
  if (_return.running()) StopCoroutine(_return);
  _return = {};
  // Both positions start at the press, so the first drag is not measured from where the last swipe
  // ended.
  _previousMousePosition = _currentMousePosition = {eventData.position.x, eventData.position.y, 0.0f};
}

void RotateOnSwipe::OnDrag(engine::PointerEventData& eventData) {
  // A position that is no place on screen would turn the model to NaN for good.
  if (!std::isfinite(eventData.position.x) || !std::isfinite(eventData.position.y)) {
    Tolvar::Log::Warn("RotateOnSwipe", "RotateOnSwipe ignores a drag to a position that is not finite");
    return;
  }
  _previousMousePosition = _currentMousePosition;
  _currentMousePosition = {eventData.position.x, eventData.position.y, 0.0f};
  if (!_uiPrefs || _dpi == 0.0f) return;
  const float dx = _previousMousePosition.x - _currentMousePosition.x;
  if (dx == 0.0f) return;
  const float limit = _uiPrefs->UIModelSwipeClampFactor;
  // A move from x 100 to 130 gives dx -30; with a speed factor of 2 and a density of 300 the angle
  // is -0.2.
  const float angle = engine::Mathf::Clamp(dx * _uiPrefs->UIModelSwipeSpeedFactor / _dpi, -limit, limit);
  if (!std::isfinite(angle)) {
    Tolvar::Log::Warn("RotateOnSwipe",
                      "RotateOnSwipe: the swipe preferences give no finite angle; the model stays");
    return;
  }
  transform().Rotate(engine::Vector3::up(), angle, engine::Space::Self);
}

void RotateOnSwipe::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (!_uiPrefs) return;
  if (_return.running()) StopCoroutine(_return);
  _return = StartCoroutine(ResetModelRotation());
}

engine::Routine RotateOnSwipe::ResetModelRotation() {
  // Idle time grows only in this loop, from the 0 set by the press, so time spent holding does not
  // count.
  while (!(_idleTime > _uiPrefs->UIModelResetIdleInterval)) {
    _idleTime += engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  // Each frame covers a share of the way still left, so the turn slows as it nears the original
  // rotation.
  while (transform().rotation() != _originalRotation) {
    transform().SetRotation(
        engine::Quaternion::Slerp(transform().rotation(), _originalRotation,
                                  engine::Time::deltaTime * _uiPrefs->UIModelResetRotationSpeed));
    co_await engine::NextFrame{};
  }
}

}  // namespace Corvane
