#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

class InventoryViewModel;

// Lights when the store's offers changed since the player last saw the
// store, or (with _watchLocker) when a store or collection change finds
// unopened packs in the lockers. An update asked for while the badge is
// inactive waits for the next request that finds it active. Main thread
// only.
class StoreBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _badgeIcon;
  bool _watchLocker = true;

  StoreBadge();
  // True while no inventory view model is registered.
  bool ShouldBeOn();
  void UpdateBadge(bool storeChanged);
  void OnStoreChanged() { UpdateBadge(true); }
  void OnStoreViewed() { UpdateBadge(false); }

  BOOST_DESCRIBE_CLASS(StoreBadge, (engine::Behaviour), (_badgeIcon, _watchLocker), (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateRoutine(bool storeChanged);

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  engine::Ref<InventoryViewModel> _subscribed;
  bool _shouldUpdate = true;
  engine::RoutineHandle _updateRoutine;
};

// Lights when the offers of the section "Daily" changed since the player
// last saw them. Main thread only.
class DailyDealsBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _badgeIcon;

  DailyDealsBadge();
  void UpdateBadge();
  void MarkDailyDealsAsSeen();

  BOOST_DESCRIBE_CLASS(DailyDealsBadge, (engine::Behaviour), (_badgeIcon), (), ())

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateRoutine();
  engine::Routine MarkSeen();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  engine::Ref<InventoryViewModel> _subscribed;
  bool _shouldUpdate = true;
  bool _started = false;
};

}  // namespace Corvane
