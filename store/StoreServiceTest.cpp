/*
 * Checks the store's JSON records on their own, then the service calls and the configuration view
 * model against a gateway in memory. The fixture tests start coroutines on the running
 * application, pump it until they finish, and compare both the parsed responses and the raw
 * requests that the server recorded.
 */
#include "client/GameServices.h"
#include "store/StoreService.h"

#include <regex>
#include <set>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"
#include "rewards/MetaTestSupport.h"
#include "store/StoreConfigViewModel.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
namespace pj = platform::json;

TEST(StoreRecordsTest, TheCatalogueReadsItsWireFormAndThePurchaseWritesItsOwn) {
  // The keys differ in case from section to section (name and NAME, expires and Expires, also
  // SKUDATA), so the expectations below hold only while the reader matches member names without
  // regard to case.
  const auto inventory = pj::Read<StoreInventory>(
      R"({"sections":[{"name":"Daily","expires":0,"skus":[[{"id":"a","priceCurrencyType":"Gems",)"
      R"("priceCurrencyAmount":50,"rarity":null,"soldOut":true,"SKUDATA":{"SkuId":"s","UiAsset":"U"}}],[]]},)"
      R"({"NAME":"Packs","Expires":-5,"skus":[]}]})");
  ASSERT_EQ(inventory.Sections.size(), 2u);
  const StoreInventorySection& daily = inventory.Sections[0];
  ASSERT_EQ(daily.StoreSkus.size(), 2u);
  EXPECT_TRUE(daily.StoreSkus[1].empty()) << "an empty inner list is an empty row";
  const StoreSku& offer = daily.StoreSkus[0][0];
  EXPECT_EQ(offer.ID, "a");
  EXPECT_EQ(offer.PriceCurrencyType, CurrencyType::Gems);
  EXPECT_EQ(offer.PriceCurrencyAmount, 50);
  // A JSON null reads as an empty optional, not as some first rarity.
  EXPECT_FALSE(offer.Rarity);
  EXPECT_TRUE(offer.SoldOut);
  EXPECT_EQ(offer.SkuData.UiAsset, "U");
  EXPECT_EQ(inventory.Sections[1].Name, "Packs");
  EXPECT_EQ(inventory.Sections[1].Expires, -5);
  EXPECT_EQ(pj::Read<StoreSku>(R"({"rarity":"Epic"})").Rarity, GameConstants::Rarity::Epic);

  // Reading and writing are not symmetric: the catalogue above names the currency "Gems", while
  // the request writes the same value as 1.
  EXPECT_EQ(pj::Write(PurchaseSkuRequest{"t", "a", CurrencyType::Gems}),
            R"({"transactionId":"t","storeOfferId":"a","currencyType":1})")
      << "the paid currency goes as its number";
  EXPECT_EQ(pj::Write(PurchaseSkuRequest{"t", "a", std::nullopt}),
            R"({"transactionId":"t","storeOfferId":"a","currencyType":null})");

  const auto config = pj::Read<StoreConfig>(
      R"({"FeatureId":"store","minimumRarity":3,"wayriderAltCurrencyType":"WRBucks","wayriderAltCurrencyAmount":9})");
  EXPECT_EQ(config.FeatureIdValue, "store");
  EXPECT_EQ(config.WayriderAltCurrencyType, CurrencyType::WRBucks);
  // The reader accepts the number as well as the name, so 1 also gives Gems.
  EXPECT_EQ(pj::Read<StoreConfig>(R"({"wayriderAltCurrencyType":1})").WayriderAltCurrencyType,
            CurrencyType::Gems);
}

// The store's view models against the meta-game store in memory: no
// socket, and no wall clock.
class StoreServiceTest : public MetaTest {
 protected:
  StoreServiceTest() : MetaTest(GatewayLink::InMemory) {}
};

TEST_F(StoreServiceTest, PurchasesSendANewTransactionIdEachTimeAndTheCatalogueArrivesWhole) {
  auto catalogue = services->StoreService->GetStoreInventory();
  // Runs a call to its end. It takes the common base type, so calls with different payloads can
  // share it.
  auto run = [&](const std::shared_ptr<Tolvar::WebManager::WebCallBase>& call) {
    bool done = false;
    struct R {
      // A static function gets the call and the flag as parameters, which are copied into the
      // coroutine's frame. The captures of a lambda coroutine would stay in the closure object and
      // could be gone when it resumes.
      static engine::Routine Go(std::shared_ptr<Tolvar::WebManager::WebCallBase> c, bool* d) {
        co_await c->Call();
        *d = true;
      }
    };
    h.App()->StartCoroutine(R::Go(call, &done));
    ASSERT_TRUE(RunUntil([&] { return done; }));
  };
  run(catalogue);
  const StoreInventory inventory = ResponseOrThrowApiResponse(catalogue);
  ASSERT_EQ(inventory.Sections.size(), 4u);
  // Using at() makes a missing row throw instead of reading past the end of the list.
  EXPECT_EQ(inventory.Sections[1].StoreSkus.at(0).size(), 2u);
  EXPECT_EQ(inventory.Sections[2].StoreSkus.at(1).size(), 4u);

  // Collects the errors of all the purchases in this test. The comparison at the end expects
  // exactly one entry, which also proves that the two successful purchases did not call onError.
  std::vector<std::string> errors;
  for (int i = 0; i < 2; ++i) {
    auto buy = services->StoreService->PurchaseSku(
        "offer-gems", CurrencyType::Gold, [&](const MirelleApiError& e) { errors.push_back(e.Message); });
    run(buy);
    EXPECT_TRUE(buy->Response.Success);
  }
  const auto sent = server.RequestsTo(store.Path("store_purchase_store_offer_v2.0"));
  ASSERT_EQ(sent.size(), 2u);
  // A set drops duplicates, so a size of 2 after two requests means that the ids differ.
  std::set<std::string> ids;
  for (const auto& request : sent) {
    const auto body = boost::json::parse(request.body).as_object();
    const std::string id(body.at("transactionId").as_string());
    EXPECT_TRUE(
        std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << id;
    ids.insert(id);
    // Gold is the currency with the number 0, so it must be written out and not be taken for an
    // absent value.
    EXPECT_EQ(body.at("currencyType").as_int64(), 0);
    EXPECT_EQ(request.Header("Content-Type").value_or(""), "application/json");
  }
  EXPECT_EQ(ids.size(), 2u);

  auto missing = services->StoreService->PurchaseSku(
      "no-such-offer", std::nullopt, [&](const MirelleApiError& e) { errors.push_back(e.Message); });
  run(missing);
  EXPECT_TRUE(missing->IsError);
  EXPECT_EQ(errors, std::vector<std::string>{"storeOfferNotFound"}) << "the 400 body reaches onError";

  auto visit = services->StoreService->SendStoreVisit();
  run(visit);
  EXPECT_FALSE(visit->IsError);
  EXPECT_EQ(CountTo("store_bi_send_store_visit_v2.0"), 1u);
}

TEST_F(StoreServiceTest, TheStoreConfigurationIsFetchedOnceAndAnythingButOneEntryIsNone) {
  auto vm = Add<UI::Store::StoreConfigViewModel>();
  auto first = vm->GetStoreConfig();
  EXPECT_EQ(vm->GetStoreConfig(), first) << "shared while running";
  ASSERT_TRUE(Await(first));
  ASSERT_TRUE(first->Result());
  EXPECT_EQ(first->Result()->FaceDownMinimumRarity, 3);
  EXPECT_EQ(first->Result()->WayriderAltCurrencyType, CurrencyType::Gems);
  // The finished request is kept too: a later call returns the same object and not a new fetch.
  EXPECT_EQ(vm->GetStoreConfig(), first);

  struct Case {
    const char* name;
    ScriptedReply reply;
    bool faulted;
  };
  // Only the transport failure faults the request. Two entries, no entry and a failed envelope all
  // complete normally with an empty result.
  const std::vector<Case> cases = {
      {"two entries",
       ScriptedReply::Json(R"({"success":true,"payload":{"featureConfigs":[{"id":"store","config":{}},)"
                           R"({"id":"store","config":{}}]}})"),
       false},
      {"no entry", ScriptedReply::Json(R"({"success":true,"payload":{"featureConfigs":[]}})"), false},
      {"failed envelope", ScriptedReply::Json(R"({"success":false,"error":{"errorCode":568002}})"), false},
      {"transport", ScriptedReply::Text("down", 500), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the view model would hand back the request it already holds, and the scripted
    // reply would not be asked for.
    vm->InvalidateStoreConfig();
    store.FailNext("features", c.reply);
    auto request = vm->GetStoreConfig();
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->IsFaulted(), c.faulted);
    if (c.faulted) {
      // Asking again must give another object, since a kept fault would leave the configuration
      // unavailable for good.
      EXPECT_NE(vm->GetStoreConfig(), request) << "a faulted request is replaced";
    } else {
      EXPECT_FALSE(request->Result());
    }
  }
}

}  // namespace
}  // namespace Corvane::Test
