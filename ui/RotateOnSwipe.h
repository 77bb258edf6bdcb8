#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane {

class UIPreferences;

// Lets the player turn a 3D model by swiping sideways (about the model's own
// up axis, at the UI preferences' swipe speed over the screen density, each
// step clamped), and turns it back to its starting rotation once the player
// has let go for UIModelResetIdleInterval seconds. A new press stops the
// return. Swipes before the application has started do nothing. Main thread only.
class RotateOnSwipe : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  engine::Quaternion OriginalRotation() const { return _originalRotation; }
  float IdleTime() const { return _idleTime; }
  bool IsReturning() const { return _return.running(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine TakePreferences();
  engine::Routine ResetModelRotation();

  engine::Ref<UIPreferences> _uiPrefs;
  // Screen pixels.
  engine::Vector3 _currentMousePosition;
  engine::Vector3 _previousMousePosition;
  float _dpi = 0.0f;
  engine::Quaternion _originalRotation;
  engine::RoutineHandle _return;
  engine::RoutineHandle _takePreferences;
  // Seconds since the last press.
  float _idleTime = 0.0f;

  BOOST_DESCRIBE_CLASS(RotateOnSwipe, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
