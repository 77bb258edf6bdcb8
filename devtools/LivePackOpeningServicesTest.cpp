// The pack-opening simulator over the game's own store, inventory and
// collection services, against the local gateway's meta-game and collection
// stores (in memory): a batch of purchases with one the wallet cannot pay,
// the store locker claimed, and the packs opened into the statistics.
#include "devtools/LivePackOpeningServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/DynamicRefTarget.h"
#include "battle/graphs/ClientProxy.h"
#include "client/CorvaneApp.h"
#include "collection/CardCollectionViewModel.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "net/GatewayConfiguration.h"
#include "platform/graph/Blackboard.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "store/StoreContainer.h"
#include "tools/gateway/CollectionStore.h"

namespace Corvane {
namespace {

namespace json = boost::json;
using ::testing::HasSubstr;
using R = GameConstants::Rarity;

// Ember and Storm each get a card template and copies in the collection. The third id gets
// neither, so a pack holding it reaches the tally's log instead of its counts.
constexpr const char* kEmber = "5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b01";
constexpr const char* kStorm = "5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b02";
constexpr const char* kUnknown = "5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b99";

// Only the offer id and the price vary. Both offers sell the same sku, so a purchase has to be
// told apart by its offer id.
json::object Offer(const char* id, int price) {
  return {{"id", id},
          {"textureName", "tex"},
          {"saleText", ""},
          {"rarity", nullptr},
          {"priceCurrencyType", "Gold"},
          {"priceCurrencyAmount", price},
          {"saleCount", 1},
          {"soldOut", false},
          {"displayNameLocKey", ""},
          {"descriptionLocKey", ""},
          {"badge", ""},
          {"detailsLink", ""},
          {"skuData",
           {{"SkuId", "sku-pack"},
            {"Name", "pack"},
            {"UiAsset", "UnopenedPackSkuAsset"},
            {"MetaData", {{"Type", "UnopenedPackMetaData"}}}}}};
}

// A card-pack locker whose claim answers the cards it held.
json::object OpenedPack(const char* lockerId, json::array cards) {
  return {{"type", "CardPack"},
          {"lockerId", lockerId},
          {"sku",
           {{"SkuId", "sku-opened"},
            {"Name", "pack"},
            {"UiAsset", "UnopenedPackSkuAsset"},
            {"MetaData", {{"Type", "OpenedPackMetaData"}, {"cardVariations", cards}, {"influence", "0"}}}}}};
}

// The tally treats a copy as a foil only when its variation is exactly "Foil".
json::object Card(const char* id, const char* variation = "") {
  return {{"cardId", id}, {"variationId", variation}};
}

// The card's id is a blackboard variable named "ID", while its other details sit on the proxy
// component. A template needs both to be matched with a pack's card and counted under a rarity.
engine::Ref<engine::GameObject> CardTemplate(const char* id, const char* tolvarId, R rarity, bool legendary) {
  engine::Ref<engine::GameObject> card = engine::GameObject::Create(tolvarId);
  card->AddComponent<platform::graph::Blackboard>()->AddVariable("ID", std::string(id));
  engine::Ref<AgentProxy> proxy = card->AddComponent<AgentProxy>();
  proxy->TolvarID = tolvarId;
  proxy->Rarity = rarity;
  proxy->Legendary = legendary;
  return card;
}

class LivePackOpeningTest : public Corvane::Test::MetaTest {
 protected:
  LivePackOpeningTest() : MetaTest(Corvane::Test::GatewayLink::InMemory) {}
  std::string ConfigPaths() const override {
    return MetaTest::ConfigPaths() + collection.ConfigPaths() + ",";
  }

  // The order matters: the base is set up first, then the stores are filled, and the dialog goes
  // live last with everything it reads in place.
  void SetUp() override {
    MetaTest::SetUp();
    // The flag is set through a static call and would outlast this fixture, so TearDown switches
    // it off again.
    engine::Application::SetDevelopmentBuild(true);
    Add<InventoryViewModel>();
    // The offers sit one array deeper than the section's sku list. The second section has no skus
    // at all, so code that walks the sections must cope with an empty one.
    store.Set("sections",
              json::array{json::object{{"name", "Packs"},
                                       {"expires", 0},
                                       {"skus", json::array{json::value(json::array{
                                                    Offer("pack-one", 100), Offer("pack-ten", 300)})}}},
                          json::object{{"name", "Empty"}, {"expires", 0}, {"skus", json::array{}}}});
    templates = {CardTemplate(kEmber, "EmberBolt", R::Common, false),
                 CardTemplate(kStorm, "StormCall", R::Mythic, true)};
    // One plain Ember and two Storm copies, one of them foil, make the expected totals 1 common, 2
    // mythic and 1 foil.
    for (const auto& [id, tolvar, rarity, variation] :
         {std::tuple{kEmber, "EmberBolt", "Common", ""}, std::tuple{kStorm, "StormCall", "Mythic", ""},
          std::tuple{kStorm, "StormCall", "Mythic", "Foil"}}) {
      gateway::CollectionStore::Card card;
      card.id = id;
      card.tolvarId = tolvar;
      card.rarity = rarity;
      card.variationId = variation;
      card.count = 1;
      collection.AddCard(card);
    }
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Packs");
    // The object stays inactive while its services and texts are assigned, so the dialog is never
    // active with those fields half filled.
    object->SetActive(false);
    dialog = object->AddComponent<FakePackOpeningDialog>();
    // The lambda reads the fixture's templates when it is called, not when it is created, and
    // returns a copy of the list.
    dialog->Services =
        std::make_shared<LivePackOpeningServices>(LivePackOpeningSources(), [this] { return templates; });
    dialog->NumberOfPacksText = Text(*object, "Number");
    dialog->PacksAvailableText = Text(*object, "Available");
    dialog->LogText = Text(*object, "Log");
    object->SetActive(true);
  }
  void TearDown() override {
    engine::Application::SetDevelopmentBuild(false);
    MetaTest::TearDown();
  }
  static engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const std::string& name) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform());
    return child->AddComponent<engine::Text>();
  }
  // Starts the routine on the dialog and pumps until it ends, so the checks after a call see its
  // final state. A failed assertion here leaves only this helper; the test body goes on.
  void Run(engine::Routine routine) {
    engine::RoutineHandle run = dialog->StartCoroutine(std::move(routine));
    ASSERT_TRUE(RunUntil([&run] { return !run.running(); }));
  }
  size_t Lockers(const char* type) const {
    size_t n = 0;
    // The value is held in a local because the loop walks a reference into it.
    const json::value lockers = store.Get("lockers");
    for (const json::value& l : lockers.as_array()) n += l.at("type").as_string() == type;
    return n;
  }

  // Base classes are constructed before members, so the inherited server already exists when this
  // store attaches to it.
  gateway::CollectionStore collection{server};
  std::vector<engine::Ref<engine::GameObject>> templates;
  engine::Ref<FakePackOpeningDialog> dialog;
};

TEST_F(LivePackOpeningTest, PurchasesTheWalletCannotPayAreRaisedAndTheRestAreBoughtAndClaimed) {
  // 1000 gold pays three ten-packs of 300, not a fourth.
  dialog->NumberOfPacksText->SetText("4");
  // Four purchases at 300 are tried against 1000 gold: 1000, 700 and 400 suffice, 100 does not,
  // and that 100 is what the wallet keeps.
  Run(dialog->BuyPacks(10));
  EXPECT_EQ(store.Get("wallet").at("currencyCoins").as_int64(), 100);
  // The refused purchase reaches the gateway too, so the count is four although only three
  // succeed.
  EXPECT_EQ(CountTo("store_purchase_store_offer_v2.0"), 4u);
  EXPECT_EQ(Lockers("Store"), 0u) << "the store locker is claimed after buying";
  EXPECT_THAT(dialog->Tally().LogText(), HasSubstr("Failed to purchase pack \n"));
  EXPECT_THAT(dialog->Tally().LogText(),
              HasSubstr("Marking locker items from index 0 - count opened 3 Buy Pack"));
  // Exactly one error is expected: the refused purchase must be reported once, and the three paid
  // ones must add nothing.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("purchaseSkuError"));
  EXPECT_EQ(dialog->PacksAvailableText->text(), "4")
      << "the card-pack locker of the default store and the pack each claimed purchase left";

  // Only the next catalogue request fails. The purchase count runs over the whole test, so a count
  // still at 4 means this second round sent no purchase.
  store.FailNext("store_get_player_store_v2.0", gateway::ScriptedReply::Text("down", 500));
  Run(dialog->BuyPacks(1));
  EXPECT_EQ(CountTo("store_purchase_store_offer_v2.0"), 4u) << "no catalogue, nothing bought";
}

// The packs bring two Embers, a foil Storm and an unknown id. Totals come from the collection and
// not from the packs, so the second Ember finds no expected copy left and commons stay at 1 of 1.
TEST_F(LivePackOpeningTest, OpenedPacksAreCountedAgainstThePoolAndThePlayersCollection) {
  json::array lockers{OpenedPack("p1", {Card(kEmber), Card(kStorm, "Foil")}),
                      OpenedPack("p2", {Card(kUnknown), Card(kEmber)})};
  // This replaces the whole locker list, so exactly these two packs are there to be opened.
  store.Set("lockers", lockers);
  Run(dialog->OpenPacks());
  EXPECT_EQ(dialog->PacksOpened(), 2);
  EXPECT_EQ(Lockers("CardPack"), 0u);
  const PackOpeningTally& tally = dialog->Tally();
  EXPECT_EQ(tally.Total(R::Common), 1);
  EXPECT_EQ(tally.Owned(R::Common), 1);
  EXPECT_EQ(tally.Total(R::Mythic), 2);
  // The foil Storm uses up one of the two expected Storm copies and also strikes off the only
  // foil; the plain copy stays unfound, giving 1 of 2.
  EXPECT_EQ(tally.Owned(R::Mythic), 1);
  EXPECT_EQ(tally.FoilsFound(), 1);
  EXPECT_EQ(tally.LegendariesOpened(), 1);
  EXPECT_THAT(tally.LogText(), HasSubstr(std::string("Agent proxy cannot be found for card ") + kUnknown));
  EXPECT_EQ(dialog->PacksAvailableText->text(), "0");
}

// The collection is the same as in the test before, where mythics total 2. Here a card list
// filtered to commons is present, and the total drops to 0.
TEST_F(LivePackOpeningTest, TheStatisticsCountTheCardsTheCardListShows) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("CardList");
  engine::Ref<CardCollectionViewModel> cardList = object->AddComponent<CardCollectionViewModel>();
  engine::Ref<DynamicRefTarget> target = object->AddComponent<DynamicRefTarget>();
  target->Ref = cardList;
  // The card list has to be registered before the packs are opened, or its filter could not take
  // part in the count.
  ASSERT_TRUE(RunUntil([&target] { return target->Registered(); }));
  cardList->SetFilter(CollectionRequest().WithRarities({R::Common}));
  store.Set("lockers", json::array{OpenedPack("p1", {Card(kEmber)})});
  Run(dialog->OpenPacks());
  const PackOpeningTally& tally = dialog->Tally();
  EXPECT_EQ(tally.Total(R::Common), 1);
  EXPECT_EQ(tally.Total(R::Mythic), 0) << "the mythic cards are outside the card list's filter";
  EXPECT_EQ(tally.FoilsFound(), 0);
}

TEST_F(LivePackOpeningTest, AskingForAStoreUpdateReloadsTheStoreScreen) {
  // The configuration is added only when the app has none, so an existing one is left as it is.
  if (!h.App()->GatewayConfig) {
    h.App()->GatewayConfig = h.App()->gameObject().AddComponent<GatewayConfiguration>();
    h.App()->GatewayConfig->MarkReadyForTesting();
  }
  dialog->Services->UpdateStore();  // no store screen yet: nothing to do
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Store");
  auto screen = root->AddComponent<StoreContainer>();
  GiveServices(*screen);
  screen->_storeContent = engine::GameObject::Create("Content");
  screen->_sectionToggles = engine::GameObject::Create("Toggles");
  root->AddComponent<DynamicRefTarget>()->Ref = screen;
  // The screen's first load must be over before the baseline is taken; otherwise its own fetch
  // could pass for the reload.
  ASSERT_TRUE(RunUntil([&] { return screen->Inventory() && !screen->ShouldUpdate(); }));
  const std::size_t fetches = CountTo("store_get_player_store_v2.0");
  dialog->Services->UpdateStore();
  // The condition asks for exactly one more fetch and for a screen that has finished updating, so
  // a request that was merely sent is not enough.
  EXPECT_TRUE(RunUntil(
      [&] { return CountTo("store_get_player_store_v2.0") == fetches + 1 && !screen->ShouldUpdate(); }));
}

}  // namespace
}  // namespace Corvane
