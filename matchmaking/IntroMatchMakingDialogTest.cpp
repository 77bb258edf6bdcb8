#include "matchmaking/IntroMatchMakingDialog.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "app/App_Base.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingTestSupport.h"
#include "tools/battle-server/BattleServer.h"

namespace Mirelle::Matchmaking::Test {

// The live application object the dialog waits for.
class DialogTestApp : public Tolvar::App_Base<DialogTestApp> {
 public:
  std::string GetOverrideScene(const std::string& sceneName) override { return sceneName; }
};

}  // namespace Mirelle::Matchmaking::Test

ENGINE_TYPE(Mirelle::Matchmaking::Test::DialogTestApp, Tolvar::App);

namespace Mirelle::Matchmaking {
namespace {

using Corvane::DisplayError;
using Corvane::IntroMatchMakingDialog;
using matchmaker::Answer;
using matchmaker::MatchmakerServer;

// The dialog over a client of the local matchmaker, with the player known
// as "player-1"; counts its cancellations.
class IntroMatchMakingDialogTest : public Test::MatchmakingTest {
 protected:
  void Open(std::vector<Answer> answers, std::string matchType = "Default") {
    Start(std::move(answers));
    // A live application object: the dialog waits for its start-up.
    engine::GameObject::Create("App")->AddComponent<Mirelle::Matchmaking::Test::DialogTestApp>();
    ASSERT_TRUE(RunUntil([] {
      auto app = Tolvar::App::Instance();
      return app && app->HasFinishedStartRoutines();
    }));
    client->LocalPlayerId = "player-1";
    dialog = engine::GameObject::Create("IntroMatchMakingDialog")->AddComponent<IntroMatchMakingDialog>();
    dialog->_matchmakingClient = client;
    dialog->SecondsBeforeLoadingArena = 0.1f;
    extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
    extras->Add("Scene", std::string("BattleScene"));
    extras->Add("DeckId", std::string("deck-1"));
    extras->Add("WayriderId", std::string("hero-1"));
    extras->Add("MatchType", std::move(matchType));
    dialog->Enter(extras, [this] { ++cancels; });
  }
  bool Ended() const { return cancels > 0 || static_cast<bool>(dialog->HandedOver()); }

  engine::Ref<IntroMatchMakingDialog> dialog;
  IntroMatchMakingDialog::Extras extras;
  int cancels = 0;
};

TEST_F(IntroMatchMakingDialogTest, AStartedMatchHandsTheExtrasWithTheMatchIdToTheBattleScene) {
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  Open(MatchmakerServer::MatchOn(battle.Url(), "player-1"));
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));

  EXPECT_EQ(cancels, 0) << "the hand-over is no cancellation";
  EXPECT_FALSE(dialog->LastError());
  EXPECT_TRUE(client->IsConnected()) << "the battle scene takes the link over";
  const auto& intent = dialog->HandedOver();
  EXPECT_EQ(intent.SceneName(), "BattleScene");
  std::vector<std::string> keys;
  for (const auto& [key, value] : intent.Extras()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Scene", "DeckId", "WayriderId", "MatchType", "MatchId",
                                            "reloadBundles", "ExtraTeamData", "ExtraEventData"}));
  EXPECT_EQ(std::any_cast<std::string>(*intent.Extras().Find("MatchId")), "match-1");
  const auto init = gw->RequestsTo("/match");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_NE(init[0].body.find(R"("gameMode":"Default","deckId":"deck-1")"), std::string::npos)
      << init[0].body;
  ExpectTokenNeverLogged();
}

// The searching view while the matchmaker searches, then the versus view:
// header, cancel hidden, the opponent's name, and the versus sting played to
// its end before the hand-over.
TEST_F(IntroMatchMakingDialogTest, TheSearchingViewTurnsIntoTheVersusViewAndItsStingPlaysBeforeTheHandOver) {
  const std::string package = ::testing::TempDir() + "versus-events.pck";
  std::ofstream(package) << R"({"events": {"versus_sting": 0.3}})";
  const bool ownAudio = !engine::AudioMiddleware::IsInitialized();
  if (ownAudio) {
    ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  }
  uint32_t packageId = 0;
  ASSERT_EQ(engine::AudioMiddleware::LoadFilePackage(package, packageId), engine::AudioResult::Success);
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  auto make = [](const char* name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    return object->AddComponent<engine::Text>();
  };
  engine::Ref<engine::TextGraphic> header = make("Header"), remoteName = make("RemoteName");
  engine::Ref<engine::GameObject> searching = engine::GameObject::Create("Searching");
  searching->SetActive(false);
  engine::Ref<engine::GameObject> cancel = engine::GameObject::Create("Cancel");
  std::string headerWhileSearching;
  // The views are set before the dialog starts, as the template has them.
  Start(MatchmakerServer::MatchOn(battle.Url(), "player-1"));
  engine::GameObject::Create("App")->AddComponent<Mirelle::Matchmaking::Test::DialogTestApp>();
  ASSERT_TRUE(RunUntil([] {
    auto app = Tolvar::App::Instance();
    return app && app->HasFinishedStartRoutines();
  }));
  client->LocalPlayerId = "player-1";
  dialog = engine::GameObject::Create("IntroMatchMakingDialog")->AddComponent<IntroMatchMakingDialog>();
  dialog->_matchmakingClient = client;
  dialog->SecondsBeforeLoadingArena = 0.1f;
  dialog->HeaderText = header;
  dialog->RemoteUserName = remoteName;
  dialog->Searching = searching;
  dialog->_cancelButton = cancel;
  dialog->_orloVersusAudio = "versus_sting";
  extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Add("Scene", std::string("BattleScene"));
  extras->Add("WayriderId", std::string("hero-1"));
  dialog->Enter(extras, [this] { ++cancels; });
  ASSERT_TRUE(RunUntil([&] { return searching->activeSelf(); }));
  headerWhileSearching = header->text();

  ASSERT_TRUE(RunUntil([&] { return !cancel->activeSelf(); })) << "matched: no cancel any more";
  EXPECT_EQ(header->text(), "match_found");
  EXPECT_FALSE(remoteName->text().empty()) << "the opponent's display name";
  EXPECT_FALSE(static_cast<bool>(dialog->HandedOver())) << "the sting is still playing";
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(headerWhileSearching, "matchmaking_dialog");
  EXPECT_EQ(dialog->VersusAudioPosted(), std::vector<std::string>{"versus_sting"})
      << "the heroes' lines have no events here and are skipped";
  EXPECT_TRUE(dialog->VersusAudioDone()) << "the hand-over waits for the versus sequence";
  EXPECT_EQ(cancels, 0);
  engine::AudioMiddleware::UnloadFilePackage(packageId);
  if (ownAudio) engine::AudioMiddleware::Term();
}

struct StopCase {
  const char* what;
  std::vector<Answer> answers;
  DisplayError kind;
};
std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.what; }

class SearchStops : public IntroMatchMakingDialogTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SearchStops, EndInTheirErrorKindWithTheLinkClosed) {
  Open(GetParam().answers);
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), GetParam().kind);
  EXPECT_FALSE(dialog->HandedOver());
  EXPECT_FALSE(client->IsConnected());
  ExpectTokenNeverLogged();
}

const StopCase kStops[] = {
    {"closed before any answer", {Answer::Cut(std::chrono::milliseconds(20))}, DisplayError::ConnectionLost},
    {"garbage instead of a message", {Answer::Send("{not json")}, DisplayError::ConnectionLost},
    {"closed after pending",
     {Answer::Send(MatchmakerServer::PendingFrame("player-1")), Answer::Cut(std::chrono::milliseconds(20))},
     DisplayError::TimeOut},
    {"the battle server failed",
     {Answer::Send(MatchmakerServer::PendingFrame("player-1")),
      Answer::Send(MatchmakerServer::DediFailedFrame())},
     DisplayError::DediConnectionFailure},
    {"a match for another player id",
     {Answer::Send(MatchmakerServer::PendingFrame("player-1")),
      Answer::Send(MatchmakerServer::MatchMadeFrame("match-9", "Arena_Forest",
                                                    {{"player-2", "Someone"}, {"bot-1", "Bot"}})),
      Answer::Send(MatchmakerServer::StartedFrame("match-9", "ws://127.0.0.1:1", "Arena_Forest",
                                                  {"player-2", "bot-1"}))},
     DisplayError::ConnectionLost},
    {"a match naming only the local player",
     {Answer::Send(MatchmakerServer::MatchMadeFrame("match-1", "Arena_Forest", {{"player-1", "Player"}})),
      Answer::Send(
          MatchmakerServer::StartedFrame("match-1", "ws://127.0.0.1:1", "Arena_Forest", {"player-1"}))},
     DisplayError::ConnectionLost},
};
INSTANTIATE_TEST_SUITE_P(Matchmaker, SearchStops, ::testing::ValuesIn(kStops));

// A matchmaker that accepts the search and never answers: the dialog has no
// time limit of its own, so it keeps searching with the link up until the
// player cancels, which closes the link and leaves nothing running.
TEST_F(IntroMatchMakingDialogTest, AMatchmakerThatNeverAnswersKeepsSearchingUntilCancelled) {
  Open({});
  ASSERT_TRUE(RunUntil([&] { return !matchmakerServer->FramesOfType(1000).empty(); }));
  for (int i = 0; i < 600; ++i) Frame();  // twelve seconds of game time
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(dialog->LastError());
  EXPECT_TRUE(client->IsConnected());
  dialog->Cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(matchmakerServer->WaitFor([](const MatchmakerServer& m) { return m.OpenConnections() == 0; }))
      << "the link is closed on the matchmaker's side too";
  EXPECT_FALSE(dialog->HandedOver());
}

TEST_F(IntroMatchMakingDialogTest, CancelStopsTheSearchUntilTheMatchIsMade) {
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return client->GetPendingMessage() != nullptr; }));
  dialog->Cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(dialog->LastError()) << "a cancel shows no error";
  EXPECT_FALSE(client->IsConnected());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(cancels, 1) << "the handlers are dropped with the stop";
}

TEST_F(IntroMatchMakingDialogTest, CancelAndPauseAreRefusedOnceMatched) {
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1")),
        Answer::Send(MatchmakerServer::MatchMadeFrame("match-1", "Arena_Forest",
                                                      {{"player-1", "Player"}, {"bot-1", "Bot"}}))});
  ASSERT_TRUE(RunUntil([&] { return client->GetMatchedMessage() != nullptr; }));
  dialog->Cancel();
  dialog->OnApplicationPause(true);
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(client->IsConnected());
}

TEST_F(IntroMatchMakingDialogTest, APauseWhileSearchingCancels) {
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return client->GetPendingMessage() != nullptr; }));
  dialog->OnApplicationPause(true);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(client->IsConnected());
}

TEST_F(IntroMatchMakingDialogTest, ARefusedInitMatchShowsTheGenericErrorAndOpensNoLink) {
  gw->Script("/match", gateway::ScriptedReply::Json(R"({"error":"down"})", 500));
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), DisplayError::Generic);
  EXPECT_TRUE(matchmakerServer->Handshakes().empty());
}

// The deck passed the screen's check but the server refuses it at play (it
// became invalid meanwhile): the dialog shows the invalid-deck kind, and no
// matchmaker link is opened.
TEST_F(IntroMatchMakingDialogTest, ADeckRefusedAtPlayEndsInTheInvalidDeckKindWithNoSearch) {
  gw->Script("/match",
             gateway::ScriptedReply::Json(R"({"payload":"","invalidDeck":{"message":"deckTooSmall"}})"));
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), DisplayError::InvalidDeck);
  EXPECT_FALSE(dialog->HandedOver());
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(matchmakerServer->Handshakes().empty()) << "no search was started";
  ExpectTokenNeverLogged();
}

}  // namespace
}  // namespace Mirelle::Matchmaking
