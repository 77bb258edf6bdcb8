// The battle scene's match entry against the local servers, beyond the
// roads: a player record that cannot be read while the entry stages a new
// match, the waiting-on-opponent overlay while the opponent is awaited, and
// the heroes a rejoined match names.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingClient.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "matchmaking/RejoinDialogue.h"
#include "rewards/InventoryViewModel.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/ErrorModal.h"
#include "ui/MainMenuDirector.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using Mirelle::Matchmaking::MatchmakingClient;

// One client of the main road's servers, logged in at the main menu, whose
// gateway configuration can name other match servers.
class EntryClient {
 public:
  explicit EntryClient(const char* folder) : kept(MakeUniqueTempFolder(folder)), road(SetupIn(kept)) {}
  ~EntryClient() {
    std::error_code ec;
    fs::remove_all(kept, ec);
  }

  // The gateway configuration with this matchmaker ("" for none) and the
  // "match" route at matchUrl.
  void Serve(const std::string& matchmakerUrl, const std::string& matchUrl) {
    const std::string host = matchmakerUrl.empty() ? "" : "\"MatchmakerHost\":\"" + matchmakerUrl + "\",";
    road.h.ServeGatewayConfig(host + "\"ZhetClientCreds\":\"" + road.model->ClientCredentials() + "\",",
                              "\"match\":\"" + matchUrl + "\"," + road.decks->ConfigPaths() + "," +
                                  road.collection->ConfigPaths() + "," + road.model->ConfigPaths() + "," +
                                  road.meta->ConfigPaths({"heartbeat", "match"}));
  }
  bool RunToMainMenu() {
    engine::SceneManager::LoadScene(0);
    return road.h.RunUntil(
        [this] {
          const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
          return road.h.App() && road.h.App()->LoadingScreenFinished && director &&
                 director->CurrentMenuUiState() == MenuUiState::MainMenuStandard;
        },
        4000);
  }
  // The battle scene as a tutorial path loads it: the entry asks for the match itself.
  void StartBattle(const std::string& matchType) {
    auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
    extras->Put("DeckId", std::string("deck-1"));
    extras->Put("WayriderId", std::string(MatchmakingOutcome::StarterWayriderId));
    extras->Put("MatchType", matchType);
    road.h.App()->StartScene(road.h.App()->CreateIntent(ClientScenes::BattleScene, extras), true);
  }
  engine::Ref<Matchmaker> Entry() const { return engine::FindObjectOfType<Matchmaker>(); }
  int Logged(const std::string& text) const {
    const std::vector<std::string> lines = road.h.LogLines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::string State() const {
    return ::testing::PrintToString(road.h.LoadedSceneNames()) + "\n" +
           ::testing::PrintToString(road.h.LogLines());
  }

  fs::path kept;
  RoadClient road;

 private:
  static RoadClient::Setup SetupIn(const fs::path& folder) {
    RoadClient::Setup setup;
    setup.identityState = folder / "identity.json";
    // A match whose battle accepts the client's messages from its join on.
    setup.matchFile = "content/battles/duel.jsonl";
    return setup;
  }
};

// The error the match entry raised on the error modal; none while it raised none.
const ErrorInfo* EntryError(const engine::Ref<ErrorModal>& modal) {
  for (std::size_t i = 0; modal && modal->At(i); ++i)
    if (modal->At(i)->Tag() == Matchmaker::MatchmakerLogTag) return modal->At(i);
  return nullptr;
}

struct RecordCase {
  const char* matchType;
  bool tutorial;  // the first tutorial battle: a restart, no hub
};
std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.matchType; }

class MatchEntryRecordTest : public ::testing::TestWithParam<RecordCase> {};

// The player record fails while the entry stages a new match: the error
// dialog says the connection failed and loads the hub when closed, or, in a
// first tutorial battle, offers a restart; the entry creates no opponent and
// shows no board.
TEST_P(MatchEntryRecordTest, APlayerRecordThatFailsEndsTheJoinWithTheConnectionError) {
  const RecordCase& c = GetParam();
  EntryClient client("corvane-entry-record");
  ASSERT_TRUE(client.RunToMainMenu()) << client.State();
  client.road.h.gateway->SetHandler(client.road.meta->Path("player"), [](const gateway::RecordedRequest&) {
    return gateway::ScriptedReply::Json(R"({"message":"down"})", 503);
  });
  const engine::Ref<InventoryViewModel> inventory = DynamicRef<>::FindByType<InventoryViewModel>();
  ASSERT_TRUE(inventory);
  inventory->InvalidatePlayerInventory();
  client.StartBattle(c.matchType);

  const engine::Ref<ErrorModal> modal = client.road.h.App()->ErrorModal;
  ASSERT_TRUE(client.road.h.RunUntil([&] { return EntryError(modal) != nullptr; }, 3000)) << client.State();
  const ErrorInfo& error = *EntryError(modal);
  EXPECT_EQ(error.ErrorType(), GameConstants::ErrorAnimal::Zebra);
  EXPECT_EQ(error.DebugMessage(), "connectionFailedTitle");
  EXPECT_EQ(error.ExceptionMessage(), "cannotReachInternet");
  EXPECT_EQ(error.LoadScene(), c.tutorial ? std::nullopt : std::optional<std::string>("HUD"));
  EXPECT_EQ(error.ButtonText(), c.tutorial ? "restart" : "mainMenu");
  EXPECT_EQ(static_cast<bool>(error.OnClose()), c.tutorial);
  client.road.h.Frames(30);
  const engine::Ref<Matchmaker> entry = client.Entry();
  ASSERT_TRUE(entry) << "the entry waits for the player's close";
  const engine::Ref<WayriderLoader> heroes = entry->_wayriderLoader;
  EXPECT_TRUE(heroes && !heroes->RemoteRoot) << "no opponent is created";
  EXPECT_FALSE(entry->PreparedToShowBoard());
  EXPECT_TRUE(entry->AccountInfo.PlayerId.empty());
  // Closed, the error loads the main menu; the tutorial battle's restarts
  // the client at its login (the player has completed the tutorial: there
  // is no tutorial battle to go back into).
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        if (modal && modal->Current()) modal->CloseCurrent();
        if (engine::SceneManager::GetSceneByName(ClientScenes::BattleScene).isLoaded()) return false;
        if (c.tutorial) return engine::SceneManager::GetSceneByName(ClientScenes::AuthScene).isLoaded();
        const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
        return director && director->CurrentMenuUiState() == MenuUiState::MainMenuStandard;
      },
      4000))
      << client.State();
  EXPECT_EQ(client.Logged("Restarting everything"), c.tutorial ? 1 : 0) << client.State();
}

INSTANTIATE_TEST_SUITE_P(Types, MatchEntryRecordTest,
                         ::testing::Values(RecordCase{"Default", false}, RecordCase{"NUE1", true}),
                         [](const auto& info) { return std::string(info.param.matchType); });

struct FailureCase {
  const char* what;
  const char* missingExtra;  // the intent lacks it ("" for none)
  int answersKept;           // of the matchmaker's pairing (pending, made, started), then it cuts
  const char* technical;     // the error's technical text
  bool returnsAtOnce;        // the hub loads without the player closing the error
};
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.what; }

class MatchEntryFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Each failure of a new match's entry shows the connection error with its
// technical text on the error modal. A missing extra returns to the hub at
// once; a matchmaker link lost before the match is made or started ends
// only the request, and the hub loads once the player closes the error.
TEST_P(MatchEntryFailureTest, EachFailureShowsItsErrorAndEndsAtTheHub) {
  const FailureCase& c = GetParam();
  EntryClient client("corvane-entry-failure");
  matchmaker::MatchmakerOptions options;
  options.answers = matchmaker::MatchmakerServer::MatchOn(client.road.battle->Url(), "player-7");
  options.answers.resize(c.answersKept);
  options.answers.push_back(matchmaker::Answer::Cut(std::chrono::milliseconds(300)));
  matchmaker::MatchmakerServer cutting(std::move(options));
  client.Serve(cutting.Url(), client.road.meta->ServeMatchEntry("cut-payload"));
  ASSERT_TRUE(client.RunToMainMenu()) << client.State();
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  for (const char* key : {"DeckId", "WayriderId", "MatchType"})
    if (std::string_view(key) != c.missingExtra)
      extras->Put(key, std::string(std::string_view(key) == "MatchType" ? "Default" : "deck-or-hero-1"));
  client.road.h.App()->StartScene(client.road.h.App()->CreateIntent(ClientScenes::BattleScene, extras), true);

  const engine::Ref<ErrorModal> modal = client.road.h.App()->ErrorModal;
  ASSERT_TRUE(client.road.h.RunUntil([&] { return EntryError(modal) != nullptr; }, 3000)) << client.State();
  EXPECT_EQ(EntryError(modal)->ExceptionMessage(), c.technical);
  EXPECT_EQ(EntryError(modal)->DebugMessage(), "connectionFailedTitle");
  const auto battleLoaded = [] {
    return engine::SceneManager::GetSceneByName(ClientScenes::BattleScene).isLoaded();
  };
  client.road.h.Frames(40);
  EXPECT_EQ(battleLoaded(), !c.returnsAtOnce) << client.State();
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        if (modal->Current()) modal->CloseCurrent();
        return !battleLoaded() && engine::SceneManager::GetSceneByName(ClientScenes::HUD).isLoaded();
      },
      3000))
      << client.State();
  EXPECT_EQ(client.road.battle->ConnectionCount(), 0) << "no battle was joined";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MatchEntryFailureTest,
    ::testing::Values(FailureCase{"no deck", "DeckId", 3, "MatchMaking Intent for DeckID is null", true},
                      FailureCase{"no match type", "MatchType", 3, "MatchMaking Intent for MatchType is null",
                                  true},
                      FailureCase{"link lost before the match is made", "", 1, "cannotReachInternet", false},
                      FailureCase{"link lost before it starts", "", 2,
                                  "MatchMaking not connected/starting message is null", false}),
    [](const auto& info) { return std::to_string(info.index); });

// A match whose table names no one but the local player stops the join like
// any unexpected error: no opponent hero is made, the error shows, and
// closing it loads the hub.
TEST(MatchEntryOpponentTest, AMatchNamingOnlyTheLocalPlayerStopsTheJoinWithAnUnexpectedError) {
  using matchmaker::Answer;
  using matchmaker::MatchmakerServer;
  EntryClient client("corvane-entry-alone");
  matchmaker::MatchmakerOptions options;
  options.answers = {
      Answer::Send(MatchmakerServer::PendingFrame("player-7")),
      Answer::Send(MatchmakerServer::MatchMadeFrame("match-1", "Arena_Forest", {{"player-7", "Player"}}),
                   std::chrono::milliseconds(20)),
      Answer::Send(
          MatchmakerServer::StartedFrame("match-1", client.road.battle->Url(), "Arena_Forest", {"player-7"}),
          std::chrono::milliseconds(20))};
  MatchmakerServer alone(std::move(options));
  client.Serve(alone.Url(), client.road.meta->ServeMatchEntry("alone-payload"));
  ASSERT_TRUE(client.RunToMainMenu()) << client.State();
  client.StartBattle("Default");

  const engine::Ref<ErrorModal> modal = client.road.h.App()->ErrorModal;
  ASSERT_TRUE(client.road.h.RunUntil([&] { return EntryError(modal) != nullptr; }, 3000)) << client.State();
  EXPECT_EQ(EntryError(modal)->ExceptionMessage(), "the match names only the local player");
  const engine::Ref<Matchmaker> entry = client.Entry();
  ASSERT_TRUE(entry);
  const engine::Ref<WayriderLoader> loader = entry->_wayriderLoader;
  EXPECT_FALSE(loader && loader->RemoteRoot) << "no opponent hero";
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        if (modal->Current()) modal->CloseCurrent();
        return !engine::SceneManager::GetSceneByName(ClientScenes::BattleScene).isLoaded() &&
               engine::SceneManager::GetSceneByName(ClientScenes::HUD).isLoaded();
      },
      3000))
      << client.State();
}

// The matchmaker starts the match late: the board waits, the overlay comes
// up once the opponent has been awaited for the waiting delay, and it goes
// once the opponent has arrived; the player's name and id are the record's,
// and the league trophy of the player's points is loaded.
TEST(MatchEntryWaitingTest, TheWaitingOverlayShowsAfterItsDelayAndGoesWhenTheOpponentArrives) {
  EntryClient client("corvane-entry-waiting");
  matchmaker::MatchmakerOptions options;
  options.answers = matchmaker::MatchmakerServer::MatchOn(client.road.battle->Url(), "player-7");
  options.answers.back().delay = std::chrono::milliseconds(600);
  matchmaker::MatchmakerServer late(std::move(options));
  client.Serve(late.Url(), client.road.meta->ServeMatchEntry("late-payload"));
  ASSERT_TRUE(client.RunToMainMenu()) << client.State();
  client.StartBattle("Default");

  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(client.road.h.RunUntil([&] { return static_cast<bool>(entry = client.Entry()); }, 600));
  const engine::Ref<engine::GameObject> overlay = entry->_waitingOnOpponentPlayerScreen;
  const engine::Ref<ClientStateBehaviour> hub = entry->_clientStateBehaviour;
  ASSERT_TRUE(overlay && hub);
  const float enteredAt = engine::Time::time;
  std::optional<float> shownAt;
  bool shownBeforeOpponent = false;
  bool hiddenAfterOpponent = false;
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        if (!entry) return true;
        if (overlay->activeSelf() && !shownAt) {
          shownAt = engine::Time::time;
          shownBeforeOpponent = !hub->RemotePlayer();
        }
        hiddenAfterOpponent = shownAt && !overlay->activeSelf() && hub->RemotePlayer();
        return hiddenAfterOpponent && entry->PreparedToShowBoard();
      },
      6000))
      << shownAt.value_or(-1) << " " << shownBeforeOpponent << " " << static_cast<bool>(hub->RemotePlayer())
      << " " << entry->PreparedToShowBoard() << client.State();
  ASSERT_TRUE(shownAt);
  EXPECT_TRUE(shownBeforeOpponent);
  EXPECT_GE(*shownAt - enteredAt, 1.5f) << "the default waiting delay";
  EXPECT_EQ(entry->AccountInfo.PlayerId, "player-7");
  EXPECT_FALSE(entry->AccountInfo.UniquePlayerName.empty());
  // The player has completed the tutorial: the entry read the league
  // progress and loads the trophy of its points.
  ASSERT_TRUE(entry->LeagueTrophy());
  ASSERT_TRUE(client.road.h.RunUntil([&] { return !entry->LeagueTrophy()->IsExecuting; }, 600));
  EXPECT_FALSE(entry->LeagueTrophy()->IsFaulted());
}

// The battle server of a running duel whose rejoin snapshot sends `info` as
// its rejoin player information (none: it sends none), and the gateway's
// record of that running match.
std::unique_ptr<battle_server::BattleServer> RejoinServer(EntryClient& client,
                                                          const std::optional<std::string>& info) {
  std::ifstream in(source_tree::Path("content/battles/duel.jsonl"));
  std::stringstream text;
  text << in.rdbuf();
  std::string match = text.str();
  const std::string original =
      R"({"ID":"RejoinPlayerInfo","Timestamp":1700000000000,"DisplayName":"Brann","WRId":"7c433850-0728-4c6d-8ea4-73a5761808e9","RemoteWRId":"0943717c-e0c4-47b1-8bc2-8fc987bd1222"},)";
  const std::size_t at = match.find(original);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) match.replace(at, original.size(), info ? *info + "," : "");
  const fs::path file = client.kept / "rejoin.jsonl";
  std::ofstream(file) << match;
  battle_server::BattleServerOptions options;
  options.script = battle_server::Script::LoadMatchFile(file.string());
  auto battle = std::make_unique<battle_server::BattleServer>(std::move(options));
  client.road.h.gateway->Script(
      "/match", gateway::ScriptedReply::Json(R"({"matchId":"match-1","arenaId":"Arena_Forest","dediUrl":")" +
                                             battle->Url() + R"(","dediHostname":"local","payload":"p-5"})"));
  client.Serve("", client.road.h.gateway->Url("/match"));
  return battle;
}

// From the start to the rejoin offer after login, then its rejoin button.
bool OfferedRejoinIsTaken(EntryClient& client, battle_server::BattleServer& battle) {
  engine::SceneManager::LoadScene(0);
  engine::Ref<RejoinDialogue> offer;
  if (!client.road.h.RunUntil(
          [&] {
            const engine::Ref<CorvaneApp> app = client.road.h.App();
            offer =
                app && app->MatchmakingClient ? app->MatchmakingClient->RejoinDialogueInstance() : nullptr;
            return offer && offer->IsOpen();
          },
          4000)) {
    ADD_FAILURE() << "no rejoin offer\n" << client.State() << battle.Failure();
    return false;
  }
  const engine::Ref<engine::GameObject> rejoin = FindPath(offer->gameObject(), "Panel/Rejoin");
  if (!rejoin || !rejoin->GetComponent<engine::Button>()) {
    ADD_FAILURE() << "the offer has no rejoin button";
    return false;
  }
  rejoin->GetComponent<engine::Button>()->Press();
  return true;
}

struct RejoinCase {
  const char* what;
  // What the running match's rejoin player information says, replacing the
  // match file's (none: it sends none).
  std::optional<std::string> info;
  bool localShown, remoteShown;
  const char* opponentName;  // the opponent the entry reports
  const char* warning;       // the one warning of the entry ("" for none)
};
std::ostream& operator<<(std::ostream& out, const RejoinCase& c) { return out << c.what; }

class MatchEntryRejoinTest : public ::testing::TestWithParam<RejoinCase> {};

// A client started while its match runs rejoins it: the heroes are those the
// battle's rejoin player information names; a hero the client lacks, or no
// information at all, leaves that model out with one warning and the match
// is replayed all the same.
TEST_P(MatchEntryRejoinTest, TheRejoinCreatesTheHeroesTheBattleNames) {
  const RejoinCase& c = GetParam();
  EntryClient client("corvane-entry-rejoin");
  std::unique_ptr<battle_server::BattleServer> battle = RejoinServer(client, c.info);
  ASSERT_TRUE(OfferedRejoinIsTaken(client, *battle));

  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        if (!entry) entry = client.Entry();
        // The stadium clean-up ends the rejoin's staging.
        return entry && entry->_clientStateBehaviour && entry->_clientStateBehaviour->LocalPlayer() &&
               entry->_clientStateBehaviour->RemotePlayer() &&
               !entry->_waitingOnOpponentPlayerScreen->activeSelf() &&
               entry->_clientStateBehaviour->ProcessingNetMessages();
      },
      4000))
      << client.State();
  const engine::Ref<WayriderLoader> heroes = entry->_wayriderLoader;
  EXPECT_EQ(static_cast<bool>(heroes->LocalRoot), c.localShown);
  EXPECT_EQ(static_cast<bool>(heroes->RemoteRoot), c.remoteShown);
  const auto opponent = entry->GetOpponentInfo();
  ASSERT_TRUE(opponent);
  EXPECT_EQ(opponent->DisplayName, c.opponentName);
  EXPECT_EQ(entry->AccountInfo.PlayerId, "player-7");
  const std::string warned = "|Matchmaker|";
  int warnings = 0;
  for (const std::string& line : client.road.h.LogLines())
    if (line.find(warned) != std::string::npos && line.find("hero") != std::string::npos) ++warnings;
  if (*c.warning) {
    EXPECT_EQ(client.Logged(c.warning), 1) << client.State();
    EXPECT_EQ(warnings, 1) << client.State();
  } else {
    EXPECT_EQ(warnings, 0) << client.State();
  }
  EXPECT_TRUE(
      client.road.h.RunUntil([&] { return !entry || !entry->_clientStateBehaviour->Rejoining(); }, 3000))
      << "the rejoined match's replay ends\n"
      << battle->Failure();
}

// A hero whose arena model the client ships.
const std::string kStarter = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
INSTANTIATE_TEST_SUITE_P(
    Infos, MatchEntryRejoinTest,
    ::testing::Values(
        RejoinCase{"heroes the client has",
                   R"({"ID":"RejoinPlayerInfo","Timestamp":1700000000000,"DisplayName":"Brann","WRId":")" +
                       kStarter + R"(","RemoteWRId":")" + kStarter + R"("})",
                   true, true, "Brann", ""},
        RejoinCase{"an opponent hero the client lacks",
                   R"({"ID":"RejoinPlayerInfo","Timestamp":1700000000000,"DisplayName":"Brann","WRId":")" +
                       kStarter + R"(","RemoteWRId":"hero-stone"})",
                   true, false, "Brann", "remote hero 'hero-stone' is not one this client has"},
        RejoinCase{"no rejoin player information", std::nullopt, false, false, "",
                   "The rejoined match named no heroes within 10 s"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

// A rejoin whose player record cannot be read: the battle scene leaves with
// a toast for the hub (the login before it is not kept to go back to, and
// going back would quit the client) and never joins the battle server.
TEST(MatchEntryRejoinRecordTest, ARejoinWhosePlayerRecordFailsLeavesForTheHubWithoutJoiningTheBattle) {
  EntryClient client("corvane-entry-rejoin-record");
  std::unique_ptr<battle_server::BattleServer> battle = RejoinServer(client, std::nullopt);
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(client.road.h.RunUntil(
      [&] {
        const engine::Ref<CorvaneApp> app = client.road.h.App();
        return app && app->MatchmakingClient && app->MatchmakingClient->RejoinDialogueInstance();
      },
      4000));
  client.road.h.gateway->SetHandler(client.road.meta->Path("player"), [](const gateway::RecordedRequest&) {
    return gateway::ScriptedReply::Json(R"({"message":"down"})", 503);
  });
  ASSERT_TRUE(OfferedRejoinIsTaken(client, *battle));
  const auto battleLoaded = [] {
    return engine::SceneManager::GetSceneByName(ClientScenes::BattleScene).isLoaded();
  };
  ASSERT_TRUE(client.road.h.RunUntil(battleLoaded, 1000)) << client.State();
  ASSERT_TRUE(client.road.h.RunUntil([&] { return !battleLoaded(); }, 3000)) << client.State();
  EXPECT_EQ(client.Logged("The player record could not be read: the match is not rejoined"), 1)
      << client.State();
  client.road.h.Frames(50);
  EXPECT_EQ(battle->ConnectionCount(), 0) << "the battle link never started";
}

}  // namespace
}  // namespace Corvane::Test
