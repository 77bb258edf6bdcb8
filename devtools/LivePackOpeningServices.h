#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DynamicRef.h"
#include "devtools/FakePackOpeningDialog.h"
#include "net/GivenService.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class AssetLoader;
class CollectionService;
class InventoryViewModel;
class StoreService;

// The pack-opening simulator over the running game: the store service for
// the catalogue and the purchases, the inventory view model (found by type)
// for the lockers, the collection service for the player's cards and the
// asset loader's card bundle for the card pool, as the composition root gives
// them (Sources). A service that is not there fails its call (logged once
// per call) instead of waiting. Main thread only.
class LivePackOpeningServices final : public IPackOpeningServices {
 public:
  // The build's card templates; by default those of the asset loader's card
  // bundle.
  using CardTemplates = std::function<std::vector<engine::Ref<engine::GameObject>>()>;
  // What the simulator calls, read at every use; a source not given has none.
  struct Sources {
    GivenService<StoreService>::Source Store;
    GivenService<CollectionService>::Source Collection;
    // The asset loader whose card bundle holds the card pool.
    std::function<engine::Ref<AssetLoader>()> Loader;
    // Whether the application is still running (a wait for the inventory
    // ends when it is not).
    std::function<bool()> AppRunning;
  };

  explicit LivePackOpeningServices(Sources sources = {}, CardTemplates cardTemplates = {});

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

  // The card bundle's templates; none (logged) when the bundle is not open.
  std::vector<engine::Ref<engine::GameObject>> BundleCardTemplates() const;
  StoreService* Store() const;
  CollectionService* Collection() const;

  Sources _sources;
  CardTemplates _cardTemplates;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventory;
};

}  // namespace Corvane
