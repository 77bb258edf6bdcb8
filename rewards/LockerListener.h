#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "net/AsyncRequest.h"
#include "net/EnumeratingAsyncRequest.h"
#include "rewards/LockerItem.h"

namespace Corvane {

class InventoryViewModel;
class RewardsDialog;

// The main menu's view of the rewards waiting in the lockers of its kinds
// (Quest, Nue, Store, CS, Influence, WrAquisition, Crafting, in that order):
// the post-match sequence has it prefetch them while the load screen is up,
// takes the gold out to fly it separately and then has it show the rest in
// the rewards dialog, polling FinishedRewards. It is also the inventory view
// model's purchase handler: after each purchase it shows what went into the
// store and hero lockers. A faulted prefetch leaves the cache as it was.
// Main thread only.
class LockerListener : public engine::Behaviour {
 public:
  // The lockers the main menu shows, in listing order.
  static const std::vector<GameConstants::LockerType>& MainMenuLockerTypes();

  // ---- scene data ----
  engine::Ref<RewardsDialog> _dialogPrefab;

  LockerListener();
  ~LockerListener() override;

  // False while a display of the listener runs; true once it is over.
  bool FinishedRewards() const { return _finishedRewards; }
  void SetFinishedRewards(bool finished) { _finishedRewards = finished; }

  // Prefetches the main-menu lockers into the cache.
  engine::Routine GetLockerItems();
  bool HasReward() const { return _cachedLockerItems && !_cachedLockerItems->empty(); }
  // Shows the cached lockers (consuming the cache), or lists them now when
  // nothing was prefetched.
  void ShowRewards(GameConstants::RewardSource source);
  // Shows exactly these items; the cache is left alone.
  void ShowRewards(GameConstants::RewardSource source, std::vector<LockerItem> lockerItems);
  // Claims the cached gold items (last first), takes them out of the cache
  // and reports the sum of their counts (clamped to 32 bits).
  engine::Routine removeGoldFromLockerReward(std::function<void(int32_t)> callback);
  // Claims one item through its display.
  engine::Routine readSKU(LockerItem locker);

  const std::optional<std::vector<LockerItem>>& CachedLockerItems() const { return _cachedLockerItems; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AsyncRequest<bool>> _CheckStoreLocker();
  engine::Routine StartRoutine();
  engine::Routine ShowCached(GameConstants::RewardSource source);
  engine::Routine ShowGiven(GameConstants::RewardSource source, std::vector<LockerItem> lockerItems);
  engine::Routine ShowPurchased(EnumeratingAsyncRequest<bool>::Setter done);

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryModel;
  std::optional<std::vector<LockerItem>> _cachedLockerItems;
  bool _finishedRewards = false;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(LockerListener, (engine::Behaviour), (), (), (_dialogPrefab))
};

}  // namespace Corvane
