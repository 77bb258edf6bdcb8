/*
 * Declares one small interface per UI event, each with a single pure virtual method, so a
 * component takes part in an event just by inheriting its interface. The shared base gives them a
 * common type. Event data is passed by non-const reference, so a handler can change it or call
 * Use() to mark the event handled.
 */
#pragma once

namespace engine {

// Forward declarations are enough here because the methods only take references; an implementer
// that reads the data needs EventData.h.
class AxisEventData;
class BaseEventData;
class PointerEventData;

// Handlers of UI events. A component implements the ones it wants; the
// event system finds them on the target object (and up its parents, for
// the events sent up the chain). Only active and enabled behaviours get
// events.
class IEventSystemHandler {
 public:
  // Makes the type polymorphic, so dynamic_cast can go from one handler interface to another on
  // the same object.
  virtual ~IEventSystemHandler() = default;
};
// The inheritance is virtual here and below so that a component with several handlers, such as
// Dropdown with click, submit and cancel, holds one shared base. Otherwise converting it to
// IEventSystemHandler would be ambiguous.
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  // The data names the button, so a handler that wants only the left one must check it, as
  // Dropdown does.
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  // EventSystem sends this before it replaces the selection, so currentSelectedGameObject() still
  // returns the old object here, while in OnSelect it returns the new one.
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnCancel(BaseEventData& eventData) = 0;
};

}  // namespace engine
