#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

ENGINE_TYPE(engine::BaseInputModule, engine::Behaviour);
ENGINE_TYPE(engine::PointerInputModule, engine::BaseInputModule);
ENGINE_TYPE(engine::StandaloneInputModule, engine::PointerInputModule);

namespace engine {

// ---- BaseInput ----

bool BaseInput::GetMouseButtonDown(int32_t button) const { return Input::GetMouseButtonDown(button); }
bool BaseInput::GetMouseButtonUp(int32_t button) const { return Input::GetMouseButtonUp(button); }
bool BaseInput::GetMouseButton(int32_t button) const { return Input::GetMouseButton(button); }
Vector2 BaseInput::mousePosition() const {
  const Vector3 p = Input::mousePosition();
  return {p.x, p.y};
}
Vector2 BaseInput::mouseScrollDelta() const { return Input::mouseScrollDelta(); }
bool BaseInput::mousePresent() const { return Input::mousePresent(); }
int32_t BaseInput::touchCount() const { return Input::touchCount(); }
Touch BaseInput::GetTouch(int32_t index) const { return Input::GetTouch(index); }
bool BaseInput::GetButtonDown(const std::string& name) const { return Input::GetButtonDown(name); }
float BaseInput::GetAxisRaw(const std::string& name) const { return Input::GetAxisRaw(name); }

// ---- BaseInputModule ----

namespace {
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t1 = &a->transform(); t1; t1 = t1->parent())
    for (Transform* t2 = &b->transform(); t2; t2 = t2->parent())
      if (t1 == t2) return &t1->gameObject();
  return nullptr;
}
bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* g) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
}
}  // namespace

EventSystem* BaseInputModule::eventSystem() const { return gameObject().GetComponent<EventSystem>().get(); }

BaseInput* BaseInputModule::input() const {
  static BaseInput standard;
  return inputOverride_ ? inputOverride_.get() : &standard;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  if (!baseEventData_ || baseEventData_->eventSystem() != eventSystem())
    baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  baseEventData_->Reset();
  return *baseEventData_;
}

const BaseEventData& BaseInputModule::baseEventData() const {
  if (!baseEventData_)
    const_cast<BaseInputModule*>(this)->baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  return *baseEventData_;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float deadZone) {
  if (!axisEventData_ || axisEventData_->eventSystem() != eventSystem())
    axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
  axisEventData_->Reset();
  axisEventData_->moveVector = {x, y};
  axisEventData_->moveDir = DetermineMoveDirection(x, y, deadZone);
  return *axisEventData_;
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
  if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
  if (std::abs(x) > std::abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const RaycastResult& r : candidates)
    if (r.gameObject) return r;
  return {};
}

bool BaseInputModule::IsPointerOverGameObject(int32_t) const { return false; }

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  if (!newEnterTarget || !data.pointerEnter) {
    const std::vector<Ref<GameObject>> hovered = data.hovered;
    for (const Ref<GameObject>& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, &ExecuteEvents::pointerExitHandler);
    data.hovered.clear();
    if (!newEnterTarget) {
      data.pointerEnter = {};
      return;
    }
  }
  if (data.pointerEnter.get() == newEnterTarget) return;
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
  if (GameObject* old = data.pointerEnter.get()) {
    for (Transform* t = &old->transform(); t; t = t->parent()) {
      if (commonRoot && &commonRoot->transform() == t) break;
      ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), data, &ExecuteEvents::pointerExitHandler);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& r) { return r.get() == &t->gameObject(); });
    }
  }
  data.pointerEnter = Ref<GameObject>(newEnterTarget);
  for (Transform* t = &newEnterTarget->transform(); t && &t->gameObject() != commonRoot; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), data, &ExecuteEvents::pointerEnterHandler);
    if (!Contains(data.hovered, &t->gameObject())) data.hovered.emplace_back(&t->gameObject());
  }
}

// ---- PointerInputModule ----

bool PointerInputModule::GetPointerData(int32_t id, PointerEventData*& data, bool create) {
  auto it = pointerData_.find(id);
  if (it != pointerData_.end() && it->second->eventSystem() == eventSystem()) {
    data = it->second.get();
    return false;
  }
  if (!create) {
    data = nullptr;
    return false;
  }
  auto made = std::make_unique<PointerEventData>(eventSystem());
  made->pointerId = id;
  data = made.get();
  pointerData_[id] = std::move(made);
  return true;
}

void PointerInputModule::RemovePointerData(int32_t id) { pointerData_.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id) const {
  auto it = pointerData_.find(id);
  return it == pointerData_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId) const {
  const PointerEventData* last = GetLastPointerEventData(pointerId);
  return last && last->pointerEnter;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  EventSystem* es = eventSystem();
  const float threshold = static_cast<float>(es ? es->pixelDragThreshold() : 10);
  if (!data.dragging && (!data.useDragThreshold ||
                         (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &ExecuteEvents::beginDragHandler);
    data.dragging = true;
  }
  if (data.dragging) {
    if (data.pointerPress() != data.pointerDrag.get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &ExecuteEvents::pointerUpHandler);
      data.eligibleForClick = false;
      data.SetPointerPress(nullptr);
      data.rawPointerPress = {};
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &ExecuteEvents::dragHandler);
  }
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  EventSystem* es = eventSystem();
  if (es && selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, data);
}

void PointerInputModule::ClearSelection() {
  BaseEventData& data = GetBaseEventData();
  // Taken out before their exits are sent: a handler that clears the
  // pointers again (turning the module off) finds none left to clear.
  std::unordered_map<int32_t, std::unique_ptr<PointerEventData>> clearing;
  clearing.swap(pointerData_);
  for (auto& [id, p] : clearing) HandlePointerExitAndEnter(*p, nullptr);
  for (auto& [id, p] : clearing) clearedPointerData_.push_back(std::move(p));
  if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, data);
}

void PointerInputModule::OnDisable() { ClearSelection(); }

// ---- StandaloneInputModule ----

bool StandaloneInputModule::ShouldIgnoreEventsOnNoFocus() const {
  switch (Application::platform()) {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::LinuxEditor:
      return true;
    default:
      return false;
  }
}

void StandaloneInputModule::ActivateModule() {
  EventSystem* es = eventSystem();
  if (!es) return;
  GameObject* toSelect = es->currentSelectedGameObject();
  if (!toSelect) toSelect = es->firstSelectedGameObject();
  es->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process() {
  clearedPointerData_.clear();
  EventSystem* es = eventSystem();
  if (!es) return;
  if (!es->isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
  bool usedEvent = SendUpdateEventToSelectedObject();
  // The mouse is a pointer of its own, not made from the touches, so its
  // presses count in frames with fingers down too.
  ProcessTouchEvents();
  if (input()->mousePresent()) ProcessMouseEvent();
  if (es->sendNavigationEvents()) {
    if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &ExecuteEvents::updateSelectedHandler);
  return data.used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
  const float now = Time::unscaledTime;
  const Vector2 move{input()->GetAxisRaw(horizontalAxis), input()->GetAxisRaw(verticalAxis)};
  if (move.sqrMagnitude() == 0.0f) {
    consecutiveMoveCount_ = 0;
    return false;
  }
  const bool similarDir = Vector2::Dot(move, lastMoveVector_) > 0.0f;
  if (similarDir && consecutiveMoveCount_ > 0) {
    const float wait = consecutiveMoveCount_ == 1 ? repeatDelay : 1.0f / inputActionsPerSecond;
    if (now <= prevActionTime_ + wait) return false;
  }
  AxisEventData& data = GetAxisEventData(move.x, move.y, 0.6f);
  EventSystem* es = eventSystem();
  if (data.moveDir != MoveDirection::None && es)
    ExecuteEvents::Execute<IMoveHandler>(es->currentSelectedGameObject(), data, &ExecuteEvents::moveHandler);
  consecutiveMoveCount_ = similarDir ? consecutiveMoveCount_ + 1 : 1;
  prevActionTime_ = now;
  lastMoveVector_ = move;
  return data.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  if (input()->GetButtonDown(submitButton))
    ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ExecuteEvents::submitHandler);
  if (input()->GetButtonDown(cancelButton))
    ExecuteEvents::Execute<ICancelHandler>(selected, data, &ExecuteEvents::cancelHandler);
  return data.used();
}

PointerEventData& StandaloneInputModule::TouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
  PointerEventData* data = nullptr;
  const bool created = GetPointerData(touch.fingerId, data, true);
  data->Reset();
  pressed = created || touch.phase == TouchPhase::Began;
  released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
  if (created) data->position = touch.position;
  data->delta = pressed ? Vector2::zero() : touch.position - data->position;
  data->position = touch.position;
  data->button = PointerEventData::InputButton::Left;
  data->scrollDelta = {};
  if (touch.phase == TouchPhase::Canceled) {
    data->pointerCurrentRaycast.Clear();
  } else if (EventSystem* es = eventSystem()) {
    es->RaycastAll(*data, raycastResultCache_);
    data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
  }
  return *data;
}

bool StandaloneInputModule::ProcessTouchEvents() {
  const int32_t n = input()->touchCount();
  for (int32_t i = 0; i < n; ++i) {
    const Touch touch = input()->GetTouch(i);
    bool pressed = false, released = false;
    PointerEventData& data = TouchPointerEventData(touch, pressed, released);
    ProcessPress(data, pressed, released);
    if (!released) {
      ProcessMove(data);
      ProcessDrag(data);
    } else {
      RemovePointerData(data.pointerId);
    }
  }
  return n > 0;
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, data);
    if (data.pointerEnter.get() != over) HandlePointerExitAndEnter(data, over);
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &ExecuteEvents::pointerDownHandler);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!newPressed) newPressed = newClick;
    const float now = Time::unscaledTime;
    if (newPressed && newPressed == data.lastPress.get()) {
      data.clickCount = now - data.clickTime < 0.3f ? data.clickCount + 1 : 1;
    } else {
      data.clickCount = 1;
    }
    data.SetPointerPress(newPressed);
    data.rawPointerPress = Ref<GameObject>(over);
    data.pointerClick = Ref<GameObject>(newClick);
    data.clickTime = now;
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (data.pointerDrag)
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), data,
                                                              &ExecuteEvents::initializePotentialDrag);
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (data.pointerClick && data.pointerClick.get() == clickHandler && data.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(data.pointerClick.get(), data,
                                                   &ExecuteEvents::pointerClickHandler);
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &ExecuteEvents::dropHandler);
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = {};
    data.pointerClick = {};
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, &ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag = {};
    ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(data.pointerEnter.get(), data,
                                                         &ExecuteEvents::pointerExitHandler);
    data.pointerEnter = {};
    data.hovered.clear();
  }
}

void StandaloneInputModule::ProcessMouseEvent() {
  EventSystem* es = eventSystem();
  if (!es) return;
  PointerEventData* left = nullptr;
  const bool created = GetPointerData(kMouseLeftId, left, true);
  left->Reset();
  const Vector2 pos = input()->mousePosition();
  if (created) left->position = pos;
  left->delta = pos - left->position;
  left->position = pos;
  left->scrollDelta = input()->mouseScrollDelta();
  left->button = PointerEventData::InputButton::Left;
  es->RaycastAll(*left, raycastResultCache_);
  left->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
  raycastResultCache_.clear();

  const int32_t ids[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
  for (int32_t b = 0; b < 3; ++b) {
    PointerEventData* data = left;
    if (b > 0) {
      GetPointerData(ids[b], data, true);
      data->Reset();
      data->position = left->position;
      data->delta = left->delta;
      data->scrollDelta = left->scrollDelta;
      data->pointerCurrentRaycast = left->pointerCurrentRaycast;
      data->button = static_cast<PointerEventData::InputButton>(b);
    }
    ProcessPress(*data, input()->GetMouseButtonDown(b), input()->GetMouseButtonUp(b));
    if (b == 0) ProcessMove(*data);
    ProcessDrag(*data);
  }
  if (left->scrollDelta.sqrMagnitude() > 0.0f) {
    GameObject* scroll =
        ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scroll, *left, &ExecuteEvents::scrollHandler);
  }
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::StandaloneInputModule);
