#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "devtools/PackOpeningTally.h"
#include "engine/routine/Routine.h"
#include "rewards/LockerItem.h"
#include "store/StoreInventory.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// The cards of one opened pack: card id and variant ("Foil" or empty).
using OpenedPackCards = std::vector<std::pair<std::string, std::string>>;

// What the pack-opening simulator asks of the store and the inventory. Each
// routine leaves its result in *out: none when the call failed.
class IPackOpeningServices {
 public:
  IPackOpeningServices() = default;
  IPackOpeningServices(const IPackOpeningServices&) = delete;
  IPackOpeningServices& operator=(const IPackOpeningServices&) = delete;
  virtual ~IPackOpeningServices() = default;

  virtual engine::Routine GetStoreInventory(std::shared_ptr<std::optional<StoreInventory>> out) = 0;
  // A purchase with gold; *error is the error handed over when it failed
  // (empty text when none was), none when it succeeded.
  virtual engine::Routine PurchaseWithGold(std::string offerId,
                                           std::shared_ptr<std::optional<std::string>> error) = 0;
  virtual engine::Routine GetStoreLockerItems(
      std::shared_ptr<std::optional<std::vector<LockerItem>>> out) = 0;
  virtual engine::Routine ClaimLockerItems(std::vector<LockerItem> items) = 0;
  virtual engine::Routine GetPacksInLocker(std::shared_ptr<std::optional<std::vector<LockerItem>>> out) = 0;
  virtual engine::Routine ClaimPacksWithResults(
      std::vector<LockerItem> packs, std::shared_ptr<std::optional<std::vector<OpenedPackCards>>> out) = 0;
  // Fills the card pool from the build's card templates and the base from
  // the player's collection.
  virtual engine::Routine LoadCardPool(PackOpeningTally& tally) = 0;
  virtual engine::Routine LoadStatisticsBase(PackOpeningTally& tally) = 0;
  virtual void UpdateStore() = 0;
};

// A development dialog that buys card packs in bulk with gold, opens every
// pack the player holds and measures what came out against the card pool
// (PackOpeningTally), live on screen and in a CSV file in the data folder.
// Purchases of one batch run as parallel routines; a failed purchase is
// logged and raised on the error modal, and the others go on. Main thread only.
class FakePackOpeningDialog : public CanvasDialog {
 public:
  static constexpr int32_t NUM_TO_MARKASREAD = 90;  // the most store-locker items claimed in one call

  // In the game the live store, lockers and collection
  // (LivePackOpeningServices), which the composition root gives a dialog
  // that has none set; none: the dialog does nothing.
  std::shared_ptr<IPackOpeningServices> Services;
  std::filesystem::path CsvFolder;  // the app's data folder

  engine::Ref<engine::TextGraphic> NumberOfPacksText, PacksAvailableText, CardListText, LogText,
      FileLocationText;
  engine::Ref<engine::GameObject> BuyingLabel;
  engine::Ref<engine::Button> BuyOneButton, BuyTenButton, OpenPacksButton, WriteCsvButton;

  // The offer of the first "Packs" section's first row with offers: its last
  // offer for 10, its first for 1, none for other counts. Sections are
  // walked up to the first one without rows.
  [[nodiscard]] static std::optional<std::string> FindPackOffer(const StoreInventory& inventory,
                                                                int32_t count);
  // Start and size of each claim of n items, NUM_TO_MARKASREAD at most each.
  [[nodiscard]] static std::vector<std::pair<size_t, size_t>> ClaimBatches(size_t n);
  // The number of purchases typed; none unless it is a whole number.
  [[nodiscard]] static std::optional<int32_t> ParsePurchases(const std::string& text);

  engine::Ref<FakePackOpeningDialog> Show() const;
  engine::Routine BuyPacks(int32_t count);
  engine::Routine OpenPacks();
  // Writes the CSV file; its path, or none (logged) when it cannot be written.
  std::optional<std::filesystem::path> WriteToFile();

  const PackOpeningTally& Tally() const { return _tally; }
  int32_t PacksOpened() const { return _packsOpened; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Purchase(std::string offerId);
  engine::Routine ClaimStoreLocker(bool forOpening);
  engine::Routine CountPacks(bool open);
  void AppendLog(const std::string& line);
  void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) const;
  void SetBuyButtons(bool on);

  PackOpeningTally _tally;
  int32_t _packsOpened = 0;
  BOOST_DESCRIBE_CLASS(FakePackOpeningDialog, (CanvasDialog),
                       (NumberOfPacksText, PacksAvailableText, CardListText, LogText, FileLocationText,
                        BuyingLabel, BuyOneButton, BuyTenButton, OpenPacksButton, WriteCsvButton),
                       (), ())
};

}  // namespace Corvane
