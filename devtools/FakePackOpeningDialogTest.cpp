// The pack-opening simulator's flows against scripted store and inventory
// services: which offer it buys and how often, how it claims the store
// locker, and how it opens and counts packs.
#include "devtools/FakePackOpeningDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "common/TempFolderTestSupport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using ::testing::ElementsAre;

StoreSku Sku(std::string id) {
  StoreSku s;
  s.ID = std::move(id);
  return s;
}

// Every call takes a frame and is recorded.
class FakeServices : public IPackOpeningServices {
 public:
  // Recorded after the frame has passed, so calls lists the order in which requests complete
  // rather than the order in which they start.
  engine::Routine GetStoreInventory(std::shared_ptr<std::optional<StoreInventory>> out) override {
    co_await engine::NextFrame{};
    calls.push_back("inventory");
    *out = inventory;
  }
  engine::Routine PurchaseWithGold(std::string offerId,
                                   std::shared_ptr<std::optional<std::string>> error) override {
    co_await engine::NextFrame{};
    calls.push_back("buy " + offerId);
    // On success the slot is left empty, which is how the dialog tells a purchase that went
    // through from one that failed.
    if (failPurchases) *error = "no gold";
  }
  engine::Routine GetStoreLockerItems(std::shared_ptr<std::optional<std::vector<LockerItem>>> out) override {
    co_await engine::NextFrame{};
    *out = std::vector<LockerItem>(storeItems);
  }
  engine::Routine ClaimLockerItems(std::vector<LockerItem> items) override {
    co_await engine::NextFrame{};
    calls.push_back("claim " + std::to_string(items.size()));
  }
  engine::Routine GetPacksInLocker(std::shared_ptr<std::optional<std::vector<LockerItem>>> out) override {
    co_await engine::NextFrame{};
    *out = std::vector<LockerItem>(packs);
  }
  engine::Routine ClaimPacksWithResults(
      std::vector<LockerItem> claimed,
      std::shared_ptr<std::optional<std::vector<OpenedPackCards>>> out) override {
    co_await engine::NextFrame{};
    calls.push_back("open " + std::to_string(claimed.size()));
    *out = opened;
  }
  engine::Routine LoadCardPool(PackOpeningTally& tally) override {
    // Just two cards are known, c1 and m1. Any other id in opened stands for a card missing from
    // the pool.
    tally.AddToPool("c1", "T1", "Ember", GameConstants::Rarity::Common, false);
    tally.AddToPool("m1", "T2", "Storm", GameConstants::Rarity::Mythic, true);
    // No await is needed here, but co_return is what makes the function a coroutine.
    co_return;
  }
  engine::Routine LoadStatisticsBase(PackOpeningTally& tally) override {
    tally.AddBaseEntry("c1", GameConstants::Rarity::Common, "");
    tally.AddBaseEntry("m1", GameConstants::Rarity::Mythic, "Foil");
    co_return;
  }
  void UpdateStore() override { calls.push_back("update"); }

  std::optional<StoreInventory> inventory;
  bool failPurchases = false;
  int storeItems = 0;
  int packs = 0;
  // Handed out as it stands, whatever the number of packs claimed, so a test can return more packs
  // than were asked for.
  std::vector<OpenedPackCards> opened;
  std::vector<std::string> calls;
};

// Builds a dialog over the fake services and lets its start-up count finish before each test body
// runs.
class FakePackOpeningDialogTest : public ::testing::Test {
 protected:
  FakePackOpeningDialogTest() {
    // Set before the dialog wakes, since its Awake goes on only if KeepInDevelopmentBuild agrees.
    // The flag is global, so the destructor puts it back for other tests.
    engine::Application::SetDevelopmentBuild(true);
    StoreInventory inventory;
    // The "Packs" section comes second and begins with an empty row, so finding an offer means
    // passing over both. In the next row the first and last ids differ, which tells a count of 1
    // from a count of 10.
    inventory.Sections = {{"Featured", 0, {{Sku("f1")}}},
                          {"Packs", 0, {{}, {Sku("one"), Sku("five"), Sku("ten")}}}};
    services->inventory = inventory;
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Packs");
    // Kept inactive while the services and texts are set, because Start needs Services in place;
    // activating the object then begins the count.
    object->SetActive(false);
    dialog = object->AddComponent<FakePackOpeningDialog>();
    dialog->Services = services;
    dialog->NumberOfPacksText = Text(*object, "Number");
    dialog->PacksAvailableText = Text(*object, "Available");
    dialog->LogText = Text(*object, "Log");
    dialog->CardListText = Text(*object, "Cards");
    object->SetActive(true);
    stage.Frames(3);
  }
  ~FakePackOpeningDialogTest() override { engine::Application::SetDevelopmentBuild(false); }
  static engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const std::string& name) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform());
    return child->AddComponent<engine::Text>();
  }
  // Runs a routine on the dialog and advances the stage until it ends. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void Run(engine::Routine routine) {
    engine::RoutineHandle run = dialog->StartCoroutine(std::move(routine));
    ASSERT_TRUE(stage.RunUntil([&run] { return !run.running(); }));
  }

  // Declared first, so the stage is there before the constructor creates objects and is destroyed
  // after the dialog reference and the services.
  Corvane::Test::Stage stage;
  std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
  engine::Ref<FakePackOpeningDialog> dialog;
};

TEST_F(FakePackOpeningDialogTest, TheTypedNumberBuysTheChosenOfferThatOftenAndClaimsTheLockerInBatches) {
  dialog->NumberOfPacksText->SetText("3");
  services->storeItems = 200;
  Run(dialog->BuyPacks(10));
  // 200 locker items make claims of 90, 90 and 20, all after the third purchase, and the store is
  // updated once at the end.
  EXPECT_THAT(services->calls, ElementsAre("inventory", "buy ten", "buy ten", "buy ten", "claim 90",
                                           "claim 90", "claim 20", "update"));
  EXPECT_EQ(dialog->PacksAvailableText->text(), "0");
  EXPECT_THAT(dialog->Tally().LogText(),
              ::testing::HasSubstr("Marking locker items from index 180 - count opened 20 Buy Pack\n"));

  // The second run has failing purchases and an empty locker: both purchases are still tried, no
  // claim is made and the store is updated all the same.
  services->calls.clear();
  services->storeItems = 0;
  services->failPurchases = true;
  dialog->NumberOfPacksText->SetText("2");
  Run(dialog->BuyPacks(1));
  EXPECT_THAT(services->calls, ElementsAre("inventory", "buy one", "buy one", "update"));
  // An exact match, so it also shows that the "Marking locker items" lines of the first run were
  // cleared.
  EXPECT_EQ(dialog->Tally().LogText(), "Failed to purchase pack no gold\nFailed to purchase pack no gold\n");
}

TEST_F(FakePackOpeningDialogTest, NoWholeNumberOrNoPacksSectionBuysNothing) {
  // In turn: no digits at all, text left after the 3, letters, a leading space, and a value beyond
  // int32_t.
  for (const char* typed : {"", "3.5", "three", " 3", "99999999999"}) {
    SCOPED_TRACE(typed);
    dialog->NumberOfPacksText->SetText(typed);
    Run(dialog->BuyPacks(10));
  }
  EXPECT_TRUE(services->calls.empty());

  // The "Empty" section has no rows and ends the search before "Packs" is reached, so the
  // catalogue is fetched but nothing is bought.
  services->inventory->Sections = {
      {"Featured", 0, {{Sku("f1")}}}, {"Empty", 0, {}}, {"Packs", 0, {{Sku("x")}}}};
  dialog->NumberOfPacksText->SetText("1");
  Run(dialog->BuyPacks(1));
  EXPECT_THAT(services->calls, ElementsAre("inventory"));
  EXPECT_EQ(FakePackOpeningDialog::FindPackOffer(*services->inventory, 1), std::nullopt);
}

TEST_F(FakePackOpeningDialogTest, OpeningRecordsNoMorePacksThanWereClaimed) {
  services->packs = 2;
  // Three packs come back for two claimed. Were the third recorded, c1 would be listed twice
  // instead of once.
  services->opened = {{{"c1", ""}, {"zz", ""}}, {{"m1", "Foil"}}, {{"c1", ""}}};
  Run(dialog->OpenPacks());
  EXPECT_THAT(services->calls, ElementsAre("open 2"));
  EXPECT_EQ(dialog->PacksOpened(), 2);
  EXPECT_EQ(dialog->PacksAvailableText->text(), "0");
  // Card zz is not in the pool: it is absent from the list and appears in the log instead.
  EXPECT_EQ(dialog->CardListText->text(), "1\tC\tNL\tNF\tEmber\n1\tM\t L \t F \tStorm\n");
  EXPECT_EQ(dialog->Tally().FoilFigures().ratio, "1/1");
  EXPECT_THAT(dialog->LogText->text(), ::testing::HasSubstr("Agent proxy cannot be found for card zz\n"));

  dialog->CsvFolder = Corvane::Test::MakeUniqueTempFolder("corvane-packs-dialog");
  // Not a whole number, so the file name carries 0 and the file stays directly in CsvFolder.
  dialog->NumberOfPacksText->SetText("../../x");
  const std::optional<std::filesystem::path> written = dialog->WriteToFile();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->parent_path(), dialog->CsvFolder);
  EXPECT_TRUE(written->filename().string().starts_with("CardPacks_0_TS")) << *written;
  EXPECT_TRUE(std::filesystem::exists(*written));
  std::filesystem::remove_all(dialog->CsvFolder);

  // With no packs left, the opening stops before any claim, and the log says so.
  services->packs = 0;
  services->calls.clear();
  Run(dialog->OpenPacks());
  EXPECT_TRUE(services->calls.empty());
  EXPECT_EQ(dialog->PacksAvailableText->text(), "0");
  EXPECT_THAT(dialog->LogText->text(), ::testing::HasSubstr("No packs found to open \n"));
}

TEST(FakePackOpeningBatchesTest, ClaimsAreSplitIntoCallsOfNinetyAtMost) {
  using B = std::vector<std::pair<size_t, size_t>>;
  EXPECT_EQ(FakePackOpeningDialog::ClaimBatches(0), B{});
  // A full batch must not be followed by an empty one; 91 items are the first to need a second
  // claim.
  EXPECT_EQ(FakePackOpeningDialog::ClaimBatches(90), (B{{0, 90}}));
  EXPECT_EQ(FakePackOpeningDialog::ClaimBatches(91), (B{{0, 90}, {90, 1}}));
  EXPECT_EQ(FakePackOpeningDialog::ClaimBatches(200), (B{{0, 90}, {90, 90}, {180, 20}}));
}

}  // namespace
}  // namespace Corvane
