/*
 * Keeps the number of waiting packs current, shows or hides the jump widget, and runs the scroll
 * back to the top. Once the inventory view model has arrived, three event sources lead to
 * UpdatePackInfo, whose coroutine writes _lockerCount and _isActive. Update reads _isActive every
 * frame, so a new count reaches the widget on a later frame without further signalling. OnClick
 * just arms the scroll through _goUp and _timeToTop; Update then moves it and disarms it.
 */
#include "rewards/JumpToPacks.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/PackOpener.h"
#include "ui/HUDReferences.h"

ENGINE_TYPE(Corvane::JumpToPacks, engine::Behaviour);

namespace Corvane {

JumpToPacks::JumpToPacks() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

JumpToPacks::~JumpToPacks() = default;

void JumpToPacks::Start() { StartCoroutine(StartRoutine()); }

engine::Routine JumpToPacks::StartRoutine() {
  co_await _inventoryViewModel->Wait();
  // Handlers are registered under this, the key by which OnDestroy removes them.
  PackOpener::OnPackDialogDismiss.Add(this, [this] { UpdatePackInfo(); });
  if (_storeHudRefs) _storeHudRefs->OnEnterSceneEvent.Add(this, [this] { UpdatePackInfo(); });
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->CollectionInventoryUpdated.Add(this, &JumpToPacks::UpdatePackInfo);
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  // The events report later changes, so the first count is loaded here.
  UpdatePackInfo();
}

void JumpToPacks::OnDestroy() {
  PackOpener::OnPackDialogDismiss.RemoveAll(this);
  if (_storeHudRefs) _storeHudRefs->OnEnterSceneEvent.RemoveAll(this);
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->CollectionInventoryUpdated.RemoveAll(this);
}

void JumpToPacks::UpdatePackInfo() { StartCoroutine(LoadCount()); }

engine::Routine JumpToPacks::LoadCount() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto packs = inventory->GetPacksInLocker();
  co_await engine::EnumPtr(packs);
  // A failed or empty answer keeps the previous count, text and _isActive.
  if (packs->IsFaulted() || !packs->Result()) co_return;
  _lockerCount = static_cast<int32_t>(packs->Result()->size());
  if (_packCount) _packCount->SetText(std::to_string(_lockerCount));
  _isActive = _lockerCount > 0;
}

int32_t JumpToPacks::CountCornersVisibleFrom(const engine::RectTransform& rect,
                                             const engine::Camera* camera) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  int32_t visible = 0;
  for (const engine::Vector3& corner : rect.GetWorldCorners()) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
    // The screen edges count as inside.
    if (p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height) ++visible;
  }
  return visible;
}

void JumpToPacks::CheckUnopenedPacksPosition() {
  if (!_jumpToUnopenedPacksWidget) return;
  const bool panelOffScreen = !_unopenedPack || !IsVisibleFrom(*_unopenedPack, _mainCamera.get());
  _jumpToUnopenedPacksWidget->SetActive(_isActive && panelOffScreen);
}

void JumpToPacks::OnClick() {
  if (!_scrollRect) return;
  _scrollRect->vertical = false;
  _goUp = true;
  // Position 1 is the top. From 0.25 with a maximum of 1 second, 0.75 seconds remain, so t in
  // Update starts near 0.25 and a linear _motion continues from the current position without a
  // jump.
  _timeToTop = _maxTimeToTop * (1.0f - _scrollRect->verticalNormalizedPosition());
}

void JumpToPacks::Update() {
  CheckUnopenedPacksPosition();
  if (!_goUp || !_scrollRect) return;
  _timeToTop -= engine::Time::deltaTime;
  // A maximum of zero or less gives t = 1, which avoids the division and ends the scroll in this
  // frame.
  const float t = _maxTimeToTop > 0.0f ? (_maxTimeToTop - _timeToTop) / _maxTimeToTop : 1.0f;
  _scrollRect->SetVerticalNormalizedPosition(_motion.Evaluate(t));
  if (t >= 1.0f) {
    _scrollRect->vertical = true;
    _goUp = false;
  }
}

}  // namespace Corvane
