/*
 * Loads the items of a list while they touch a load rectangle and unloads them when they leave it.
 * Registration turns the children into slots, RefreshItem tests slots against the rectangle, and
 * AddWork preloads or cancels at once but leaves loading and unloading to at most MaxWorkers
 * routines running MultiLoadSlot. _runningWork and _workerCount mirror the live workers; whoever
 * stops the routines from outside must clear both, since a stopped worker does not reach its own
 * clean-up.
 */
#include "cards/view/LoadingLayout.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

using SlotState = LoadingLayout::Slot::State;

// An Unloaded slot asks for nothing here because AddWork first moves it to Preloaded. A Loaded one
// needs work when it should go or has been invalidated, and InvalidLoad needs at least an unload.
bool LoadingLayout::Slot::NeedsWork() const {
  switch (LoadState) {
    case SlotState::Unloaded:
      return false;
    case SlotState::Preloaded:
      return ShouldLoad;
    case SlotState::Loaded:
      return ShouldLoad ? Invalidated : true;
    case SlotState::InvalidLoad:
      return true;
    case SlotState::Working:
      return false;
  }
  return false;
}

bool LoadingLayout::IsOutside(engine::Vector3 topLeft, engine::Vector3 bottomRight,
                              const engine::Rect& rect) {
  // The y axis points up, so top is the larger value. The comparisons are strict: with x 0 and
  // width 100, a left edge at 100 still touches the rectangle and one at 101 is outside.
  const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
  return topLeft.x > right || bottomRight.x < left || topLeft.y < bottom || bottomRight.y > top;
}

void LoadingLayout::OnEnable() {
  _registerPending = false;
  _loadRectLocalRect.reset();
  _loadRectMatrix.reset();
  StartCoroutine(RegisterChildrenDelayed());
}

void LoadingLayout::OnTransformChildrenChanged() {
  if (isActiveAndEnabled()) StartCoroutine(RegisterChildrenDelayed());
}

void LoadingLayout::OnDisable() {
  // Left set while disabled, this holds back registrations and the refresh of all slots until
  // OnEnable clears it.
  _registerPending = true;
  for (const auto& slot : _slots) {
    if (std::find(_runningWork.begin(), _runningWork.end(), slot->Index) != _runningWork.end()) {
      slot->LoadState = SlotState::InvalidLoad;
    }
  }
  _runningWork.clear();
  _workerCount = 0;
}

engine::Routine LoadingLayout::RegisterChildrenDelayed() {
  // Several child changes in one frame end in one registration: the first sets the flag and the
  // others return here.
  if (_registerPending) co_return;
  _registerPending = true;
  co_await engine::EndOfFrame();
  // Stops this routine too: what follows runs in this step before the stop
  // takes effect.
  StopAllCoroutines();
  _workerCount = 0;
  _runningWork.clear();
  RegisterChildren();
  _registerPending = false;
  RefreshItem();
}

void LoadingLayout::RegisterChildren() {
  std::vector<std::shared_ptr<Slot>> old = std::move(_slots);
  _slots.clear();
  engine::Transform& t = transform();
  for (int32_t i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i).gameObject();
    engine::Ref<engine::RectTransform> rect = child.GetComponent<engine::RectTransform>();
    ILoadingLayoutItem* item = nullptr;
    engine::Ref<engine::Component> itemComponent;
    for (const auto& c : child.GetAllComponents()) {
      if (auto* it = dynamic_cast<ILoadingLayoutItem*>(c.get())) {
        item = it;
        itemComponent = c;
        break;
      }
    }
    if (!item || !rect) continue;
    auto slot = std::make_shared<Slot>();
    slot->Index = i;
    slot->RectTransform = rect;
    slot->LoadingLayoutItem = item;
    slot->ItemComponent = itemComponent;
    std::weak_ptr<Slot> weak = slot;
    item->OnReloadRequired.RemoveAll(this);
    item->OnReloadRequired.Add(this, [this, weak] {
      if (auto s = weak.lock()) ReloadItem(*s);
    });
    // State follows the item, not the child index, so reordered children keep what they loaded. A
    // slot that was Working has lost its worker halfway and must be unloaded first.
    for (const auto& o : old) {
      if (o->LoadingLayoutItem == item) {
        slot->LoadState = o->LoadState == SlotState::Working ? SlotState::InvalidLoad : o->LoadState;
      }
    }
    _slots.push_back(std::move(slot));
  }
}

void LoadingLayout::RefreshItem() {
  if (_registerPending) return;
  for (const auto& slot : _slots) RefreshItem(*slot);
}

void LoadingLayout::RefreshItem(Slot& slot) {
  if (!_loadRect || !slot.RectTransform) return;
  if (!_loadRectMatrix) {
    _loadRectMatrix = _loadRect->transform().worldToLocalMatrix();
    _loadRectLocalRect = _loadRect->rect();
  }
  // The slot's top-left and bottom-right corners carried straight into the
  // load rectangle's space: one matrix chain per slot instead of one per
  // world corner.
  const engine::Matrix4x4 toLoadRect =
      *_loadRectMatrix * slot.RectTransform->transform().localToWorldMatrix();
  const auto corners = slot.RectTransform->GetLocalCorners();
  const engine::Vector3 topLeft = toLoadRect.MultiplyPoint3x4(corners[1]);
  const engine::Vector3 bottomRight = toLoadRect.MultiplyPoint3x4(corners[3]);
  AddWork(slot, !IsOutside(topLeft, bottomRight, *_loadRectLocalRect));
}

void LoadingLayout::ReloadItem(Slot& slot) {
  // On a Working slot the flag is read when the current work ends and sends the slot round again.
  if (slot.LoadState == SlotState::Working || slot.LoadState == SlotState::Loaded) slot.Invalidated = true;
  RefreshItem(slot);
}

// A slot that enters and leaves the rectangle before a worker takes it goes Unloaded, Preloaded,
// Unloaded: one Preload, one LoadCanceled and no Load.
void LoadingLayout::AddWork(Slot& slot, bool load) {
  if (load && slot.LoadState == SlotState::Unloaded) {
    slot.LoadingLayoutItem->Preload();
    slot.LoadState = SlotState::Preloaded;
  }
  if (!load && slot.LoadState == SlotState::Preloaded) {
    slot.LoadingLayoutItem->LoadCanceled();
    slot.LoadState = SlotState::Unloaded;
  }
  slot.ShouldLoad = load;
  if (slot.NeedsWork() && _workerCount < MaxWorkers && isActiveAndEnabled()) StartCoroutine(MultiLoadSlot());
}

// Polls once a frame instead of awaiting the routine, so the wait can end when the slot's objects
// are destroyed. An exception or a fault is logged and counts as the end of the step.
engine::Routine LoadingLayout::RunItem(std::shared_ptr<Slot> slot, bool load) {
  ILoadingLayoutItem* item = slot->LoadingLayoutItem;
  engine::RoutineHandle run;
  try {
    run = StartCoroutine(load ? item->Load() : item->Unload());
  } catch (const std::exception& e) {
    Tolvar::Log::Exception("UI", e);
  }
  while (run && run.running() && slot->RectTransform && slot->ItemComponent) co_await engine::NextFrame();
  if (run && run.faulted()) Tolvar::Log::Error("UI", "A list item's routine failed");
  if (!slot->RectTransform || !slot->ItemComponent) {
    if (run && run.running()) StopCoroutine(run);
    slot->Invalidated = true;
  }
}

engine::Routine LoadingLayout::MultiLoadSlot() {
  ++_workerCount;
  for (;;) {
    std::shared_ptr<Slot> next;
    for (const auto& slot : _slots) {
      const bool running =
          std::find(_runningWork.begin(), _runningWork.end(), slot->Index) != _runningWork.end();
      Tolvar::Log::Assert(running == (slot->LoadState == SlotState::Working), "invalid work state");
      if (!running && slot->NeedsWork()) {
        next = slot;
        break;
      }
    }
    if (!next) break;
    const bool shouldLoad = next->ShouldLoad;
    // A Preloaded slot that should load gives false and is only loaded. An invalidated Loaded one
    // gives true and is unloaded, preloaded and loaded again. InvalidLoad, or ShouldLoad false,
    // gives true whatever the flag says.
    const bool shouldUnload =
        next->ShouldLoad && next->LoadState != SlotState::InvalidLoad ? next->Invalidated : true;
    // Cleared before the first wait, so a reload asked for during the work is noticed and ends in
    // InvalidLoad below.
    next->Invalidated = false;
    next->LoadState = SlotState::Working;
    _runningWork.push_back(next->Index);
    if (shouldUnload) {
      co_await RunItem(next, false);
      if (shouldLoad && next->ItemComponent) next->LoadingLayoutItem->Preload();
    }
    if (shouldLoad && next->ItemComponent) co_await RunItem(next, true);
    next->LoadState = next->Invalidated ? SlotState::InvalidLoad
                      : shouldLoad      ? SlotState::Loaded
                                        : SlotState::Unloaded;
    // Follows the state change without a wait between them, or another worker's assertion would
    // find the two disagreeing.
    std::erase(_runningWork, next->Index);
  }
  --_workerCount;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::LoadingLayout, engine::Behaviour);
