/*
 * Plays the press and release scaling as coroutines started by the pointer handlers. A press saves
 * the current scale and starts Shrink; GrowBack first waits until the tracked shrink handle stops.
 * Both multiply the saved scale by the curve's value, so 1 means the size before the press.
 */
#include "app/ScaleOnClick.h"

#include "common/App.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ScaleOnClick, engine::Behaviour, engine::IPointerDownHandler, engine::IPointerUpHandler,
            engine::IPointerClickHandler, engine::IBeginDragHandler, engine::IEndDragHandler);

namespace Corvane {

engine::Transform& ScaleOnClick::GetTarget() { return Target ? *Target : transform(); }

void ScaleOnClick::Start() { StartCoroutine(TakePreferences()); }

engine::Routine ScaleOnClick::TakePreferences() {
  // _uiPrefs is empty until this wait ends, and the scaling handlers return early while it is.
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && app->Preferences) _uiPrefs = app->Preferences->GetPreference<UIPreferences>();
}

void ScaleOnClick::OnPointerDown(engine::PointerEventData&) {
  // A scale read while the tracked shrink or a grow-back runs would be a half-scaled one and would
  // become the new base.
  if (!_uiPrefs || !isActiveAndEnabled() || _scaleDownRoutine.running() || _scalingUp) return;
  _originalScale = GetTarget().localScale();
  _canScaleUp = true;
  _scaleDownRoutine = StartCoroutine(Shrink(true));
}

void ScaleOnClick::OnPointerUp(engine::PointerEventData&) {
  if (!_uiPrefs || !isActiveAndEnabled() || UseDrag || _scalingUp || !_canScaleUp) return;
  _scalingUp = true;
  StartCoroutine(GrowBack());
}

void ScaleOnClick::OnBeginDrag(engine::PointerEventData&) {
  if (!_uiPrefs || !UseDrag || _scaleDownRoutine.running()) return;
  StartCoroutine(Shrink(false));
}

void ScaleOnClick::OnEndDrag(engine::PointerEventData&) {
  if (!_uiPrefs || !isActiveAndEnabled() || !UseDrag || _scalingUp) return;
  _scalingUp = true;
  StartCoroutine(GrowBack());
}

void ScaleOnClick::OnPointerClick(engine::PointerEventData&) { OnClick.Invoke(); }

engine::Routine ScaleOnClick::Shrink(bool keepHandle) {
  co_await ScaleAnimation(_uiPrefs->ButtonShrinkCurve, _uiPrefs->ButtonShrinkDuration);
  if (keepHandle) _scaleDownRoutine = {};
}

engine::Routine ScaleOnClick::GrowBack() {
  while (_scaleDownRoutine.running()) co_await engine::NextFrame{};
  co_await ScaleAnimation(_uiPrefs->ButtonGrowthCurve, _uiPrefs->ButtonGrowDuration);
  _scalingUp = false;
  _canScaleUp = false;
}

engine::Routine ScaleOnClick::ScaleAnimation(engine::AnimationCurve curve, float duration) {
  float t = 0.0f;
  co_await engine::NextFrame{};
  do {
    t += engine::Time::deltaTime;
    // A duration of zero reads the curve at 1 instead of dividing by zero.
    const float f = curve.Evaluate(duration > 0.0f ? t / duration : 1.0f);
    GetTarget().SetLocalScale(_originalScale * f);
    // With a duration of 0.1 and frames of 0.04 the curve is read at 0.4, 0.8 and 1.2, so the
    // final scale is what the curve gives past 1.
    if (duration >= t) co_await engine::NextFrame{};
  } while (duration >= t);
}

}  // namespace Corvane
