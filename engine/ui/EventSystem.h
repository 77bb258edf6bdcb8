#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/ui/EventData.h"

namespace engine {

class BaseInputModule;

// Routes the player's input to UI objects. Of the enabled event systems,
// current() is the one that runs: each frame, in the engine's event-system
// phase, it picks the first enabled input module on its object that wants
// to run and calls its Process(). It keeps the selection (the object that
// gets submit, cancel, move and update-selected events), the drag
// threshold, and collects raycasts from every active raycaster, sorted
// front to back. Main thread only.
class EventSystem : public Behaviour {
 public:
  EventSystem() = default;

  // The current event system: the most recently made current, else the
  // first enabled one; nullptr when none is enabled.
  static EventSystem* current();
  static void SetCurrent(EventSystem* system);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
  void SetFirstSelectedGameObject(GameObject* g) { firstSelected_ = Ref<GameObject>(g); }
  // Sends deselect to the old selection and select to the new one; a
  // change asked for while one is under way is refused with an error line.
  void SetSelectedGameObject(GameObject* g, BaseEventData& data);
  void SetSelectedGameObject(GameObject* g);
  bool alreadySelecting() const { return selecting_; }

  int32_t pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int32_t px) { pixelDragThreshold_ = px; }
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void SetSendNavigationEvents(bool on) { sendNavigationEvents_ = on; }
  // The application has the focus.
  bool isFocused() const;

  BaseInputModule* currentInputModule() const { return currentModule_.get(); }
  // Every hit of every active raycaster at the pointer, front first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Whether the pointer (-1: the mouse) is over a UI object.
  bool IsPointerOverGameObject(int32_t pointerId = -1) const;

  // The input step (the engine calls it every frame for the current system).
  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EventPhase();
  Ref<GameObject> firstSelected_;
  Ref<GameObject> selected_;
  Ref<BaseInputModule> currentModule_;
  int32_t pixelDragThreshold_ = 10;
  bool sendNavigationEvents_ = true;
  bool selecting_ = false;

  BOOST_DESCRIBE_CLASS(EventSystem, (Behaviour), (), (),
                       (firstSelected_, pixelDragThreshold_, sendNavigationEvents_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::EventSystem);
