/*
 * Turns each UI event into a call of the listeners set up for its kind. Every handler method
 * passes its data with a fixed kind to Run, which picks the matching entries and invokes their
 * callbacks. Both levels work on copies, so a change made by a listener counts from the next event
 * on.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

// Repeats the base list of the class, so a handler interface added there belongs here too.
ENGINE_TYPE(engine::EventTrigger, engine::Behaviour, engine::IPointerEnterHandler, engine::IPointerExitHandler,
            engine::IPointerDownHandler, engine::IPointerUpHandler, engine::IPointerClickHandler,
            engine::IInitializePotentialDragHandler, engine::IBeginDragHandler, engine::IDragHandler,
            engine::IEndDragHandler, engine::IDropHandler, engine::IScrollHandler, engine::IUpdateSelectedHandler,
            engine::ISelectHandler, engine::IDeselectHandler, engine::IMoveHandler, engine::ISubmitHandler,
            engine::ICancelHandler);

namespace engine {

// A listener added during the round is not called in it, and one removed still is. An empty
// std::function in the list throws when its turn comes.
void TriggerEvent::Invoke(BaseEventData& data) const {
  const std::vector<Listener> copy = listeners_;
  for (const Listener& l : copy) l(data);
}

// With entries down, click, click, a PointerClick runs the second and third. Data marked as used
// does not stop the loop.
void EventTrigger::Run(EventTriggerType id, BaseEventData& d) {
  // A copy: a listener may change the entries.
  const std::vector<Entry> entries = triggers;
  for (const Entry& e : entries)
    if (e.eventID == id) e.callback.Invoke(d);
}

// The pairs below must match: a wrong kind would compile and run another event's entries.
void EventTrigger::OnPointerEnter(PointerEventData& d) { Run(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Run(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Run(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Run(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Run(EventTriggerType::PointerClick, d); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& d) { Run(EventTriggerType::InitializePotentialDrag, d); }
void EventTrigger::OnBeginDrag(PointerEventData& d) { Run(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Run(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Run(EventTriggerType::EndDrag, d); }
void EventTrigger::OnDrop(PointerEventData& d) { Run(EventTriggerType::Drop, d); }
void EventTrigger::OnScroll(PointerEventData& d) { Run(EventTriggerType::Scroll, d); }
void EventTrigger::OnUpdateSelected(BaseEventData& d) { Run(EventTriggerType::UpdateSelected, d); }
void EventTrigger::OnSelect(BaseEventData& d) { Run(EventTriggerType::Select, d); }
void EventTrigger::OnDeselect(BaseEventData& d) { Run(EventTriggerType::Deselect, d); }
// Listeners get the base type and must cast to read the axis data.
void EventTrigger::OnMove(AxisEventData& d) { Run(EventTriggerType::Move, d); }
void EventTrigger::OnSubmit(BaseEventData& d) { Run(EventTriggerType::Submit, d); }
void EventTrigger::OnCancel(BaseEventData& d) { Run(EventTriggerType::Cancel, d); }

}  // namespace engine
