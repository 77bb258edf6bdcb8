#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

class CardInspect;

// A tap on a board object opens its inspect; only lands answer. A tap while
// the last one is still opening is ignored. Main thread only.
class TapToInspect : public engine::Behaviour {
 public:
  engine::Ref<CardInspect> Inspector;
  engine::Ref<platform::graph::Blackboard> Blackboard;

  // Takes the inspector only when none is set yet.
  void Initialize(engine::Ref<platform::graph::Blackboard> blackboard, engine::Ref<CardInspect> inspector);
  // The pointer's hit object exists: the tap counts.
  void OnPointerClick(bool hitObjectExists);
  void OnInspect();
  bool Opening() const { return static_cast<bool>(_showTooltipCoroutine); }

 private:
  engine::Routine Tap();
  engine::RoutineHandle _showTooltipCoroutine;
};

// A tap-to-show panel of an interface element: a press that starts while the
// panel shows does not open it again, and this component never hides it.
class UITooltip : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> _uiTooltip;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  bool _wasActive = false;

 public:
  BOOST_DESCRIBE_CLASS(UITooltip, (engine::Behaviour), (_uiTooltip), (), ())
};

}  // namespace Corvane
