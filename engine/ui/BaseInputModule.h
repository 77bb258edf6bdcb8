#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem;

// What an input module reads of the player's input; the default forwards
// to Input. A module can be given another (inputOverride) in tests.
class BaseInput {
 public:
  virtual ~BaseInput() = default;
  virtual bool GetMouseButtonDown(int32_t button) const;
  virtual bool GetMouseButtonUp(int32_t button) const;
  virtual bool GetMouseButton(int32_t button) const;
  virtual Vector2 mousePosition() const;
  virtual Vector2 mouseScrollDelta() const;
  virtual bool mousePresent() const;
  virtual int32_t touchCount() const;
  virtual Touch GetTouch(int32_t index) const;
  virtual bool GetButtonDown(const std::string& name) const;
  virtual float GetAxisRaw(const std::string& name) const;
};

// Turns input into UI events for the event system on its object.
class BaseInputModule : public Behaviour {
 public:
  // One input step; the event system calls it on its current module.
  virtual void Process() = 0;
  virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual bool IsModuleSupported() const { return true; }
  virtual bool IsPointerOverGameObject(int32_t pointerId) const;

  EventSystem* eventSystem() const;
  BaseInput* input() const;
  void SetInputOverride(std::shared_ptr<BaseInput> input) { inputOverride_ = std::move(input); }

  // The event data of this step for non-pointer events: reset, then returned.
  BaseEventData& GetBaseEventData();
  // The same without the reset: what the step's handlers did with it.
  const BaseEventData& baseEventData() const;

 protected:
  BaseInputModule() = default;
  // Sends exit to what the pointer left and enter to what it entered, up to
  // their common ancestor.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
  AxisEventData& GetAxisEventData(float x, float y, float deadZone);

  std::vector<RaycastResult> raycastResultCache_;

 private:
  std::unique_ptr<BaseEventData> baseEventData_;
  std::unique_ptr<AxisEventData> axisEventData_;
  std::shared_ptr<BaseInput> inputOverride_;

  BOOST_DESCRIBE_CLASS(BaseInputModule, (Behaviour), (), (), ())
};

// Mouse and touch pointers plus keyboard navigation, submit and cancel:
//   1 nothing while the application has no focus and ShouldIgnoreEventsOnNoFocus();
//   2 update-selected to the selection;
//   3 touches (each finger its own pointer), then the mouse (a pointer of
//     its own, also while fingers are down): press, release, click,
//     enter/exit, drag (after the drag threshold), drop and scroll;
//   4 when nothing used the step's event: move (arrow keys), then submit
//     and cancel to the selection.
// Press goes to the first press handler up the chain from the hit object
// (else the click handler); a click follows only when the release is over
// the same click handler; once a drag starts, the pressed object gets its
// up and no click.
class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int32_t kMouseLeftId = -1;
  static constexpr int32_t kMouseRightId = -2;
  static constexpr int32_t kMouseMiddleId = -3;

  bool IsPointerOverGameObject(int32_t pointerId) const override;
  // The pointer's data of the last step, or nullptr.
  PointerEventData* GetLastPointerEventData(int32_t id) const;

 protected:
  PointerInputModule() = default;
  bool GetPointerData(int32_t id, PointerEventData*& data, bool create);
  void RemovePointerData(int32_t id);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
  void ClearSelection();
  void OnDisable() override;

  std::unordered_map<int32_t, std::unique_ptr<PointerEventData>> pointerData_;
  // Pointers cleared while their events were being sent (a handler that
  // turns the event system off): kept until the next step, as the step
  // that sends them still reads and writes them after the handler returns.
  std::vector<std::unique_ptr<PointerEventData>> clearedPointerData_;

 private:
  BOOST_DESCRIBE_CLASS(PointerInputModule, (BaseInputModule), (), (), ())
};

class StandaloneInputModule : public PointerInputModule {
 public:
  StandaloneInputModule() = default;

  void Process() override;
  void ActivateModule() override;
  void DeactivateModule() override;

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  float inputActionsPerSecond = 10.0f;
  float repeatDelay = 0.5f;

 protected:
  // True on desktop systems (events are ignored while unfocused there).
  virtual bool ShouldIgnoreEventsOnNoFocus() const;
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  bool ProcessTouchEvents();
  void ProcessMouseEvent();
  void ProcessPress(PointerEventData& data, bool pressed, bool released);

 private:
  PointerEventData& TouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
  float prevActionTime_ = 0.0f;
  Vector2 lastMoveVector_{};
  int32_t consecutiveMoveCount_ = 0;

  BOOST_DESCRIBE_CLASS(StandaloneInputModule, (PointerInputModule),
                       (horizontalAxis, verticalAxis, submitButton, cancelButton, inputActionsPerSecond,
                        repeatDelay),
                       (), ())
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::StandaloneInputModule);
