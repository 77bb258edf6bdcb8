/*
 * Fetches, caches and displays locker rewards, and claims gold separately. GetLockerItems fills
 * _cachedLockerItems, removeGoldFromLockerReward may then take the gold out, and ShowRewards
 * displays what is left and resets the cache. The cache has three states that steer this: unset
 * means nothing was fetched, empty means nothing is waiting, and filled means there is something
 * to show. Callers follow a display through _finishedRewards, while purchases take a path of their
 * own that touches neither the cache nor that flag.
 */
#include "rewards/LockerListener.h"

#include <algorithm>
#include <limits>

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "net/webmanager/RoutineRunner.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuLoader.h"

ENGINE_TYPE(Corvane::LockerListener, engine::Behaviour);

namespace Corvane {

namespace {

using Scripts::Rewards::SkuInfoAggregate;

// The member name of the gold currency, as item metadata carries it.
constexpr const char* kGold = "Gold";

// An item without a CurrencyType reads as empty text and so is not gold.
bool IsGold(const LockerItem& item) {
  return SkuInfoAggregate::GetStringPropertyFromMeta("CurrencyType", &item.Sku, "") == kGold;
}

// Waits, a frame at a time, while the dialog is open.
engine::Routine WhileOpen(engine::Ref<RewardsDialog> dialog) {
  while (dialog && dialog->IsOpen()) co_await engine::NextFrame{};
}

}  // namespace

const std::vector<GameConstants::LockerType>& LockerListener::MainMenuLockerTypes() {
  using T = GameConstants::LockerType;
  static const std::vector<T> types = {T::Quest,     T::Nue,          T::Store,   T::CS,
                                       T::Influence, T::WrAquisition, T::Crafting};
  return types;
}

LockerListener::LockerListener() : _inventoryModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

LockerListener::~LockerListener() = default;

void LockerListener::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LockerListener::StartRoutine() {
  co_await _inventoryModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value();
  if (!inventory) co_return;
  inventory->AddPurchaseHandler(this, [this] { return _CheckStoreLocker(); });
  // Tells OnDestroy that there is a handler to remove; it stays false if the listener goes before
  // the view model arrives.
  _subscribed = true;
}

void LockerListener::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value())
    inventory->RemovePurchaseHandler(this);
}

engine::Routine LockerListener::GetLockerItems() {
  co_await _inventoryModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value();
  if (!inventory) co_return;
  auto listing = inventory->GetLockerItems(MainMenuLockerTypes());
  co_await engine::EnumPtr(listing);
  if (listing->IsFaulted()) co_return;
  // A missing result becomes an empty list, not an unset cache, so ShowCached ends at once instead
  // of listing a second time.
  _cachedLockerItems = listing->Result().value_or(std::vector<LockerItem>{});
}

void LockerListener::ShowRewards(GameConstants::RewardSource source) {
  // Cleared before the coroutine starts, because a routine with nothing to await can finish inside
  // StartCoroutine; clearing afterwards would overwrite its true.
  _finishedRewards = false;
  StartCoroutine(ShowCached(source));
}

engine::Routine LockerListener::ShowCached(GameConstants::RewardSource source) {
  // Nothing was prefetched, so the dialog is asked to list the lockers itself. A faulted request
  // skips the wait, and the flag is still set below.
  if (!_cachedLockerItems) {
    if (_dialogPrefab) {
      auto request = _dialogPrefab->Show(*this, MainMenuLockerTypes(), source);
      co_await engine::EnumPtr(request);
      if (!request->IsFaulted()) co_await WhileOpen(request->Result());
    }
  } else if (!_cachedLockerItems->empty() && _dialogPrefab) {
    co_await WhileOpen(_dialogPrefab->Show(*_cachedLockerItems, source, nullptr));
  }
  // Reset after the dialog has closed, so the next display without a prefetch lists afresh.
  _cachedLockerItems.reset();
  _finishedRewards = true;
}

void LockerListener::ShowRewards(GameConstants::RewardSource source, std::vector<LockerItem> lockerItems) {
  _finishedRewards = false;
  StartCoroutine(ShowGiven(source, std::move(lockerItems)));
}

engine::Routine LockerListener::ShowGiven(GameConstants::RewardSource source,
                                          std::vector<LockerItem> lockerItems) {
  if (!lockerItems.empty() && _dialogPrefab)
    co_await WhileOpen(_dialogPrefab->Show(std::move(lockerItems), source, nullptr));
  _finishedRewards = true;
}

engine::Routine LockerListener::removeGoldFromLockerReward(std::function<void(int32_t)> callback) {
  int64_t total = 0;
  if (_cachedLockerItems) {
    // Walks down by index: the cache may shrink while a claim is awaited.
    for (std::size_t i = _cachedLockerItems->size(); i-- > 0;) {
      if (i >= _cachedLockerItems->size()) continue;
      // A copy, because erasing or resetting the cache during the await would leave a reference
      // dangling.
      const LockerItem item = (*_cachedLockerItems)[i];
      if (!IsGold(item)) continue;
      // Negative counts add nothing, and the 64-bit sum leaves room for the clamp at the end.
      total += std::max(SkuInfoAggregate::GetIntPropertyFromMeta("Count", &item.Sku, 0), 0);
      co_await readSKU(item);
      // A display that ends during the claim resets the cache, leaving nothing to search.
      if (!_cachedLockerItems) break;
      // Looked up again by id, since the index may no longer point at this item after the await.
      auto it = std::find_if(_cachedLockerItems->begin(), _cachedLockerItems->end(),
                             [&](const LockerItem& l) { return l.LockerId == item.LockerId; });
      if (it != _cachedLockerItems->end()) _cachedLockerItems->erase(it);
    }
  }
  // Runs with 0 when there is no cache or no gold, so a waiting caller gets an answer.
  if (callback) callback(static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
}

// Takes the item by value so that the coroutine owns it across its awaits.
engine::Routine LockerListener::readSKU(LockerItem locker) {
  auto load = SkuLoader::InstantiateSkuItem(locker.Sku, {}, SkuSpecification::SkuContext::Reward);
  co_await engine::EnumPtr(load);
  engine::Ref<SkuAsset> display = load->Result();
  if (!display) co_return;
  std::vector<LockerItem> claimed{std::move(locker)};
  co_await display->MarkAsRead(std::move(claimed));
  // The display only served the claim; it was never placed on screen.
  if (display) engine::Destroy(engine::Ref<engine::Object>(&display->gameObject()));
}

std::shared_ptr<AsyncRequest<bool>> LockerListener::_CheckStoreLocker() {
  Tolvar::WebManager::HostRoutineRunner runner(routineHost());
  return EnumeratingAsyncRequest<bool>::Start(
      runner, [this](EnumeratingAsyncRequest<bool>::Setter done) { return ShowPurchased(std::move(done)); });
}

engine::Routine LockerListener::ShowPurchased(EnumeratingAsyncRequest<bool>::Setter done) {
  if (_dialogPrefab) {
    using T = GameConstants::LockerType;
    auto request = _dialogPrefab->Show(*this, {T::Store, T::WrAquisition}, GameConstants::RewardSource::None);
    co_await engine::EnumPtr(request);
  }
  // Reached with or without a prefab, and once the request has ended rather than when the dialog
  // closes, so the purchase does not wait for the player.
  done(true);
}

}  // namespace Corvane
