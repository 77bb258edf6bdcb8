/*
 * Connects event data with its event system and generic event calls with typed handler methods.
 * The data holds neither selection nor module but asks its system each time, and answers null when
 * it has none. Cameras are found through the raycaster stored in a raycast result.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

// ---- event data ----

BaseInputModule* BaseEventData::currentInputModule() const {
  return eventSystem_ ? eventSystem_->currentInputModule() : nullptr;
}
GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}
// Passes this data on with the new selection; without a system nothing happens.
void BaseEventData::SetSelectedObject(GameObject* g) {
  if (eventSystem_) eventSystem_->SetSelectedGameObject(g, *this);
}

// The early return protects lastPress. After A is pressed, setting null stores A there; setting
// null again would otherwise overwrite it with null.
void PointerEventData::SetPointerPress(GameObject* g) {
  if (pointerPress_.get() == g) return;
  lastPress = pointerPress_;
  pointerPress_ = Ref<GameObject>(g);
}
// Follows the pointer's current target, while pressEventCamera keeps to the press, so they can
// differ during a drag. Null means either no raycaster or one without a camera.
Camera* PointerEventData::enterEventCamera() const {
  const BaseRaycaster* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
  const BaseRaycaster* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

// ---- handler calls ----

#define ENGINE_EVENT_FN(name, Handler, method, Data) \
  void ExecuteEvents::name(Handler& h, BaseEventData& d) { h.method(static_cast<Data&>(d)); }
// The cast to the data type is unchecked, so the caller must pass the type that belongs to the
// handler; plain base data given to a pointer function is undefined behaviour.
ENGINE_EVENT_FN(pointerEnterHandler, IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_EVENT_FN(pointerExitHandler, IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_EVENT_FN(pointerDownHandler, IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_EVENT_FN(pointerUpHandler, IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_EVENT_FN(pointerClickHandler, IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_EVENT_FN(initializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_EVENT_FN(beginDragHandler, IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_EVENT_FN(dragHandler, IDragHandler, OnDrag, PointerEventData)
ENGINE_EVENT_FN(endDragHandler, IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_EVENT_FN(dropHandler, IDropHandler, OnDrop, PointerEventData)
ENGINE_EVENT_FN(scrollHandler, IScrollHandler, OnScroll, PointerEventData)
ENGINE_EVENT_FN(updateSelectedHandler, IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
ENGINE_EVENT_FN(selectHandler, ISelectHandler, OnSelect, BaseEventData)
ENGINE_EVENT_FN(deselectHandler, IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_EVENT_FN(moveHandler, IMoveHandler, OnMove, AxisEventData)
ENGINE_EVENT_FN(submitHandler, ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_EVENT_FN(cancelHandler, ICancelHandler, OnCancel, BaseEventData)
#undef ENGINE_EVENT_FN

}  // namespace engine
