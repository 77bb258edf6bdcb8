/*
 * Keeps two badge icons in step with the InventoryViewModel. Each badge hides its icon, waits for
 * the view model, subscribes to its events and then recomputes the icon in a coroutine whenever
 * one is raised. The view model subscribed to is kept in _subscribed, so OnDestroy removes the
 * handlers from that same object.
 */
#include "store/StoreBadge.h"

#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::StoreBadge, engine::Behaviour);
ENGINE_TYPE(Corvane::DailyDealsBadge, engine::Behaviour);

namespace Corvane {

namespace {

void ShowIcon(const engine::Ref<engine::GameObject>& icon, bool on) {
  if (icon) icon->SetActive(on);
}

}  // namespace

// ---- store badge ----

StoreBadge::StoreBadge() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

bool StoreBadge::ShouldBeOn() {
  engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value();
  return !model || model->StoreHasNewContents();
}

void StoreBadge::Start() { StartCoroutine(StartRoutine()); }

engine::Routine StoreBadge::StartRoutine() {
  ShowIcon(_badgeIcon, false);
  co_await _inventoryViewModel->Wait();
  _subscribed = _inventoryViewModel->Value();
  if (!_subscribed) co_return;
  _subscribed->CollectionInventoryUpdated.Add(this, [this] { OnStoreChanged(); });
  _subscribed->OnStoreHasNewContents.Add(this, [this] { OnStoreChanged(); });
  _subscribed->OnStoreViewed.Add(this, [this] { OnStoreViewed(); });
  // The first update counts as a store change, so packs already waiting in the lockers can light
  // the badge.
  UpdateBadge(true);
}

void StoreBadge::UpdateBadge(bool storeChanged) {
  _shouldUpdate = true;
  if (!isActiveAndEnabled()) return;
  // The newer request replaces the running one; otherwise a slow locker reply to an earlier change
  // could light the badge after the store was viewed.
  if (_updateRoutine) StopCoroutine(_updateRoutine);
  _updateRoutine = StartCoroutine(UpdateRoutine(storeChanged));
}

engine::Routine StoreBadge::UpdateRoutine(bool storeChanged) {
  if (!_shouldUpdate) co_return;
  _shouldUpdate = false;
  co_await _inventoryViewModel->Wait();
  bool on = ShouldBeOn();
  // The lockers are asked only after a change and only when the offers alone leave the badge dark.
  // Viewing the store passes false, so it puts the badge out even with packs waiting.
  if (storeChanged && _watchLocker && !on) {
    if (engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value()) {
      auto packs = model->GetPacksInLocker();
      co_await engine::EnumPtr(packs);
      // A faulted locker request counts as no packs.
      if (packs && !packs->IsFaulted()) {
        const auto list = packs->Result();
        on = list && !list->empty();
      }
    }
  }
  // Asked again because new offers may have arrived while the locker request was awaited.
  on = on || ShouldBeOn();
  ShowIcon(_badgeIcon, on);
}

void StoreBadge::OnDestroy() {
  if (_subscribed) {
    _subscribed->CollectionInventoryUpdated.RemoveAll(this);
    _subscribed->OnStoreHasNewContents.RemoveAll(this);
    _subscribed->OnStoreViewed.RemoveAll(this);
  }
}

// ---- daily deals badge ----

DailyDealsBadge::DailyDealsBadge() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

void DailyDealsBadge::Start() { StartCoroutine(StartRoutine()); }

engine::Routine DailyDealsBadge::StartRoutine() {
  ShowIcon(_badgeIcon, false);
  co_await _inventoryViewModel->Wait();
  _subscribed = _inventoryViewModel->Value();
  _started = true;
  if (!_subscribed) co_return;
  _subscribed->OnDailyViewed.Add(this, [this] { UpdateBadge(); });
  _subscribed->OnDailyHasNewContents.Add(this, [this] { UpdateBadge(); });
  UpdateBadge();
}

void DailyDealsBadge::OnEnable() {
  // Catches up on an update asked for while the badge was inactive; without one, _shouldUpdate is
  // false and the routine ends at once. Before _started is set, StartRoutine does the first update
  // itself.
  if (_started) StartCoroutine(UpdateRoutine());
}

void DailyDealsBadge::UpdateBadge() {
  _shouldUpdate = true;
  if (isActiveAndEnabled()) StartCoroutine(UpdateRoutine());
}

engine::Routine DailyDealsBadge::UpdateRoutine() {
  if (!_shouldUpdate) co_return;
  // Cleared before the wait, so a request made during it sets the flag again and gets its own
  // update.
  _shouldUpdate = false;
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value();
  // Without a view model this badge stays dark, unlike ShouldBeOn of the store badge.
  ShowIcon(_badgeIcon, model && model->DailyHasNewContents());
}

void DailyDealsBadge::MarkDailyDealsAsSeen() { StartCoroutine(MarkSeen()); }

engine::Routine DailyDealsBadge::MarkSeen() {
  co_await _inventoryViewModel->Wait();
  // The icon isn't touched here; the OnDailyViewed subscription updates it.
  if (engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value()) model->DailyViewed();
}

void DailyDealsBadge::OnDestroy() {
  if (_subscribed) {
    _subscribed->OnDailyViewed.RemoveAll(this);
    _subscribed->OnDailyHasNewContents.RemoveAll(this);
  }
}

}  // namespace Corvane
