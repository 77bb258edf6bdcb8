#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

class UIPreferences;

// Moves a UI panel between placements marked by other rectangles: shown,
// hidden and an optional third one, at once or as a slide along Curve over
// the slide time (UIPreferences.UISlideTime once the application has
// started, 0.5 s before). A new move stops a running slide where it stands.
// With _disableOnHide the panel (and _additionalDisabled) is switched on when
// a move to the shown or third placement begins and off when a hide ends.
// The curve is not clamped: one that overshoots 1 overshoots the marker.
// A slide time of 0 or less (or one that is no number, with a logged line)
// moves the panel at once.
// Main thread only.
class SlideUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> _hidePosition;
  engine::Ref<engine::RectTransform> _showPosition;
  // May be absent.
  engine::Ref<engine::RectTransform> _altPosition;
  bool _disableOnHide = true;
  // Null entries are skipped.
  std::vector<engine::Ref<engine::GameObject>> _additionalDisabled;
  // Easing over normalised time 0..1.
  engine::AnimationCurve Curve;

  bool IsShowing() const { return _isShowing; }
  float SlideTime() const { return _slideTime; }

  // snap: at once instead of sliding; setAnchors: also take the marker's anchors.
  void Show(bool snap, bool setAnchors);
  void Hide(bool snap, bool setAnchors);
  void AltPosition(bool snap, bool setAnchors);
  // Show or Hide, then wait for the started slide (one frame for a move at once).
  engine::Routine CoroutineShow(bool snap, bool setAnchors);
  engine::Routine CoroutineHide(bool snap, bool setAnchors);
  // At once, taking the panel's rectangle first when it was not taken yet.
  void ShowForEditor();
  void HideForEditor();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine TakePreferences();
  void ChangeActive(bool wantActive);
  void StopSlide();
  // Anchors and position towards a marker; true when a slide should follow.
  bool Place(const engine::RectTransform& marker, bool snap, bool setAnchors);
  engine::Routine LerpPosition(engine::Vector2 from, engine::Vector2 to, bool hide);
  engine::Routine WaitForSlide();

  engine::Ref<UIPreferences> _uiPrefs;
  engine::Ref<engine::RectTransform> _uiTransform;
  float _slideTime = 0.5f;
  engine::RoutineHandle _slide;
  engine::RoutineHandle _takePreferences;
  bool _isShowing = false;

  BOOST_DESCRIBE_CLASS(SlideUI, (engine::Behaviour), (), (),
                       (_hidePosition, _showPosition, _altPosition, _disableOnHide, _additionalDisabled,
                        Curve, _slideTime))
};

}  // namespace Corvane
