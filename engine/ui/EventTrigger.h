/*
 * Lets a UI object react to events through callbacks added at run time instead of a handler class
 * of its own. Each entry pairs a kind with a list of listeners, and the event overrides select
 * entries by kind. The component implements the handler interfaces whether or not entries exist,
 * so it can be found as the handler for a kind it has no entry for.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// The explicit numbers keep each kind's value when a line is added or moved.
enum class EventTriggerType : int32_t {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

// Listeners of one trigger entry; copyable, so entries can be copied from
// one trigger to another.
class TriggerEvent {
 public:
  using Listener = std::function<void(BaseEventData&)>;
  // The same listener added twice is called twice. Single listeners cannot be taken out again,
  // only all at once.
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Calls a copy of the list, so listeners may change it.
  void Invoke(BaseEventData& data) const;

 private:
  // Copying copies what the listeners captured by value; captured pointers and references still
  // lead to the same objects.
  std::vector<Listener> listeners_;
};

// Receives every UI event and runs the entries set up for its kind, in
// entry order (all entries of that kind, then the next event).
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    // An entry whose kind is left unset reacts to clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };

  EventTrigger() = default;
  // Several entries may share a kind. Assigning the list to another trigger gives it entries of
  // its own, so later edits to one do not show in the other.
  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& d) override;
  void OnPointerExit(PointerEventData& d) override;
  void OnPointerDown(PointerEventData& d) override;
  void OnPointerUp(PointerEventData& d) override;
  void OnPointerClick(PointerEventData& d) override;
  void OnInitializePotentialDrag(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void OnDrop(PointerEventData& d) override;
  void OnScroll(PointerEventData& d) override;
  void OnUpdateSelected(BaseEventData& d) override;
  void OnSelect(BaseEventData& d) override;
  void OnDeselect(BaseEventData& d) override;
  void OnMove(AxisEventData& d) override;
  void OnSubmit(BaseEventData& d) override;
  void OnCancel(BaseEventData& d) override;

 private:
  void Run(EventTriggerType id, BaseEventData& d);
  // The member lists are empty, so triggers is not visible through Boost.Describe.
  BOOST_DESCRIBE_CLASS(EventTrigger, (Behaviour), (), (), ())
};

}  // namespace engine
