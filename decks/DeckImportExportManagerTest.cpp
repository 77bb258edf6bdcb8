/*
 * Tests the deck code's way through the clipboard and the loading of the catalogue behind it. The
 * first fixture fills the catalogue by hand and needs no network; the second runs LoadCatalogue
 * against a scripted gateway. In both, the encoder is given a text lookup that returns the key
 * itself, so no real texts are needed.
 */
#include "client/GameServices.h"
#include "decks/DeckImportExportManager.h"

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "collection/CollectionService.h"
#include "decks/WayriderTestIds.h"
#include "net/GatewayTestSupport.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "platform/clipboard/Clipboard.h"

namespace Corvane {
namespace {

using Test::kRukan;
using Test::kTarvik;

// Cost keeps its default, as these tests do not look at it.
CollectionResponse Card(std::string id, std::string tolvarId, SharedConstants::Color color) {
  CollectionResponse card;
  card.Id = std::move(id);
  card.TolvarId = std::move(tolvarId);
  card.Color = color;
  return card;
}

class DeckImportExportManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clipboard is reached through static calls and outlasts a single test, so text left by an
    // earlier one is removed first.
    platform::Clipboard::SetText("");
    manager.SetCatalogue({Card("G-land", "land1", SharedConstants::Color::Red),
                          Card("G-imp", "imp", SharedConstants::Color::Red),
                          Card("G-wall", "wall", SharedConstants::Color::Blue)});
  }
  // Declared before the manager, which keeps its address: members are built in this order and
  // destroyed in reverse, so the string outlives its user.
  std::string exported;
  DeckImportExportManager manager{DeckEncoder([](std::string_view key) { return std::string(key); }),
                                  exported};
};

TEST_F(DeckImportExportManagerTest, TheOwnExportIsNotOfferedAndAForeignCodeOnce) {
  // The last number of each entry is its copies, here two of imp and one of wall.
  const std::string code = manager.ExportDeck("Ana", kRukan, "land1", {{"imp", 1, 2}, {"wall", 2, 1}});
  EXPECT_EQ(platform::Clipboard::GetText(), code);
  EXPECT_EQ(exported, code);
  EXPECT_FALSE(manager.CheckClipboardForDeck());  // the player's own code

  // Another player's code (the same deck, other comments) is offered.
  platform::Clipboard::SetText("## from a friend\n" + code.substr(code.find("DV1")));
  const auto offered = manager.CheckClipboardForDeck();
  ASSERT_TRUE(offered);
  // After this the clipboard holds no deck code, so the next check finds nothing.
  manager.ClearDeckFromClipboard();
  EXPECT_EQ(platform::Clipboard::GetText(), " ");
  EXPECT_FALSE(manager.CheckClipboardForDeck());

  const auto deck = manager.ResolveDeck(*offered);
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->WayriderId, kRukan);
  // The land comes back as an ordinary card at the front, and the two copies of imp as two
  // entries. Land and imp are both red, so Red is listed once, followed by Blue from wall.
  EXPECT_EQ(deck->Cards, (std::vector<std::string>{"G-land", "G-imp", "G-imp", "G-wall"}));
  EXPECT_EQ(deck->Colors,
            (std::vector<SharedConstants::Color>{SharedConstants::Color::Red, SharedConstants::Color::Blue}));
}

TEST_F(DeckImportExportManagerTest, CodesNamingUnknownCardsOrHeroesOpenNothing) {
  struct Case {
    const char* name;
    ImportedDeck deck;
    bool opens;
  };
  // Each failing case has one thing wrong. In the second, the known card imp does not save the
  // deck from the unknown one beside it.
  const Case cases[] = {
      {"known cards, no land", {kTarvik, {"imp"}}, true},
      {"a card the catalogue lacks", {kRukan, {"imp", "ghost"}}, false},
      {"an unknown hero", {"not-a-hero", {"imp"}}, false},
      {"a hero id in upper case", {"0943717C-E0C4-47B1-8BC2-8FC987BD1222", {"imp"}}, false},
      {"no hero", {std::nullopt, {"imp"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager.ResolveDeck(c.deck).has_value(), c.opens);
  }
}

// Brings up a web manager, its config and a session against the test server, so that LoadCatalogue
// makes real calls.
class CatalogueTest : public Test::GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    // The config points the catalogue call at a path of the test server, the one the tests script
    // and count.
    server.SetConfig(
        R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{"get_all_cards_with_filter_v2.0":")" +
        server.Url("/api/catalogue") + R"("}})");
    webManager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
    Reach(*webManager);
    context = std::make_shared<Net::GlobalWebContext>(runner);
    context->Install(webManager);
    // The config has to be fetched before any catalogue load, since it carries the path for that
    // call; a failed fetch ends the set-up here.
    auto fetch = webManager->ConfigService().UpdateConfig();
    RunCall(fetch);
    ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
    webManager->SessionService().GetAuthenticator().SetState(
        {"access-1", "refresh-1", "persona-1", "sess-1"});
    services = std::make_shared<GameServices>(webManager);
  }
  void TearDown() override {
    // The context was set up last in this fixture's own layer and goes before the base class takes
    // down what it was built on.
    context->Destroy();
    GatewayTest::TearDown();
  }
  // True means that the routine finished in time, not that it filled the catalogue; a failed fetch
  // also finishes. Tests therefore check HasCatalogue separately.
  bool Load(DeckImportExportManager& manager) {
    auto handle = Start(DeckImportExportManager::LoadCatalogue(&manager, services->CollectionService.get()));
    return RunUntil([&] { return handle.done(); });
  }
  std::shared_ptr<MirelleWebManager> webManager;
  std::shared_ptr<GameServices> services;
  std::shared_ptr<Net::GlobalWebContext> context;
};

TEST_F(CatalogueTest, ALoadWithoutACollectionServiceFaultsAndLeavesTheCatalogueEmpty) {
  std::string exported;
  DeckImportExportManager manager(DeckEncoder([](std::string_view key) { return std::string(key); }),
                                  exported);
  auto handle = Start(DeckImportExportManager::LoadCatalogue(&manager, nullptr));
  ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
  // The exception is thrown inside the routine, so it does not reach this test as a throw but
  // shows as a faulted handle once the routine is done.
  EXPECT_TRUE(handle.faulted());
  EXPECT_FALSE(manager.HasCatalogue());
}

TEST_F(CatalogueTest, TheCatalogueLoadsOnceAndAFailedFetchLeavesItEmpty) {
  std::string exported;
  DeckImportExportManager manager(DeckEncoder([](std::string_view key) { return std::string(key); }),
                                  exported);
  // The failed fetch must end without a fault and without entries, which is what allows the second
  // load to ask the gateway again.
  server.Script("/api/catalogue", gateway::ScriptedReply::Text("down", 500));
  ASSERT_TRUE(Load(manager));
  EXPECT_FALSE(manager.HasCatalogue());

  server.Script("/api/catalogue",
                gateway::ScriptedReply::Json(
                    R"({"success":true,"payload":[{"cardId":"G-imp","tolvarId":"imp","color":8}]})"));
  ASSERT_TRUE(Load(manager));
  ASSERT_TRUE(manager.HasCatalogue());
  // One catalogue entry serves both copies in the deck.
  const auto deck = manager.ResolveDeck({kRukan, {"imp", "imp"}});
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->Cards, (std::vector<std::string>{"G-imp", "G-imp"}));

  // The count is taken after both loads and compared with itself later, so it does not matter how
  // many requests the failed fetch made.
  const std::size_t fetches = server.CountTo("/api/catalogue");
  ASSERT_TRUE(Load(manager));
  EXPECT_EQ(server.CountTo("/api/catalogue"), fetches);  // kept for the manager's life
}

}  // namespace
}  // namespace Corvane
