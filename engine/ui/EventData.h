#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;
class Camera;
class EventSystem;

// What a raycaster found under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;  // reads absent once that raycaster is destroyed
  float distance = 0.0f;
  float index = 0.0f;      // order in which the raycasters reported it
  int32_t depth = 0;       // draw order within a canvas (higher is on top)
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  Vector3 worldPosition{};
  Vector3 worldNormal{};
  Vector2 screenPosition{};
  bool isValid() const { return static_cast<bool>(module) && static_cast<bool>(gameObject); }
  void Clear() { *this = RaycastResult(); }
};

// The event passed to handlers. Use() marks it handled: the handlers after
// the one that used it are not called.
class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
  virtual ~BaseEventData() = default;

  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }
  EventSystem* eventSystem() const { return eventSystem_; }
  BaseInputModule* currentInputModule() const;
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* g);

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector{};
  MoveDirection moveDir = MoveDirection::None;
};

// One pointer (a finger, or a mouse button) through a press, drag and
// release. pointerId: the finger id for touches; -1, -2, -3 for the left,
// right and middle mouse buttons.
class PointerEventData : public BaseEventData {
 public:
  enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState : int32_t { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

  using BaseEventData::BaseEventData;

  int32_t pointerId = -1;
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  Vector2 scrollDelta{};
  float clickTime = 0.0f;
  int32_t clickCount = 0;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  // Under the pointer now, and where it was pressed.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object the pointer is over (that got enter), and all entered up the chain.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  // The handler objects of the press, the click and the drag.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> lastPress;

  GameObject* pointerPress() const { return pointerPress_.get(); }
  // Remembers the previous press in lastPress.
  void SetPointerPress(GameObject* g);

  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

 private:
  Ref<GameObject> pointerPress_;
};

}  // namespace engine
