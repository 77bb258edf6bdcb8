#pragma once

#include <boost/describe/class.hpp>

#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Transform;
}

namespace Corvane {

// A press-and-release scale effect for buttons. A press shrinks the target
// along the UI preferences' shrink curve; the release (or, with UseDrag,
// the end of a drag) grows it back along the growth curve once the shrink
// has ended. A new press is refused until the grow-back has finished.
// Pointer notifications are ignored until the application's start routines
// are done; the click itself always calls OnClick.
class ScaleOnClick : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
 public:
  engine::UIEvent<> OnClick;
  // What is scaled; this object's transform when not set.
  engine::Ref<engine::Transform> Target;
  bool UseDrag = false;

  engine::Transform& GetTarget();
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  engine::Routine TakePreferences();
  engine::Routine Shrink(bool keepHandle);
  engine::Routine GrowBack();
  engine::Routine ScaleAnimation(engine::AnimationCurve curve, float duration);

  engine::Ref<UIPreferences> _uiPrefs;
  engine::Vector3 _originalScale{1, 1, 1};
  engine::RoutineHandle _scaleDownRoutine;
  bool _scalingUp = false;
  bool _canScaleUp = false;

  BOOST_DESCRIBE_CLASS(ScaleOnClick, (engine::Behaviour), (Target, UseDrag), (), ())
};

}  // namespace Corvane
