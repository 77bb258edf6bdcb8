/*
 * Exercises the collection and crafting calls at three levels: records written to and read from
 * JSON, service calls answered by scripted replies, and the same services run against a
 * CollectionStore. A networked test creates a call, finishes it with RunCall, and only then
 * unpacks it with ResponseOrThrowApiResponse or looks at IsError. The shared fixture has to fetch
 * the configuration first, because that is where the request paths come from. The store fixture
 * replaces nothing but the path table, through the virtual Paths.
 */
#include "client/GameServices.h"
#include "collection/CollectionService.h"

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "collection/CraftingService.h"
#include "net/GatewayTestSupport.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "platform/json/Json.h"
#include "tools/gateway/CollectionStore.h"

namespace Corvane {
namespace {

using gateway::ScriptedReply;
using QC = SharedConstants::QueryColor;

TEST(CollectionRecordsTest, RequestsWriteTheirWireForms) {
  // A filter without restrictions still writes its lists, as empty arrays, while unset texts are
  // written as null. The comparison is on the exact string, so the field order counts too.
  EXPECT_EQ(platform::json::Write(CardFilterRequest::FromCollectionRequest(CollectionRequest::All())),
            R"({"colors":[],"types":[],"rarities":[],"costs":[],"cardSets":[],"locale":null,"search":null,)"
            R"("variationId":null})");
  CollectionRequest request;
  request.WithContainsColors({QC::White, QC::Green})
      .WithTypes({SharedConstants::CardType::Land})
      .WithRarities({GameConstants::Rarity::Epic})
      .WithCosts({1, 3})
      .WithSets({"Base"})
      .WithVariant("Foil");
  request.TextSearch = "imp";
  EXPECT_EQ(
      platform::json::Write(CardFilterRequest::FromCollectionRequest(request)),
      R"({"colors":["White","Green"],"types":["Land"],"rarities":["Epic"],"costs":[1,3],"cardSets":["Base"],)"
      R"("locale":null,"search":"imp","variationId":"Foil"})");
  // The readable form names only colours, types, rarities and costs; the set, variant and search
  // text given above do not appear in it.
  EXPECT_EQ(request.ToString(),
            "CollectionFilterQuery Colors [White,Green] Types [Land] Rarities [Epic] Costs [1,3]");
  EXPECT_EQ(platform::json::Write(CardMarkReadRequest{{"a", "b", "c"}}), R"({"ids":["a","b","c"]})");

  std::vector<std::string> mine = {"Red"};
  // Setting the list replaces the White and Green from above instead of adding to them.
  request.Colors(mine);
  mine.push_back("Blue");
  EXPECT_EQ(request.Colors(), std::vector<std::string>{"Red"});  // the caller's list is not kept
}

TEST(CollectionRecordsTest, IntersectKeepsWhatBothAllow) {
  CollectionRequest none, whiteBlue, whiteRed;
  whiteBlue.WithContainsColors({QC::White, QC::Blue}).WithCosts({2});
  // White is given twice here, yet the intersection below holds it once.
  whiteRed.WithContainsColors({QC::White, QC::Red, QC::White}).WithSets({"S"});
  whiteRed.Locale = "de_DE";
  whiteBlue.Locale = "en_US";
  // An empty list means no restriction, so intersecting with it yields the other side's colours in
  // their order, not an empty result.
  EXPECT_EQ(none.Intersect(whiteBlue).Colors(), (std::vector<std::string>{"White", "Blue"}));
  const CollectionRequest both = whiteRed.Intersect(whiteBlue);
  EXPECT_EQ(both.Colors(), std::vector<std::string>{"White"});
  // Only one side restricts the costs and only the other restricts the sets, so both restrictions
  // survive in the result.
  EXPECT_EQ(both.Costs(), std::vector<int32_t>{2});
  EXPECT_EQ(both.CardSets(), std::vector<std::string>{"S"});
  // With a locale on both sides the left operand's wins; the next check shows the right one's
  // being taken when the left has none.
  EXPECT_EQ(both.Locale, "de_DE");
  EXPECT_EQ(none.Intersect(whiteBlue).Locale, "en_US");
}

TEST(CollectionRecordsTest, CardRecordsReadTheirWireForms) {
  const auto card = platform::json::Read<PlayerCardResponse>(
      R"({"cardId":"A","tolvarId":"imp","cardType":"Creature","cardSubType":["Demon","Imp?","Goblin"],"cost":2,)"
      R"("setId":3,"rarity":"Rare","color":9,"wayriderId":null,"count":2,"allowedCount":3,"variationId":"Foil",)"
      R"("legendary":true,"health":-2,"power":4,"newCard":true,"isOwned":true})");
  EXPECT_EQ(card.Id, "A");
  // "Imp?" matches no known subtype. It is dropped and the rest keep their order; the read does
  // not fail.
  EXPECT_EQ(card.CardSubTypes.Values,
            (std::vector<SharedConstants::SubType>{SharedConstants::SubType::Demon,
                                                   SharedConstants::SubType::Goblin}));
  EXPECT_EQ(card.SetId, GameConstants::CardSet::Rukan);
  // The colour keeps its plain number, and ToString below prints it as 9 while rarity and set are
  // printed by name.
  EXPECT_EQ(static_cast<int32_t>(card.Color), 9);
  EXPECT_FALSE(card.WayriderId);
  // A negative health is kept as sent, not raised to zero.
  EXPECT_EQ(card.Health, -2);
  EXPECT_TRUE(card.IsNew);
  EXPECT_TRUE(card.IsOwned);
  EXPECT_EQ(card.ToString(), "[imp Rare 9 Creature Cost 2 Set Rukan]");

  const auto single =
      platform::json::Read<CollectionResponse>(R"({"cardSubType":"Demon","color":0,"rarity":"Base"})");
  EXPECT_TRUE(single.CardSubTypes.Values.empty());  // not an array: no subtypes
  // The JSON carries no cardType, so the Creature in this text is the value an absent field leaves
  // behind.
  EXPECT_EQ(single.ToRarityColorTypeString(), "Base Colorless Creature");
  // Text in a number field is an error, unlike the misshapen subtype list above, which merely
  // reads as empty.
  EXPECT_THROW(platform::json::Read<CollectionResponse>(R"({"cost":"two"})"), platform::json::JsonError);

  const CardVariantData plain("A", "", 1), foil("A", "Foil", 1);
  // The two records differ only in the variant argument, and that alone makes them unequal.
  EXPECT_FALSE(CardVariantExt::VariantEquals(plain, &foil));
  EXPECT_TRUE(CardVariantExt::VariantEquals(plain, &plain));
  // A null right-hand side compares as unequal.
  EXPECT_FALSE(CardVariantExt::VariantEquals(plain, nullptr));
}

// Brings up a manager with fetched configuration, an installed web context and a session, then the
// services on top. SetUp reaches Paths by a virtual call, so a derived fixture can point the same
// services at other endpoints.
class CollectionServiceTest : public Test::GatewayTest {
 protected:
  // The configuration's path table.
  virtual std::string Paths() {
    // Returns the inside of a JSON object without its braces; SetUp adds them. Each entry maps a
    // configuration name to a full URL on the test server.
    return R"("get_cards_for_player_v2.0":")" + server.Url("/api/cards") + R"(","mark_card_as_seen_v2.0":")" +
           server.Url("/api/seen") + R"(","get_cards_for_player_with_filter_v2.0":")" +
           server.Url("/api/filtered") + R"(","craft_card_v2.0":")" + server.Url("/api/craft") + R"(")";
  }
  void SetUp() override {
    GatewayTest::SetUp();
    // The configuration has to be in place before UpdateConfig fetches it below.
    server.SetConfig(R"({"Version":"v1","Timeout":5000,"MaxRetries":2,"Paths":{)" + Paths() + "}}");
    manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
    Reach(*manager);
    context = std::make_shared<Net::GlobalWebContext>(runner);
    context->Install(manager);
    // The fetch is run to its end before any service call. A failed one stops here with its error
    // text, and the test body is then not run.
    auto fetch = manager->ConfigService().UpdateConfig();
    RunCall(fetch);
    ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
    // Puts the session state in directly, so no login request is needed.
    manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
    services = std::make_shared<GameServices>(manager);
  }
  void TearDown() override {
    // The context was built on the base fixture's runner, so it goes before the base is torn down.
    context->Destroy();
    GatewayTest::TearDown();
  }
  std::shared_ptr<MirelleWebManager> manager;
  std::shared_ptr<GameServices> services;
  std::shared_ptr<Net::GlobalWebContext> context;
};

TEST_F(CollectionServiceTest, CallsSendTheirBodiesAndReadTheEnvelope) {
  server.Script("/api/cards",
                ScriptedReply::Json(R"({"success":true,"payload":[{"cardId":"A","count":2}]})"));
  // A null payload with success set is a valid answer for a call that has nothing to return.
  server.Script("/api/seen", ScriptedReply::Json(R"({"success":true,"payload":null})"));
  server.Script("/api/filtered", ScriptedReply::Json(R"({"success":false,"error":{"errorCode":0}})"));

  auto cards = services->CollectionService->GetPlayerCardData();
  RunCall(cards);
  const auto list = ResponseOrThrowApiResponse(cards);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Count, 2);
  EXPECT_EQ(server.RequestsTo("/api/cards").at(0).method, "POST");
  // The overload without a filter sends an empty body, not an empty JSON object.
  EXPECT_EQ(server.RequestsTo("/api/cards").at(0).body, "");

  auto seen = services->CollectionService->ClearNewCardTag({"c", "a", "b"});
  RunCall(seen);
  EXPECT_FALSE(seen->IsError) << seen->ErrorText();
  // The ids travel in the caller's order, unsorted.
  EXPECT_EQ(server.RequestsTo("/api/seen").at(0).body, R"({"ids":["c","a","b"]})");

  auto filtered = services->CollectionService->GetPlayerCardData(CollectionRequest::All());
  RunCall(filtered);
  // The envelope's success flag decides: an error code of 0 together with success false still
  // throws.
  EXPECT_THROW(ResponseOrThrowApiResponse(filtered), Tolvar::WebManager::WebException);
}

TEST_F(CollectionServiceTest, ACraftSendsTheRecipeAndARefusalReachesTheErrorHandler) {
  CraftingInfo::RecipeInfo recipe;
  recipe.CardId = "imp";
  recipe.VariantId = "Foil";
  recipe.Costs = std::vector<CraftingAmount>{{CraftingCurrency{3}, 20}};
  // This refusal is an HTTP 400 with a bare message, not the usual envelope, and the handler must
  // still receive that message.
  server.Script("/api/craft", ScriptedReply::Json(R"({"message":"craft_error_set_full"})", 400));
  std::vector<std::string> messages;
  auto craft = services->CraftingService->Craft(
      recipe, [&messages](const MirelleApiError& error) { messages.push_back(error.Message); });
  RunCall(craft);
  EXPECT_TRUE(craft->IsError);
  // Comparing the whole list also proves that the handler ran exactly once.
  EXPECT_EQ(messages, std::vector<std::string>{"craft_error_set_full"});
  // The recipe is sent whole: flags never set go out as false and missing costs as null. VariantId
  // is named variationId on the wire, and the currency is written as its number.
  EXPECT_EQ(
      server.RequestsTo("/api/craft").at(0).body,
      R"({"cardId":"imp","variationId":"Foil","canBeCrafted":false,"availableToBeCrafted":false,)"
      R"("costs":[{"currencyByInt":3,"amount":20}],"replacementCost":null,"originalReplacementCost":null})");

  server.Script("/api/craft", ScriptedReply::Json(R"({"success":true,"payload":[{"id":"locker-1"}]})"));
  // A null error handler is accepted; the granted craft is read from the envelope as usual.
  auto granted = services->CraftingService->Craft(recipe, nullptr);
  RunCall(granted);
  EXPECT_EQ(ResponseOrThrowApiResponse(granted).size(), 1u);
}

// The services against the local gateway's collection store.
class CollectionStoreTest : public CollectionServiceTest {
 protected:
  // Creates the store as well as naming its paths. SetUp calls this once, after the base fixture
  // is up and before the configuration is fetched. A second call would replace the store and lose
  // the cards added to it.
  std::string Paths() override {
    store = std::make_unique<gateway::CollectionStore>(server);
    return store->ConfigPaths();
  }
  void AddCard(const std::string& id, const char* type, int32_t color, int32_t count, bool isNew = false) {
    gateway::CollectionStore::Card card;
    card.id = id;
    card.tolvarId = "card_" + id;
    card.cardType = type;
    card.color = color;
    // The cost is the length of the id: "red" costs 3, "land" 4 and "redwhite" 8, so a filter on
    // cost 3 finds only "red".
    card.cost = static_cast<int32_t>(id.size());
    card.count = count;
    card.isNew = isNew;
    store->AddCard(card);
  }
  std::unique_ptr<gateway::CollectionStore> store;
};

TEST_F(CollectionStoreTest, CardsAreListedFilteredAndMarkedSeen) {
  AddCard("red", "Creature", 8, 2, true);
  // With a count of 0 the card is still listed, but as not owned.
  AddCard("redwhite", "Sorcery", 9, 0);
  AddCard("land", "Land", 0, 1);
  struct Case {
    const char* name;
    CollectionRequest filter;
    std::vector<std::string> ids;
  };
  // The ids are compared in order, so the results must follow the order of the AddCard calls.
  // White matches the card with colour 9 but not the one with 8, and Colorless matches the one
  // with 0. Several types in one filter widen it: a card needs to match just one of them.
  std::vector<Case> cases = {
      {"all", CollectionRequest::All(), {"red", "redwhite", "land"}},
      {"white", CollectionRequest().WithContainsColors({QC::White}), {"redwhite"}},
      {"colourless", CollectionRequest().WithContainsColors({QC::Colorless}), {"land"}},
      {"sorceries or lands",
       CollectionRequest().WithTypes({SharedConstants::CardType::Sorcery, SharedConstants::CardType::Land}),
       {"redwhite", "land"}},
      {"cost 3", CollectionRequest().WithCosts({3}), {"red"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    auto call = services->CollectionService->GetPlayerCardData(c.filter);
    RunCall(call);
    std::vector<std::string> ids;
    for (const PlayerCardResponse& card : ResponseOrThrowApiResponse(call)) ids.push_back(card.Id);
    EXPECT_EQ(ids, c.ids);
  }

  auto cards = services->CollectionService->GetPlayerCardData();
  RunCall(cards);
  const auto list = ResponseOrThrowApiResponse(cards);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].CardType, SharedConstants::CardType::Creature);
  EXPECT_EQ(list[0].Count, 2);
  EXPECT_TRUE(list[0].IsNew);
  EXPECT_TRUE(list[0].IsOwned);
  EXPECT_FALSE(list[1].IsOwned);
  EXPECT_EQ(static_cast<int32_t>(list[1].Color), 9);

  auto seen = services->CollectionService->ClearNewCardTag({"red"});
  RunCall(seen);
  EXPECT_FALSE(seen->IsError) << seen->ErrorText();
  // Looks into the store itself, so a success reply without the change would not pass.
  EXPECT_FALSE(store->Cards()[0].isNew);

  auto definitions = services->CollectionService->GetCardData(CollectionRequest::All());
  RunCall(definitions);
  EXPECT_EQ(ResponseOrThrowApiResponse(definitions).at(0).Count, 0);  // definitions carry no copies
}

TEST_F(CollectionStoreTest, CraftsSpendMaterialsUntilTheSetIsFullAndRecyclesGrantThem) {
  // One copy of "imp" leaves room for a single craft, while the five of "extra" are there for the
  // recycling at the end.
  AddCard("imp", "Creature", 8, 1);
  AddCard("extra", "Creature", 8, 5);
  // A craft costs 30 of material 7. From the 40 set below, the first one leaves 10.
  store->AddRecipe({"imp", "", {{7, 30}}});
  store->SetMaterial(7, 40);

  auto info = services->CraftingService->GetCraftingInfo();
  RunCall(info);
  const CraftingInfo before = ResponseOrThrowApiResponse(info);
  ASSERT_NE(before.TryGetRecipe("imp", ""), nullptr);
  EXPECT_TRUE(before.TryGetRecipe("imp", "")->CanBeCrafted);
  EXPECT_EQ(before.GetOwnedCount(CraftingCurrency{7}), 40);
  EXPECT_TRUE(before.PlayerInfo.CanRecycle);

  std::vector<std::string> refusals;
  auto onError = [&refusals](const MirelleApiError& error) { refusals.push_back(error.Message); };
  auto craft = services->CraftingService->Craft(*before.TryGetRecipe("imp", ""), onError);
  RunCall(craft);
  EXPECT_EQ(ResponseOrThrowApiResponse(craft).size(), 1u);
  EXPECT_EQ(store->Cards()[0].count, 2);
  EXPECT_EQ(store->Material(7), 10);

  // The set is full now: refused, and nothing is spent.
  auto again = services->CraftingService->Craft(*before.TryGetRecipe("imp", ""), onError);
  // The 10 left would not pay for another craft either, but the refusal expected is the one for
  // the full set.
  RunCall(again);
  EXPECT_TRUE(again->IsError);
  EXPECT_EQ(refusals, std::vector<std::string>{"craft_error_set_full"});
  EXPECT_EQ(store->Material(7), 10);

  auto recycle = services->CraftingService->RecycleAll();
  RunCall(recycle);
  const RecycleInfo recycled = ResponseOrThrowApiResponse(recycle);
  // Both parts are optional and are dereferenced below, so the test stops here if either is
  // missing.
  ASSERT_TRUE(recycled.RecycledCards && recycled.Rewards);
  // "extra" goes from 5 copies to 2, which gives 3 recycled entries; "imp" stands at 2 and gives
  // none.
  EXPECT_EQ(recycled.RecycledCards->size(), 3u);
  EXPECT_EQ(recycled.Rewards->at(0).Amount, 3 * gateway::CollectionStore::RecycleAmount);
  EXPECT_EQ(store->Cards()[1].count, 2);
}

}  // namespace
}  // namespace Corvane
