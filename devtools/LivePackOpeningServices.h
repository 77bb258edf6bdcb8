#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DynamicRef.h"
#include "devtools/FakePackOpeningDialog.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class InventoryViewModel;

// The pack-opening simulator over the running game: the store service of
// the application's game services for the catalogue and the purchases, the
// inventory view model (found by type) for the lockers, the collection
// service for the player's cards and the asset loader's card bundle for the
// card pool. A service that is not there fails its call (logged once per
// call) instead of waiting. Main thread only.
class LivePackOpeningServices final : public IPackOpeningServices {
 public:
  // The build's card templates; by default those of the asset loader's card
  // bundle.
  using CardTemplates = std::function<std::vector<engine::Ref<engine::GameObject>>()>;

  explicit LivePackOpeningServices(CardTemplates cardTemplates = {});

  engine::Routine GetStoreInventory(std::shared_ptr<std::optional<StoreInventory>> out) override;
  engine::Routine PurchaseWithGold(std::string offerId,
                                   std::shared_ptr<std::optional<std::string>> error) override;
  engine::Routine GetStoreLockerItems(std::shared_ptr<std::optional<std::vector<LockerItem>>> out) override;
  engine::Routine ClaimLockerItems(std::vector<LockerItem> items) override;
  engine::Routine GetPacksInLocker(std::shared_ptr<std::optional<std::vector<LockerItem>>> out) override;
  engine::Routine ClaimPacksWithResults(
      std::vector<LockerItem> packs,
      std::shared_ptr<std::optional<std::vector<OpenedPackCards>>> out) override;
  engine::Routine LoadCardPool(PackOpeningTally& tally) override;
  engine::Routine LoadStatisticsBase(PackOpeningTally& tally) override;
  // Asks the store screen, when there is one, to fetch and rebuild.
  void UpdateStore() override;

 private:
  // The inventory view model once it is there; none when the application is
  // gone first.
  engine::Routine WaitForInventory(std::shared_ptr<engine::Ref<InventoryViewModel>> out);

  CardTemplates _cardTemplates;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventory;
};

}  // namespace Corvane
