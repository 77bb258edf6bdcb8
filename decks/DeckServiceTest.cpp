/*
 * Runs the deck and hero services against a local test gateway and checks both ends: what the
 * caller reads back and what the server received or stored. The fixture sets up a deck store with
 * one hero and a locked starter deck, loads the configuration from the server and builds the
 * services on the same web manager. Calls do nothing until RunCall runs them, so it comes before
 * any look at a result. The deck-link table at the end needs neither server nor fixture.
 */
#include "client/GameServices.h"
#include "decks/DeckService.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "app/PlayerPreferences.h"
#include "decks/DeckLinks.h"
#include "decks/WayriderService.h"
#include "engine/PlayerPrefs.h"
#include "net/GatewayTestSupport.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "platform/json/Json.h"
#include "tools/gateway/DeckStore.h"

namespace Corvane {
namespace {

using gateway::DeckStore;

const std::string kHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
const std::string kCardA = "11111111-1111-1111-1111-111111111111";
const std::string kCardB = "22222222-2222-2222-2222-222222222222";

class DeckServiceTest : public Test::GatewayTest {
 protected:
  // The order matters: the store and the configuration must be on the server before the manager
  // fetches them, and the services' calls need the configured paths.
  void SetUp() override {
    GatewayTest::SetUp();
    engine::PlayerPrefs::Open({});  // in memory
    // The settings are shared by the whole process, so a deck selected in one test would otherwise
    // show up in the next.
    engine::PlayerPrefs::DeleteAll();
    store = std::make_unique<DeckStore>(server);
    server.SetConfig(R"({"Version":"v1","Timeout":5000,"MaxRetries":2,"Paths":{)" + store->ConfigPaths() +
                     "}}");
    store->AddHero(kHero);
    // The starter is added first and so comes first in later lists; its id is kept for the refused
    // deletion.
    starterId = store->AddDeck({"", kHero, "Starter", true, {"land", "", 1}, {{kCardA, "", 2}}, ""});
    manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
    Reach(*manager);
    context = std::make_shared<Net::GlobalWebContext>(runner);
    context->Install(manager);
    // A failed fetch ends the set-up with the error text, which is clearer than each later call
    // failing for want of a path.
    auto fetch = manager->ConfigService().UpdateConfig();
    RunCall(fetch);
    ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
    // The session is put in place directly, so no test has to log in first.
    manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
    services = std::make_shared<GameServices>(manager);
    // The host list is global. It is narrowed to this server, port included, so that links made by
    // the server count as deck links; TearDown puts the old list back.
    savedHosts = DeckLinks::Hosts();
    DeckLinks::Hosts() = {"127.0.0.1:" + std::to_string(server.port())};
    // Drops the configuration request from the log, so tests see only the requests they cause.
    server.ClearRequests();
  }

  // The context uses the inherited runner and is therefore destroyed before the base class tears
  // down.
  void TearDown() override {
    DeckLinks::Hosts() = savedHosts;
    context->Destroy();
    GatewayTest::TearDown();
  }

  DeckService& decks() { return *services->DeckService; }

  std::unique_ptr<DeckStore> store;
  std::string starterId;
  std::shared_ptr<MirelleWebManager> manager;
  std::shared_ptr<GameServices> services;
  std::shared_ptr<Net::GlobalWebContext> context;
  std::vector<std::string> savedHosts;
};

// Follows one deck through its whole life, comparing the caller's view with the store after the
// changes.
TEST_F(DeckServiceTest, DecksAreListedCreatedEditedAndDeleted) {
  // Sends three single cards, two of them the same foil. The listing below returns them grouped:
  // two entries, the first with a count of 2.
  const NewDeck fresh("Mine", kHero, {kCardA, kCardA, kCardB},
                      {{kCardA, "Foil"}, {kCardA, "Foil"}, {kCardB, ""}}, std::string("Organic"));
  auto create = decks().PostNewDeck(fresh);
  RunCall(create);
  ASSERT_FALSE(create->IsError) << create->ErrorText();
  const std::string id = create->Response.DeckId;

  auto list = decks().GetDeckData();
  RunCall(list);
  ASSERT_FALSE(list->IsError) << list->ErrorText();
  // The starter deck and the new one, in the order they were added.
  ASSERT_EQ(list->Response.size(), 2u);
  const DeckResponse& mine = list->Response[1];
  EXPECT_EQ(mine.Id, id);
  EXPECT_EQ(mine.Name, "Mine");
  ASSERT_TRUE(mine.Cards);
  ASSERT_EQ(mine.Cards->size(), 2u);
  EXPECT_EQ((*mine.Cards)[0].Variant(), "Foil");
  EXPECT_EQ((*mine.Cards)[0].Count(), 2);
  EXPECT_TRUE(list->Response[0].Locked);

  auto edit = decks().EditDeck(::Corvane::EditDeck({kCardB}, id, "Renamed", {{kCardB, ""}}));
  RunCall(edit);
  ASSERT_FALSE(edit->IsError) << edit->ErrorText();
  EXPECT_EQ(edit->Response.DeckId, id);
  // Looking the request up by the deck's own path proves that the id went into the address; the
  // body compared below does not contain it.
  const auto puts = server.RequestsTo("/api/deck/" + id);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  EXPECT_EQ(puts[0].body, R"({"cards":[")" + kCardB + R"("],"name":"Renamed","cardVariations":[{"cardId":")" +
                              kCardB + R"(","variationId":""}]})");
  EXPECT_EQ(store->Decks()[1].name, "Renamed");

  auto remove = decks().DeleteDeck(id);
  RunCall(remove);
  ASSERT_FALSE(remove->IsError) << remove->ErrorText();
  EXPECT_EQ(store->Decks().size(), 1u);

  // The starter deck is the gateway's to keep: the failure reaches the caller.
  auto refused = decks().DeleteDeck(starterId);
  RunCall(refused);
  EXPECT_TRUE(refused->IsError);
  // The count is unchanged, so the refusal left the starter deck in place.
  EXPECT_EQ(store->Decks().size(), 1u);
}

TEST_F(DeckServiceTest, ALinkedDeckComesBackFromItsLinkOnly) {
  // The deck is only linked and never stored, so the import below must get its contents from the
  // link.
  auto link =
      decks().GetDeckLink(NewDeck("Shared", kHero, {kCardA, kCardB}, {{kCardA, ""}, {kCardB, "Foil"}}));
  RunCall(link);
  // Throws if the call or its payload failed, which ends the test before an unusable address is
  // passed on.
  const std::string url = ResponseOrThrowApiResponse(link);
  ASSERT_TRUE(DeckLinks::IsDeckLink(url)) << url;

  auto imported = decks().ImportDeck(url);
  RunCall(imported);
  ASSERT_FALSE(imported->IsError) << imported->ErrorText();
  EXPECT_EQ(imported->Response.WayriderId, kHero);
  EXPECT_EQ(imported->Response.Name, "Shared");
  EXPECT_EQ(imported->Response.Cards, (std::vector<std::string>{kCardA, kCardB}));
  ASSERT_TRUE(imported->Response.CardVariations);
  EXPECT_EQ(imported->Response.CardVariations->at(1), CardVariation(kCardB, "Foil"));
  // Cutting the address at "/deck/link" leaves the path the server logs. A size of one shows that
  // the import asked exactly once.
  ASSERT_EQ(server.RequestsTo(url.substr(url.find("/deck/link"))).size(), 1u);

  // Another address of the same server is no deck link, nor is one that
  // climbs out of the deck-link path: nothing is sent.
  server.ClearRequests();
  for (const std::string& other : {server.Url("/api/deck"), server.Url("/deck/link/../../api/deck"),
                                   server.Url("/deck/link/%2e%2e/%2e%2e/api/deck"),
                                   std::string("ftp://127.0.0.1/deck/link/1"), std::string("")}) {
    SCOPED_TRACE(other);
    auto refused = decks().ImportDeck(other);
    RunCall(refused);
    EXPECT_TRUE(refused->IsError);
  }
  // IsError alone could also come from a refusing server. The empty log shows that none of the
  // five addresses led to a request.
  EXPECT_TRUE(server.Requests().empty());
}

// Reads the hero added in SetUp and a suggested deck, then asks for a hero the gateway does not
// know.
TEST_F(DeckServiceTest, HeroesAndSuggestionsComeFromTheGateway) {
  auto heroes = services->WayriderService->GetWayriders();
  RunCall(heroes);
  ASSERT_FALSE(heroes->IsError) << heroes->ErrorText();
  ASSERT_EQ(heroes->Response.size(), 1u);
  EXPECT_EQ(heroes->Response[0].WayriderId, kHero);
  EXPECT_TRUE(heroes->Response[0].Owned);

  auto suggestion = decks().GetTopSuggestion(kHero);
  RunCall(suggestion);
  const DeckSuggestionResponse deck = ResponseOrThrowApiResponse(suggestion);
  EXPECT_EQ(deck.WayriderId, kHero);
  EXPECT_EQ(deck.Land.Id(), "land");
  // The request carries the hero's id under the plain name "id".
  EXPECT_EQ(server.RequestsTo("/api/suggestedDeck").at(0).body, R"({"id":")" + kHero + R"("})");

  auto none = decks().GetTopSuggestion("unknown-hero");
  RunCall(none);
  // For an unknown hero the caller gets an exception and not an empty deck.
  EXPECT_THROW(ResponseOrThrowApiResponse(none), Tolvar::WebManager::WebException);
}

TEST_F(DeckServiceTest, SelectionSettingsAndConversions) {
  DeckService& service = decks();
  EXPECT_EQ(service.GetSelectedDeckId(), "");
  service.SetSelectedDeckId("H", "D");
  EXPECT_EQ(service.GetSelectedDeckId(), "D");
  // Reads the engine's settings directly, so the stored key names are checked too and not just
  // that the getter matches the setter.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPreferences::StoredKey("DeckId")), "D");
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPreferences::StoredKey("ViewedDeckId - H")), "D");
  WayriderService& heroes = *services->WayriderService;
  // Setter and getter share one name and differ only in the argument.
  heroes.StandardSelectedWayriderId("H2");
  EXPECT_EQ(heroes.StandardSelectedWayriderId(), "H2");

  // Counts of 2, 1 and 0 tell the two conversions apart: the id list repeats A and drops C, while
  // the pair list has one pair per entry, C included.
  const std::vector<DeckCard> entries = {{"A", "Foil", 2}, {"B", "", 1}, {"C", "", 0}};
  EXPECT_EQ(DeckService::DeckEntriesToStringList(entries), (std::vector<std::string>{"A", "A", "B"}));
  EXPECT_EQ(DeckService::DeckListToCardVariation(entries),
            (std::vector<CardVariation>{{"A", "Foil"}, {"B", ""}, {"C", ""}}));
  EXPECT_EQ(DeckService::DeckListToCardVariation(std::vector<std::string>{"A", "A", "B"}),
            (std::vector<CardVariation>{{"A", ""}, {"A", ""}, {"B", ""}}));
}

// Passes the host list and the local flag explicitly, so the result does not depend on the global
// list the fixture changes.
TEST(DeckLinksTest, OnlyConfiguredHostsSchemesAndPathsAreDeckLinks) {
  const std::vector<std::string> hosts = {"decks.example", "internal.example"};
  struct Case {
    const char* url;
    bool local;
    bool link;
  };
  const Case cases[] = {
      {"https://decks.example/deck/link/abc", false, true},
      {"https://INTERNAL.example/deck/link/abc?x=1", false, true},
      {"http://decks.example/deck/link/abc", false, false},
      {"http://decks.example/deck/link/abc", true, true},
      {"https://decks.example/deck/linkage", false, true},  // the path begins with the sub-path
      {"https://other.example/deck/link/abc", false, false},
      {"https://other.example/x?u=https://decks.example/deck/link/1", false, false},
      {"https://decks.example@other.example/deck/link/1", false, false},
      {"https://decks.example/other/deck/link", false, false},
      {"/deck/link/abc", false, false},
      // Dot segments climb out of the deck-link path on the far side, however
      // they are written.
      {"https://decks.example/deck/link/../../api/deck", false, false},
      {"https://decks.example/deck/link/./abc", false, false},
      {"https://decks.example/deck/link/abc/..", false, false},
      {"https://decks.example/deck/link/%2e%2e/%2E%2e/api/deck", false, false},
      {"https://decks.example/deck/link/.%2e/api", false, false},
      {"https://decks.example/deck/link%2F..%2F..%2Fapi/deck", false, false},
      {"https://decks.example/deck/link/..%5C..%5Capi", false, false},
      {"https://decks.example/deck/link/%2e", false, false},
      {"https://decks.example/deck/link/..;/api/deck", false, false},  // parameters dropped
      {"https://decks.example/deck/link/..%3B/api", false, false},
      {"https://decks.example/deck/link/..%00/api", false, false},       // cut at the NUL
      {"https://decks.example/deck/link/%252e%252e/api", false, false},  // decoded twice
      {"https://decks.example/deck/link/%25252e%25252e/api", false, false},
      {"https://decks.example/deck/link/abc;v=1", false, true},
      {"https://decks.example/deck/link/abc..def/.x/x.", false,
       true},  // dots inside a segment are no dot segment
      {"https://decks.example/deck/link/abc?next=../../api", false, true},  // outside the path
      {"", false, false},
      {"not a url", false, false},
  };
  // Each address serves as its own trace, so a failure names the row at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(DeckLinks::IsDeckLink(c.url, hosts, c.local), c.link);
  }
}

}  // namespace
}  // namespace Corvane
