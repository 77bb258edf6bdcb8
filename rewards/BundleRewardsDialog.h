#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class InfluenceViewModel;
class InventoryViewModel;
class MultiCardPresentationDialog;
class RewardsDialog;

// The contents of a claimed bundle, in a fixed order: the heroes through a
// nested rewards dialog, the face-down cards through the card presentation,
// then one claim of every locker, a fresh influence state and, when it now
// holds rewards of a full meter, their own rewards dialog. It then closes
// itself. A failed or empty claim of the face-down cards closes it at once.
// Main thread only.
class BundleRewardsDialog : public CanvasDialog {
 public:
  static constexpr const char* HeroMetaType = "WayriderMetaData";
  static constexpr const char* FaceDownCardAsset = "UnknownCardSkuAsset";

  // ---- template data ----
  engine::Ref<MultiCardPresentationDialog> _cardPresentationDialog;
  engine::Ref<RewardsDialog> _rewardsDialog;

  BundleRewardsDialog();
  ~BundleRewardsDialog() override;

  // On the template: the open instance on the lockers; none without a dialog stack.
  engine::Ref<BundleRewardsDialog> Show(std::vector<LockerItem> lockerItems) const;

  const std::vector<LockerItem>& Lockers() const { return _lockerItems; }

 protected:
  void Start() override;

 private:
  engine::Routine RunRewards();
  engine::Routine RunCardPresentation(std::shared_ptr<bool> failed);

  std::vector<LockerItem> _lockerItems;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;

  BOOST_DESCRIBE_CLASS(BundleRewardsDialog, (CanvasDialog), (), (), (_cardPresentationDialog, _rewardsDialog))
};

}  // namespace Corvane
