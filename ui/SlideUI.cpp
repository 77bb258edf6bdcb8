/*
 * Moves a panel to a marker by stopping a running slide, placing the panel, and starting a new
 * slide unless the move is at once. Show, AltPosition and Hide share this path; they differ in the
 * marker, the showing flag and when the panel is switched on or off. _slide holds the current
 * slide, so that the next move can stop it and the routine forms can wait for it. The slide time
 * is replaced once the application has started.
 */
#include "ui/SlideUI.h"

#include <cmath>

#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::SlideUI, engine::Behaviour);

namespace Corvane {

void SlideUI::Awake() { _uiTransform = GetComponent<engine::RectTransform>(); }

void SlideUI::OnEnable() {
  // A panel switched off before the application started takes the
  // preferences when it is switched on again.
  if (!_uiPrefs && !_takePreferences.running()) _takePreferences = StartCoroutine(TakePreferences());
}

engine::Routine SlideUI::TakePreferences() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _uiPrefs = AppUIPreferences();
  _isShowing = false;
  if (_uiPrefs) _slideTime = _uiPrefs->UISlideTime;
}

void SlideUI::ChangeActive(bool wantActive) {
  if (!_disableOnHide) return;
  gameObject().SetActive(wantActive);
  for (const auto& o : _additionalDisabled)
    if (o) o->SetActive(wantActive);
}

void SlideUI::StopSlide() {
  if (_slide.running()) StopCoroutine(_slide);
  _slide = {};
}

bool SlideUI::Place(const engine::RectTransform& marker, bool snap, bool setAnchors) {
  if (setAnchors) {
    // Read before the anchors change, since the same anchored position means another place under
    // other anchors.
    const engine::Vector3 local = _uiTransform->transform().localPosition();
    _uiTransform->SetAnchorMin(marker.anchorMin());
    _uiTransform->SetAnchorMax(marker.anchorMax());
    if (!snap) {
      // The new anchors must not move the panel on screen before it slides.
      _uiTransform->transform().SetLocalPosition(local);
      return true;
    }
  }
  if (snap) {
    // Comes after the anchors are set, because an anchored position is measured from them.
    _uiTransform->SetAnchoredPosition(marker.anchoredPosition());
    return false;
  }
  return true;
}

void SlideUI::Show(bool snap, bool setAnchors) {
  if (!_uiTransform || !_showPosition) return;
  // Switched on before the slide starts, so that the slide's routine begins on an active panel.
  ChangeActive(true);
  StopSlide();
  _isShowing = true;
  // The start point is read after Place, so it already fits any new anchors.
  if (Place(*_showPosition, snap, setAnchors))
    _slide = StartCoroutine(
        LerpPosition(_uiTransform->anchoredPosition(), _showPosition->anchoredPosition(), false));
}

// Leaves _isShowing as it was: the third placement counts as neither shown nor hidden.
void SlideUI::AltPosition(bool snap, bool setAnchors) {
  if (!_uiTransform || !_altPosition) return;
  ChangeActive(true);
  StopSlide();
  if (Place(*_altPosition, snap, setAnchors))
    _slide = StartCoroutine(
        LerpPosition(_uiTransform->anchoredPosition(), _altPosition->anchoredPosition(), false));
}

void SlideUI::Hide(bool snap, bool setAnchors) {
  if (!_uiTransform || !_hidePosition) return;
  // A panel that is off, itself or through a parent, jumps to the marker, as nobody would see it
  // slide.
  const bool atOnce = snap || !gameObject().activeInHierarchy();
  StopSlide();
  _isShowing = false;
  if (Place(*_hidePosition, atOnce, setAnchors)) {
    _slide = StartCoroutine(
        LerpPosition(_uiTransform->anchoredPosition(), _hidePosition->anchoredPosition(), true));
  } else {
    ChangeActive(false);
  }
}

engine::Routine SlideUI::LerpPosition(engine::Vector2 from, engine::Vector2 to, bool hide) {
  // No time to slide in (0 or less), or no duration at all: the panel
  // arrives at once, where a slide would end.
  if (!(_slideTime > 0.0f) || !std::isfinite(_slideTime)) {
    // A time of 0 is a plain request for an immediate move and logs nothing; -1, infinity or
    // not-a-number logs a line. Not-a-number gets here because the test above is a negated
    // comparison.
    if (_slideTime != 0.0f)
      Tolvar::Log::Warn("SlideUI",
                        Format("SlideUI on '{0}': the slide time {1} is not a duration; the panel moves "
                               "at once",
                               gameObject().name(), _slideTime));
    _uiTransform->SetAnchoredPosition(from + (to - from) * Curve.Evaluate(1.0f));
    if (hide) ChangeActive(false);
    co_return;
  }
  float elapsed = 0.0f;
  while (elapsed < _slideTime) {
    // The clamp makes the last step end at the full slide time, so the curve is read at 1 however
    // long the frame was. At 0.5 s, an elapsed 0.45 plus a 0.1 s frame gives 0.5, not 0.55.
    elapsed = engine::Mathf::Clamp(elapsed + engine::Time::deltaTime, 0.0f, _slideTime);
    const float t = Curve.Evaluate(elapsed / _slideTime);
    _uiTransform->SetAnchoredPosition(from + (to - from) * t);
    co_await engine::NextFrame{};
  }
  // Reached one frame after the panel arrives, so the final position stands for a frame. A slide
  // that is stopped earlier does not get here, and the panel stays on.
  if (hide) ChangeActive(false);
}

engine::Routine SlideUI::WaitForSlide() {
  if (_slide.running()) {
    // A copy, because a new move during the wait replaces _slide.
    engine::RoutineHandle slide = _slide;
    co_await slide;
  } else {
    co_await engine::NextFrame{};
  }
}

engine::Routine SlideUI::CoroutineShow(bool snap, bool setAnchors) {
  Show(snap, setAnchors);
  co_await WaitForSlide();
}

engine::Routine SlideUI::CoroutineHide(bool snap, bool setAnchors) {
  Hide(snap, setAnchors);
  co_await WaitForSlide();
}

void SlideUI::ShowForEditor() {
  if (!_uiTransform) _uiTransform = GetComponent<engine::RectTransform>();
  Show(true, false);
}

void SlideUI::HideForEditor() {
  if (!_uiTransform) _uiTransform = GetComponent<engine::RectTransform>();
  Hide(true, false);
}

}  // namespace Corvane
