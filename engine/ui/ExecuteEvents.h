#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Sending UI events to handler components.
// - Execute calls every handler of the kind on the target object, in
//   component order; behaviours that are not active and enabled are
//   skipped; once a handler uses the event the rest are not called (a use
//   from before the call stays marked but stops nothing). A
//   handler that throws is logged and the next one still runs. True when
//   at least one handler was called.
// - ExecuteHierarchy sends to the first object from the target up its
//   parents that has a handler, and returns that object (nullptr when none).
// - GetEventHandler finds that object without sending.
// Handler lists are taken before the calls, so handlers may add, remove or
// destroy components meanwhile.
struct ExecuteEvents {
  template <class H>
  using EventFunction = void (*)(H& handler, BaseEventData& data);

  static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d);
  static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d);
  static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d);
  static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d);
  static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d);
  static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d);
  static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d);
  static void dragHandler(IDragHandler& h, BaseEventData& d);
  static void endDragHandler(IEndDragHandler& h, BaseEventData& d);
  static void dropHandler(IDropHandler& h, BaseEventData& d);
  static void scrollHandler(IScrollHandler& h, BaseEventData& d);
  static void updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d);
  static void selectHandler(ISelectHandler& h, BaseEventData& d);
  static void deselectHandler(IDeselectHandler& h, BaseEventData& d);
  static void moveHandler(IMoveHandler& h, BaseEventData& d);
  static void submitHandler(ISubmitHandler& h, BaseEventData& d);
  static void cancelHandler(ICancelHandler& h, BaseEventData& d);

  template <class H>
  static bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> fn) {
    if (!target || !target->alive()) return false;
    std::vector<Ref<H>> handlers = Handlers<H>(*target);
    // Only a use by this event's handlers stops the list; an earlier use
    // stays marked.
    const bool usedBefore = data.used();
    data.Reset();
    bool called = false;
    for (const Ref<H>& h : handlers) {
      H* handler = h.get();
      if (!handler || !ShouldSend(*handler)) continue;
      World::Guard(dynamic_cast<const Object*>(handler), [&] { fn(*handler, data); });
      called = true;
      if (data.used()) break;
    }
    if (usedBefore) data.Use();
    return called;
  }
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> fn) {
    for (Transform* t = root && root->alive() ? &root->transform() : nullptr; t; t = t->parent()) {
      GameObject& g = t->gameObject();
      if (Execute<H>(&g, data, fn)) return &g;
    }
    return nullptr;
  }
  template <class H>
  static bool CanHandleEvent(const GameObject& g) {
    for (const Ref<H>& h : Handlers<H>(g))
      if (H* handler = h.get(); handler && ShouldSend(*handler)) return true;
    return false;
  }
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root && root->alive() ? &root->transform() : nullptr; t; t = t->parent())
      if (CanHandleEvent<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

 private:
  template <class H>
  static std::vector<Ref<H>> Handlers(const GameObject& g) {
    if (!g.activeInHierarchy()) return {};
    return g.GetComponents<H>();
  }
  template <class H>
  static bool ShouldSend(H& handler) {
    const auto* b = dynamic_cast<const Behaviour*>(&handler);
    return !b || b->isActiveAndEnabled();
  }
};

}  // namespace engine
