/*
 * These gtest cases drive a real InventoryViewModel against a scripted gateway and check what its
 * callers can observe. A case starts a request, awaits it, then compares the result, the request
 * bodies the gateway received, the error modal's queue and the order in which events were raised.
 * The gateway's state carries over between requests of one case, so a claim or purchase shows in
 * the wallet or locker list read after it. Whether a cache was kept or dropped is judged by
 * request identity: the same pointer means cached, a different one means fetched anew.
 */
#include "rewards/InventoryViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using LockerType = GameConstants::LockerType;
namespace json = boost::json;

// Counts the raises of every inventory event, in order.
struct EventTrace {
  // Subscribes to seven of the view model's ten events. OnStoreRefresh, OnDailyViewed and
  // OnCraftingDonationMade leave no entry, so an empty trace says nothing about those three.
  explicit EventTrace(InventoryViewModel& vm) : vm_(vm) {
    auto add = [this](engine::Event<>& e, std::string name) {
      // The name is captured by value because the handler outlives this call's parameter. The
      // trace's own address serves as the owner key that the destructor removes by.
      e.Add(this, [this, name] { trace.push_back(name); });
    };
    add(vm.PlayerInventoryUpdated, "wallet");
    add(vm.CollectionInventoryUpdated, "collection");
    add(vm.UpdateForge, "forge");
    add(vm.OnPurchaseUpdated, "purchase");
    add(vm.OnStoreHasNewContents, "storeNew");
    add(vm.OnDailyHasNewContents, "dailyNew");
    add(vm.OnStoreViewed, "storeViewed");
  }
  // This list has to match the subscriptions in the constructor. A handler left behind would push
  // into a destroyed vector the next time the view model, which outlives the trace, raises that
  // event.
  ~EventTrace() {
    for (engine::Event<>* e :
         {&vm_.PlayerInventoryUpdated, &vm_.CollectionInventoryUpdated, &vm_.UpdateForge,
          &vm_.OnPurchaseUpdated, &vm_.OnStoreHasNewContents, &vm_.OnDailyHasNewContents, &vm_.OnStoreViewed})
      e->RemoveAll(this);
  }
  // The handlers hold this object's address, so a copy would receive no events, and its destructor
  // would remove nothing.
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;
  std::vector<std::string> trace;

 private:
  InventoryViewModel& vm_;
};

// The influence and league view models stand beside the inventory one because it reaches both
// through a DynamicRef. Cases that depend on such a lookup wait until it has a value before they
// act.
class InventoryViewModelTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    inventory = Add<InventoryViewModel>();
    influence = Add<InfluenceViewModel>();
    league = Add<LeagueViewModel>();
    Frame();
  }
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<InfluenceViewModel> influence;
  engine::Ref<LeagueViewModel> league;
};

TEST_F(InventoryViewModelTest, TheWalletIsCachedUntilInvalidatedAndAClaimShowsInTheNextWallet) {
  auto wallet = inventory->GetUserData();
  // Compares the request pointers, not the wallets: a second call made during loading joins the
  // running request.
  EXPECT_EQ(inventory->GetUserData(), wallet) << "one request while loading";
  ASSERT_TRUE(Await(wallet));
  EXPECT_EQ(wallet->Result().CurrencyCoins, 1000);
  EXPECT_FALSE(wallet->Result().PlayerLevelProgress) << "absent, not zero";
  EXPECT_EQ(inventory->GetUserData(), wallet);

  auto quests = inventory->GetLockerItems(LockerType::Quest);
  ASSERT_TRUE(Await(quests));
  ASSERT_TRUE(quests->Result());
  ASSERT_EQ(quests->Result()->size(), 1u);
  // The body is compared as exact text, so key order and spacing count as well as the values.
  EXPECT_EQ(server.RequestsTo(store.Path("locker_get_lockers_by_type_v2.0")).at(0).body,
            R"({"types":["Quest"]})");

  // Created only after the wallet and the listing have completed, so the trace holds nothing but
  // what the claim raises.
  EventTrace events(*inventory);
  auto claim = inventory->ClaimLockerItem(quests->Result()->front());
  ASSERT_TRUE(Await(claim));
  EXPECT_TRUE(claim->Result());
  EXPECT_EQ(server.RequestsTo(store.Path("locker_claim_locker_by_id_v2.1")).at(0).body,
            R"({"id":"locker-1"})");
  EXPECT_EQ(events.trace, std::vector<std::string>{"wallet"}) << "a gold item drops the wallet only";
  auto after = inventory->GetUserData();
  // The test still holds the old request, so a new one cannot reuse its address and the comparison
  // is reliable.
  EXPECT_NE(after, wallet);
  ASSERT_TRUE(Await(after));
  // The claimed quest item is worth 25 coins: 1000 + 25 = 1025.
  EXPECT_EQ(after->Result().CurrencyCoins, 1025);
}

TEST_F(InventoryViewModelTest, TheWalletCompletesOnlyAfterTheTutorialsMenuRefresh) {
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  struct Case {
    bool allIslands;
    bool completedNue;
    bool waits;  // the refresh holds the request
  };
  // The wallet is held back unless both flags are true; either one being false is enough to make
  // it wait for the refresh.
  for (const Case& c : std::vector<Case>{{false, true, true}, {true, false, true}, {true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "all islands " << c.allIslands << ", complete " << c.completedNue);
    nue->completedAllIslands = c.allIslands;
    nue->completedNue = c.completedNue;
    nue->refreshes.clear();
    // Set before the wallet is requested, so that the refresh is already held when the request
    // reaches it.
    nue->hold = true;
    // Without this, the second and third rounds would get the finished request of the round
    // before, and no refresh would be recorded.
    inventory->InvalidatePlayerInventory();
    auto wallet = inventory->GetUserData();
    ASSERT_TRUE(RunUntil([&] { return !nue->refreshes.empty(); }));
    EXPECT_EQ(nue->refreshes, std::vector<bool>{c.allIslands}) << "asked only while islands remain";
    // Gives a request that does not wait enough time to finish, so that IsExecuting tells the two
    // kinds apart.
    Pass(1.0f, 0.05f);
    EXPECT_EQ(wallet->IsExecuting, c.waits);
    // Released before the await, since a held refresh would keep the wallet from completing in the
    // first two rounds.
    nue->hold = false;
    ASSERT_TRUE(Await(wallet));
    EXPECT_EQ(wallet->Result().CurrencyCoins, 1000);
  }
}

// Builds the item by joining JSON text. The asset name lands inside quotes and must need no
// escaping, while meta is inserted bare and must itself be valid JSON.
LockerItem Sku(const std::string& uiAsset, const std::string& meta = "{}") {
  return platform::json::Read<LockerItem>(R"({"lockerId":"x","sku":{"SkuId":"s","UiAsset":")" + uiAsset +
                                          R"(","MetaData":)" + meta + "}}");
}

TEST_F(InventoryViewModelTest, AClaimDropsWhatItsItemsCanHaveChanged) {
  int influenceDrops = 0;
  influence->OnInvalidateInfluence.Add(this, [&] { ++influenceDrops; });
  struct Case {
    const char* name;
    std::vector<LockerItem> items;
    std::vector<std::string> trace;
    int influence;
  };
  // Each row gives the combined effect of its items, with no event repeated. In "currency and a
  // card", gold alone would give only "wallet"; the card adds "collection" and one influence drop,
  // and "wallet" still appears once. Order matters too: a revealed card raises "forge" ahead of
  // the other two. League chests and an empty list raise nothing.
  const std::vector<Case> cases = {
      {"gold", {Sku("CurrencySkuAsset", R"({"CurrencyType":"Gold"})")}, {"wallet"}, 0},
      {"hero currency", {Sku("CurrencySkuAsset", R"({"CurrencyType":"WRBucks"})")}, {"wallet"}, 1},
      {"currency and a card",
       {Sku("CurrencySkuAsset", R"({"CurrencyType":"Gold"})"), Sku("SingleCardSkuAsset")},
       {"wallet", "collection"},
       1},
      {"a revealed card", {Sku("RevealedCardSkuAsset")}, {"forge", "wallet", "collection"}, 1},
      {"a pack", {Sku("UnopenedPackSkuAsset")}, {"wallet", "collection"}, 1},
      {"anything else", {Sku("BundleSkuAsset")}, {"wallet", "collection"}, 0},
      {"league chests only", {Sku("LeagueChestSkuAsset"), Sku("LeagueChestSkuAsset")}, {}, 0},
      {"nothing", {}, {}, 0},
  };
  // The influence view model is found by a search that may take some frames. Acting earlier could
  // count zero drops merely because the reference was still empty.
  ASSERT_TRUE(RunUntil([&] { return DynamicRef<>::SearchByType<InfluenceViewModel>()->HasValue(); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventTrace events(*inventory);
    influenceDrops = 0;
    inventory->SelectivelyInvalidateInventory(c.items);
    EXPECT_EQ(events.trace, c.trace);
    EXPECT_EQ(influenceDrops, c.influence);
  }
}

TEST_F(InventoryViewModelTest, ListingsAndClaimsReportFailuresAsThePartSays) {
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));

  // A failed envelope: the listing completes with nothing received.
  store.FailNext("locker_get_lockers_by_type_v2.0",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":568002}})"));
  auto refused = inventory->GetLockerItems(LockerType::Quest);
  ASSERT_TRUE(Await(refused));
  EXPECT_FALSE(refused->IsFaulted());
  EXPECT_FALSE(refused->Result());

  // A transport failure faults it; the pack list is replaced once found faulted.
  store.FailNext("locker_get_lockers_by_type_v2.0", ScriptedReply::Text("down", 500));
  auto packs = inventory->GetPacksInLocker();
  ASSERT_TRUE(Await(packs));
  EXPECT_TRUE(packs->IsFaulted());
  // FailNext affects one reply only, so this second listing is answered normally from the
  // gateway's lockers.
  auto again = inventory->GetPacksInLocker();
  EXPECT_NE(again, packs);
  ASSERT_TRUE(Await(again));
  ASSERT_TRUE(again->Result());
  EXPECT_EQ(again->Result()->size(), 1u);
  // A successful pack list stays cached, unlike the faulted one that was replaced above.
  EXPECT_EQ(inventory->GetPacksInLocker(), again);

  // A refused claim with results shows the claim error and keeps the wallet.
  EventTrace events(*inventory);
  store.FailNext("locker_claim_locker_by_id_v2.1",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":568010}})"));
  auto claim = inventory->ClaimLockerItemAndReturnResults(again->Result()->front());
  ASSERT_TRUE(Await(claim));
  EXPECT_FALSE(claim->IsFaulted());
  EXPECT_FALSE(claim->Result());
  EXPECT_EQ(Errors(), std::vector<std::string>{"lockerClaimFailed|"});
  EXPECT_EQ(errors->At(0)->ErrorType(), GameConstants::ErrorAnimal::Crab);
  EXPECT_EQ(errors->At(0)->Tag(), "Rewards");
  EXPECT_TRUE(events.trace.empty());
  EXPECT_EQ(inventory->GetUserData(), wallet) << "the earlier wallet stays";

  // A transport failure of the plain claim faults it and changes nothing.
  store.FailNext("locker_claim_locker_by_id_v2.1", ScriptedReply::Text("down", 503));
  // The same pack can be claimed again because the refused claim left it in the locker.
  auto plain = inventory->ClaimLockerItem(again->Result()->front());
  ASSERT_TRUE(Await(plain));
  EXPECT_TRUE(plain->IsFaulted());
  EXPECT_EQ(inventory->GetUserData(), wallet);

  // Claimed for real: the results come back and the collection is dropped.
  auto real = inventory->ClaimLockerItemAndReturnResults(again->Result()->front());
  ASSERT_TRUE(Await(real));
  ASSERT_TRUE(real->Result());
  EXPECT_EQ(real->Result()->MetaData.size(), 1u);
  // The trace has been running since before the refused claim, so this exact match also proves
  // that the faulted plain claim raised no event.
  EXPECT_EQ(events.trace, (std::vector<std::string>{"wallet", "collection"}));
  // The claim must have dropped the cached pack list as well, otherwise this would return the
  // earlier request with its one pack. The result is an empty list, which differs from the none of
  // a failed envelope.
  auto none = inventory->GetPacksInLocker();
  ASSERT_TRUE(Await(none));
  EXPECT_TRUE(none->Result()->empty());
}

TEST_F(InventoryViewModelTest, ListingOpenedLeagueChestsWithItemsRefreshesTheLeagueChests) {
  int refreshed = 0;
  league->LeagueViewUpdated.Add(this, [&] { ++refreshed; });
  ASSERT_TRUE(RunUntil([&] { return DynamicRef<>::SearchByType<LeagueViewModel>()->HasValue(); }));
  auto empty = inventory->GetLockerItems(std::vector<LockerType>{LockerType::OpenedLeagueChest});
  ASSERT_TRUE(Await(empty));
  // The league refresh may run after the listing has completed, so one more frame passes before
  // its absence is asserted.
  Frame();
  EXPECT_EQ(refreshed, 0) << "an empty reply refreshes nothing";

  // This is a copy of the stored array; the added chest reaches the gateway only through the Set
  // call below.
  auto chests = store.Get("lockers").as_array();
  chests.push_back(json::object{{"type", "OpenedLeagueChest"}, {"lockerId", "c"}, {"sku", json::object{}}});
  store.Set("lockers", chests);
  // The opened chest is in the gateway by now but its type is not asked for, so the refresh
  // depends on what was requested and not on what exists.
  auto other = inventory->GetLockerItems(std::vector<LockerType>{LockerType::Quest, LockerType::Store});
  ASSERT_TRUE(Await(other));
  Frame();
  EXPECT_EQ(refreshed, 0) << "a listing without that type refreshes nothing";
  EXPECT_EQ(server.RequestsTo(store.Path("locker_get_lockers_by_type_v2.0")).back().body,
            R"({"types":["Quest","Store"]})");

  auto full = inventory->GetLockerItems(std::vector<LockerType>{LockerType::OpenedLeagueChest});
  ASSERT_TRUE(Await(full));
  ASSERT_TRUE(RunUntil([&] { return refreshed == 1; }));
}

TEST_F(InventoryViewModelTest, NewStoreContentsAreFlaggedOnceUntilViewedAndRememberedAcrossRuns) {
  const auto catalogue = platform::json::Read<StoreInventory>(
      R"({"sections":[{"name":"Daily","skus":[[{"id":"a"}],[]]},{"name":"Packs","skus":[[{"id":"b"},{"id":"c"}]]}]})");
  // The known MD5 of "abc", which pins both the algorithm and the upper-case digits.
  EXPECT_EQ(InventoryViewModel::ContentsHash("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Replacement works per character, not per byte: "é" takes two bytes in UTF-8 yet hashes like a
  // single "?".
  EXPECT_EQ(InventoryViewModel::ContentsHash("é"), InventoryViewModel::ContentsHash("?"));
  {
    EventTrace events(*inventory);
    inventory->StoreReceived(catalogue);
    EXPECT_EQ(events.trace, (std::vector<std::string>{"storeNew", "dailyNew"}));
    EXPECT_TRUE(inventory->StoreHasNewContents());
    EXPECT_TRUE(inventory->DailyHasNewContents());
    events.trace.clear();
    // Both flags are still set here; the repeat is silent because the contents hash has not
    // changed.
    inventory->StoreReceived(catalogue);
    EXPECT_TRUE(events.trace.empty()) << "the same offers again raise nothing";
    inventory->StoreViewed();
    EXPECT_FALSE(inventory->StoreHasNewContents());
    EXPECT_TRUE(inventory->DailyHasNewContents()) << "flags clear only when viewed";
    // The store hash covers the SKU ids of all sections joined in order, the daily one included:
    // "a", nothing from the empty row, then "b" and "c" give "abc". Viewing the store is what
    // writes it to the preferences.
    EXPECT_EQ(PlayerPreferences::GetString(InventoryViewModel::StoreHashKey, ""),
              InventoryViewModel::ContentsHash("abc"));
  }
  // A new run (a new view model) with the same offers: the store was seen.
  auto fresh = Add<InventoryViewModel>();
  // The new view model has no hashes in memory, so the preferences decide. The store hash saved on
  // viewing matches, while the daily offers were never viewed and count as new again.
  EventTrace events(*fresh);
  fresh->StoreReceived(catalogue);
  EXPECT_EQ(events.trace, std::vector<std::string>{"dailyNew"});
}

TEST_F(InventoryViewModelTest, APurchaseRunsItsHandlersInTurnAndAFailureOfAnyKindTakesTheFailurePath) {
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  std::vector<std::string> order;
  auto runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
  struct Slow {
    // A static function taking a pointer, because a coroutine keeps its parameters in its own
    // frame, whereas a lambda's captures would be gone once the lambda is destroyed.
    static engine::Routine Go(std::vector<std::string>* o) {
      for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
      o->push_back("first ends");
    }
  };
  inventory->AddPurchaseHandler(this, [&]() -> std::shared_ptr<AsyncRequest<bool>> {
    order.push_back("first starts");
    return EnumeratingAsyncRequest<bool>::Start(*runner, [&order](auto) { return Slow::Go(&order); });
  });
  // A different owner address from the first handler's, so that each can be removed separately.
  inventory->AddPurchaseHandler(&order, [&]() -> std::shared_ptr<AsyncRequest<bool>> {
    order.push_back("second starts");
    return std::make_shared<SimpleAsyncRequest<bool>>(true);
  });
  EventTrace events(*inventory);
  auto bought = inventory->PurchaseSku("offer-gems", CurrencyType::Gold);
  ASSERT_TRUE(Await(bought));
  EXPECT_TRUE(bought->Result().Succeeded);
  EXPECT_EQ(bought->Result().ErrorCode, ApiErrorCode::SENTINEL);
  // The first handler spans five frames, so this order shows that the second is not started until
  // the first one's request has completed.
  EXPECT_EQ(order, (std::vector<std::string>{"first starts", "first ends", "second starts"}));
  EXPECT_EQ(events.trace, (std::vector<std::string>{"wallet", "purchase"}));
  auto paid = inventory->GetUserData();
  ASSERT_TRUE(Await(paid));
  // The offer costs 300 coins: 1000 - 300 = 700.
  EXPECT_EQ(paid->Result().CurrencyCoins, 700);
  EXPECT_TRUE(Errors().empty());
  // Both handlers refer to locals of this test, so they are removed before those go out of scope
  // and before the failing purchases below.
  inventory->RemovePurchaseHandler(this);
  inventory->RemovePurchaseHandler(&order);

  struct Case {
    const char* name;
    std::string offer;
    std::optional<ScriptedReply> reply;
    ApiErrorCode code;
    std::optional<std::string> serverMessage;
    std::optional<std::string> shown;
  };
  // A row without a reply lets the gateway answer by itself from the offer id. Only the first two
  // rows have a text to show: one derived from the error code, the other from the server's
  // message. A plain server error and a cut connection yield none.
  const std::vector<Case> cases = {
      {"not enough gems", "offer-big", std::nullopt, ApiErrorCode::INSUFFICIENT_FUNDS, std::nullopt,
       "insufficientFunds"},
      {"a 400 body", "no-such-offer", std::nullopt, ApiErrorCode::SENTINEL, "storeOfferNotFound",
       "storeOfferNotFound"},
      {"a server error", "offer-gems", ScriptedReply::Text("down", 500), ApiErrorCode::SENTINEL, std::nullopt,
       std::nullopt},
      {"cut", "offer-gems", ScriptedReply::Cut(), ApiErrorCode::SENTINEL, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply) store.FailNext("store_purchase_store_offer_v2.0", *c.reply);
    // The modal queue is never emptied between rows, so the new error sits at the index equal to
    // the earlier count.
    const std::size_t before = errors->QueuedCount();
    EventTrace failed(*inventory);
    auto request = inventory->PurchaseSku(c.offer, std::nullopt);
    ASSERT_TRUE(Await(request));
    // Even a cut connection completes the purchase with an outcome record, so callers read
    // Succeeded instead of handling a fault.
    ASSERT_FALSE(request->IsFaulted());
    const auto outcome = request->Result();
    EXPECT_FALSE(outcome.Succeeded);
    EXPECT_EQ(outcome.ErrorCode, c.code);
    EXPECT_EQ(outcome.ServerMessage, c.serverMessage);
    EXPECT_EQ(outcome.GetLocalizedErrorMessage(), c.shown);
    // "purchase" is absent: that event belongs to the success path, while the wallet is dropped
    // either way.
    EXPECT_EQ(failed.trace, std::vector<std::string>{"wallet"}) << "the wallet is read again";
    ASSERT_EQ(errors->QueuedCount(), before + 1);
    EXPECT_EQ(errors->At(before)->DebugMessage(), "purchaseSkuError");
    EXPECT_EQ(errors->At(before)->Tag(), "Store");
    auto wallet = inventory->GetUserData();
    EXPECT_NE(wallet, paid);
    ASSERT_TRUE(Await(wallet));
    // None of the four failures charged anything, so the balance stays at the 700 left by the
    // successful purchase.
    EXPECT_EQ(wallet->Result().CurrencyCoins, 700);
  }
}

// The gateway charged, but the reply never came: the screens read the wallet
// from the gateway again and show what it holds, not the old balance.
TEST_F(InventoryViewModelTest, APurchaseWhoseReplyIsLostShowsTheWalletTheGatewayHolds) {
  auto before = inventory->GetUserData();
  ASSERT_TRUE(Await(before));
  ASSERT_EQ(before->Result().CurrencyCoins, 1000);
  // The charge lands, the reply is cut.
  json::value wallet = store.Get("wallet");
  // The charge is imitated by editing the gateway's wallet directly. The request held in `before`
  // was completed earlier and keeps its 1000.
  wallet.as_object()["currencyCoins"] = 700;
  store.Set("wallet", wallet);
  store.FailNext("store_purchase_store_offer_v2.0", ScriptedReply::Cut());
  auto request = inventory->PurchaseSku("offer-gems", CurrencyType::Gold);
  ASSERT_TRUE(Await(request));
  EXPECT_FALSE(request->Result().Succeeded);
  auto after = inventory->GetUserData();
  EXPECT_NE(after, before) << "the cached wallet was kept";
  ASSERT_TRUE(Await(after));
  // The purchase outcome carries no balance, so 700 can only come from a fresh read of the
  // gateway.
  EXPECT_EQ(after->Result().CurrencyCoins, 700);
}

}  // namespace
}  // namespace Corvane::Test
