/*
 * Runs the matchmaking dialog end to end against a scripted local matchmaker, a test gateway and a
 * live application object, and checks how each search ends. A test scripts the answers the
 * matchmaker will send, opens the dialog through the shared fixture, then pumps frames until a
 * state it waits for is reached. An ending is either a call of the cancel callback or a hand-over
 * of extras to the battle scene, and the checks then look at the error kind, the link, the
 * requests the gateway received and the dialog's views. Gateway replies, the dialog stack and the
 * duel id have to be set before the dialog is opened, because opening it starts the flow that
 * reads them.
 */
#include "matchmaking/IntroMatchMakingDialog.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "app/AssetLoader.h"
#include "app/DynamicRefTarget.h"
#include "app/StageTestSupport.h"
#include "app/WayriderContainer.h"
#include "client/CorvaneApp.h"
#include "client/ViewModelServices.h"
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/TempFolderTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/AssetBundle.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingTestSupport.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/DialogInputModule.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"

namespace Mirelle::Matchmaking {
namespace {

using Corvane::DisplayError;
using Corvane::IntroMatchMakingDialog;
using matchmaker::Answer;
using matchmaker::MatchmakerServer;

// The dialog over a client of the local matchmaker, under a game
// application whose gateway knows the player as "player-1" ("Ana"); counts
// its cancellations. `views` sets the dialog's scene parts before it enters.
class IntroMatchMakingDialogTest : public Test::MatchmakingTest {
 protected:
  // Builds things in the order they depend on each other: matchmaker and client, application,
  // dialog, scene parts, extras, and Enter last, which sets the dialog going. Frames are pumped
  // while the application starts but not after Enter, so a test can still look at the state before
  // the first step of the search.
  void Open(std::vector<Answer> answers, std::string matchType = "Default",
            const std::function<void(IntroMatchMakingDialog&)>& views = {}) {
    Start(std::move(answers));
    // A live application object: the dialog waits for its start-up.
    StartApp();
    // The stack is null unless UseDialogStack ran earlier in the test. Without it the dialog is a
    // bare component on a new object, so a test has to supply any scene part it wants to look at.
    if (stack) {
      // The shipped dialog, shown as the play panel shows it.
      shownFrom = Startup("IntroMatchMakingDialog");
      dialog = stack->ShowDialog(*shownFrom->GetComponent<IntroMatchMakingDialog>(), true);
      ASSERT_TRUE(dialog);
    } else {
      dialog = engine::GameObject::Create("IntroMatchMakingDialog")->AddComponent<IntroMatchMakingDialog>();
    }
    if (views) views(*dialog);
    dialog->_matchmakingClient = client;
    dialog->SecondsBeforeLoadingArena = 0.1f;
    extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
    extras->Add("Scene", std::string("BattleScene"));
    extras->Add("DeckId", std::string("deck-1"));
    extras->Add("WayriderId", std::string(kHero));
    extras->Add("MatchType", std::move(matchType));
    // An empty id is left out rather than added as an empty string, because the hand-over test
    // compares the full list of keys and an extra "DuelId" would fail it.
    if (!duelId.empty()) extras->Add("DuelId", duelId);
    // Counting the calls, instead of setting a flag, lets a test tell one cancellation from two.
    // The callback captures the fixture, which has to outlive the dialog's use of it.
    dialog->Enter(extras, [this] { ++cancels; });
  }
  // The live game application the dialog waits for, calling the fixture's
  // gateway, with the view models the dialog reads findable by type.
  void StartApp() {
    // The root stays inactive while its components are added and wired, so the application does
    // not start before it has its preferences and web manager. Activating it further down is what
    // lets the start-up begin.
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("App");
    root->SetActive(false);
    engine::Ref<Tolvar::Preferences> prefs = root->AddComponent<Tolvar::Preferences>();
    auto appPrefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
    appPrefs->SetName("AppPreferences");
    prefs->Prefs = {appPrefs};
    engine::Ref<Corvane::CorvaneApp> app = root->AddComponent<Corvane::CorvaneApp>();
    app->Preferences = prefs;
    app->UseWebManager(manager);
    // Each view model sits on the root together with a DynamicRefTarget whose Ref points at it. A
    // view model added without this wrapper would not be registered that way.
    auto findable = [&root](const engine::Ref<engine::Component>& model) {
      root->AddComponent<Corvane::DynamicRefTarget>()->Ref = model;
    };
    findable(root->AddComponent<Corvane::InventoryViewModel>());
    findable(root->AddComponent<Corvane::LeagueViewModel>());
    findable(root->AddComponent<Corvane::DeckViewModel>());
    findable(root->AddComponent<::RunBasedEvents::RunBasedEventsViewModel>());
    root->SetActive(true);
    // Started, and past the scene change to its main scene (which takes
    // along the objects made before it).
    ASSERT_TRUE(RunUntil([] {
      // The instance is tested first because it may not exist yet in the early frames. Both flags
      // have to hold: finished start routines alone would let the test go on while the loading
      // screen is still up.
      auto live = Corvane::CorvaneApp::Instance();
      return live && live->HasFinishedStartRoutines() && live->LoadingScreenFinished;
    }));
    // The view models call the running application's services, as the
    // scene builders give them.
    Corvane::GiveServicesBelow(*root);
    // The starter hero's bundle, for both heroes' pictures.
    if (stack) app->DialogStack = stack;
    // The loader and the hero container are added after start-up has finished, on the root that is
    // by now active, and the loader has to be in place before the bundle is handed to it below.
    app->AssetLoader = root->AddComponent<Corvane::AssetLoader>();
    app->WayriderContainer = root->AddComponent<Corvane::WayriderContainer>();
    namespace fs = std::filesystem;
    // A folder of its own per call keeps the packed files of one test apart from those of another.
    // The path is kept in a member so that TearDown can delete it.
    _content = Corvane::Test::MakeUniqueTempFolder("corvane-matchmaking-hero");
    // The packer is given the parent folder "in", so the bundle's files go one level down, in a
    // folder with the bundle's name. The packed bundle is then loaded from the same name under
    // "packed".
    fs::create_directories(_content / "in" / kHeroBundle);
    fs::copy(source_tree::Path("content/downloadable") / kHeroBundle, _content / "in" / kHeroBundle,
             fs::copy_options::recursive);
    packer::Pack(_content / "in", _content / "packed");
    auto open = engine::AssetBundle::LoadFromFileAsync((_content / "packed" / kHeroBundle).string());
    // The load is asynchronous, so frames are pumped until it reports that it is done. Being done
    // does not mean it succeeded; the next check covers that and prints the load's own error text.
    ASSERT_TRUE(RunUntil([&] { return open->isDone(); }));
    ASSERT_TRUE(app->AssetLoader->CompleteAssetBundleLoadRequest(kHeroBundle, *open)) << open->error();
  }
  // The base fixture is torn down before the bundle's files are deleted. A test that stopped
  // before the folder was made leaves the path empty, and the error_code overload keeps a failed
  // delete from throwing out of the teardown.
  void TearDown() override {
    MatchmakingTest::TearDown();
    std::error_code ignored;
    if (!_content.empty()) std::filesystem::remove_all(_content, ignored);
  }
  static constexpr const char* kHero = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  // This is "wr" followed by the id in kHero, so the two constants have to change together.
  static constexpr const char* kHeroBundle = "wr3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  std::filesystem::path _content;
  // True for either way a run can end, so a wait on it also stops when the dialog takes the ending
  // the test did not expect, and the checks that follow show which one it was. The count is read
  // first, so the dialog is not touched once a cancellation has been counted.
  bool Ended() const { return cancels > 0 || static_cast<bool>(dialog->HandedOver()); }

  // Looks a template up by name in the "startup" content group. What comes back is the template
  // itself: the stack is instantiated from it, and the dialog is shown from it through ShowDialog.
  static engine::Ref<engine::GameObject> Startup(const std::string& name) {
    return ::Corvane::Test::Stage::ContentTemplate("startup", name);
  }
  // The content's dialog stack, which Open then shows the shipped dialog
  // on, and the game's dialog input module (the back key) over it.
  void UseDialogStack() {
    // Has to run before Open, since both Open and StartApp branch on whether the stack is set: one
    // shows the dialog on it, the other gives it to the application.
    engine::Ref<engine::GameObject> rootTemplate = Startup("DialogRoot");
    stack = engine::Instantiate(*Startup("DialogStack"))->GetComponent<Tolvar::DialogStack>();
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<Corvane::EventSystems::DialogInputModule>();
  }
  void PressBack() {
    // The key press is only queued work for the input module, so a few frames are run to let it
    // reach the dialog before the caller checks the result.
    engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    for (int i = 0; i < 3; ++i) Frame();
  }

  // Closing the shown dialog may leave this reference empty, which is why the back key test checks
  // it before asking whether the dialog is open.
  engine::Ref<IntroMatchMakingDialog> dialog;
  IntroMatchMakingDialog::Extras extras;
  int cancels = 0;
  engine::Ref<Tolvar::DialogStack> stack;
  // The template the dialog was shown from, held here for the whole test; it stays null when the
  // dialog is built without a stack.
  engine::Ref<engine::GameObject> shownFrom;
  std::string duelId;  // entered as the extras' "DuelId" when set
};

// Follows the full successful path with a real battle server: search, match, start, hand-over. The
// extras the dialog was entered with have to come out again with the match's own entries added
// behind them.
TEST_F(IntroMatchMakingDialogTest, AStartedMatchHandsTheExtrasWithTheMatchIdToTheBattleScene) {
  battle_server::BattleServerOptions battleOptions;
  // Declared before Open so that its address can go into the scripted start message, and kept in
  // the test body so that it is still running when the hand-over happens.
  battle_server::BattleServer battle(battleOptions);
  Open(MatchmakerServer::MatchOn(battle.Url(), "player-1"));
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));

  EXPECT_EQ(cancels, 0) << "the hand-over is no cancellation";
  EXPECT_FALSE(dialog->LastError());
  EXPECT_TRUE(client->IsConnected()) << "the battle scene takes the link over";
  const auto& intent = dialog->HandedOver();
  EXPECT_EQ(intent.SceneName(), "BattleScene");
  std::vector<std::string> keys;
  // The keys are compared as an ordered list, so this checks both that nothing is missing or added
  // and that the four entered extras keep their places ahead of the ones the dialog adds.
  for (const auto& [key, value] : intent.Extras()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Scene", "DeckId", "WayriderId", "MatchType", "MatchId",
                                            "reloadBundles", "ExtraTeamData", "ExtraEventData"}));
  EXPECT_EQ(std::any_cast<std::string>(*intent.Extras().Find("MatchId")), "match-1");
  const auto init = gw->RequestsTo("/match");
  // The count is asserted fatally because the next line reads the first element, which would not
  // exist if no request had been made.
  ASSERT_EQ(init.size(), 1u);
  // A plain text search, so it also pins the order of the two fields and the absence of spaces
  // between them. A change in how the request is serialized fails here even if the values stay the
  // same.
  EXPECT_NE(init[0].body.find(R"("gameMode":"Default","deckId":"deck-1")"), std::string::npos)
      << init[0].body;
  ExpectTokenNeverLogged();
}

// The searching view while the matchmaker searches, then the versus view:
// header, cancel hidden, the opponent's name, and the versus sting played to
// its end before the hand-over.
TEST_F(IntroMatchMakingDialogTest, TheSearchingViewTurnsIntoTheVersusViewAndItsStingPlaysBeforeTheHandOver) {
  const std::string package = ::testing::TempDir() + "versus-events.pck";
  // The stream is a temporary that closes at the end of this statement, so the package is fully
  // written before the audio middleware loads it.
  std::ofstream(package) << R"({"events": {"versus_sting": 0.3}})";
  // The middleware is global to the process and may already be running. The test starts it only if
  // it was down, and later shuts it down only in that case, so it leaves the global state as it
  // found it.
  const bool ownAudio = !engine::AudioMiddleware::IsInitialized();
  if (ownAudio) {
    ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  }
  uint32_t packageId = 0;
  ASSERT_EQ(engine::AudioMiddleware::LoadFilePackage(package, packageId), engine::AudioResult::Success);
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  std::string headerWhileSearching;
  // The views are set before the dialog starts, as the template has them.
  Start(MatchmakerServer::MatchOn(battle.Url(), Mirelle::Matchmaking::Test::kPlayerId));
  StartApp();
  auto make = [](const char* name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    return object->AddComponent<engine::Text>();
  };
  engine::Ref<engine::TextGraphic> header = make("Header"), remoteName = make("RemoteName");
  engine::Ref<engine::GameObject> searching = engine::GameObject::Create("Searching");
  // Starts hidden, so that seeing it active later proves the dialog turned it on.
  searching->SetActive(false);
  engine::Ref<engine::GameObject> cancel = engine::GameObject::Create("Cancel");
  dialog = engine::GameObject::Create("IntroMatchMakingDialog")->AddComponent<IntroMatchMakingDialog>();
  dialog->_matchmakingClient = client;
  dialog->SecondsBeforeLoadingArena = 0.1f;
  dialog->HeaderText = header;
  dialog->RemoteUserName = remoteName;
  dialog->Searching = searching;
  dialog->_cancelButton = cancel;
  dialog->_orloVersusAudio = "versus_sting";
  // The deck id and match type are left out here; the views and the sting are what this test
  // checks.
  extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Add("Scene", std::string("BattleScene"));
  extras->Add("WayriderId", std::string(kHero));
  dialog->Enter(extras, [this] { ++cancels; });
  ASSERT_TRUE(RunUntil([&] { return searching->activeSelf(); }));
  // Copied now because the versus view overwrites the header. The value is compared near the end,
  // when the label itself no longer shows it.
  headerWhileSearching = header->text();

  ASSERT_TRUE(RunUntil([&] { return !cancel->activeSelf(); })) << "matched: no cancel any more";
  EXPECT_EQ(header->text(), "match_found");
  EXPECT_FALSE(remoteName->text().empty()) << "the opponent's display name";
  // Has to be checked straight after the cancel control disappears, with no frames pumped in
  // between, since further frames let the sting finish and the hand-over follow.
  EXPECT_FALSE(static_cast<bool>(dialog->HandedOver())) << "the sting is still playing";
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(headerWhileSearching, "matchmaking_dialog");
  EXPECT_EQ(dialog->VersusAudioPosted(), std::vector<std::string>{"versus_sting"})
      << "the heroes' lines have no events here and are skipped";
  EXPECT_TRUE(dialog->VersusAudioDone()) << "the hand-over waits for the versus sequence";
  EXPECT_EQ(cancels, 0);
  // The package is unloaded while the middleware is still up, before the possible shutdown.
  engine::AudioMiddleware::UnloadFilePackage(packageId);
  if (ownAudio) engine::AudioMiddleware::Term();
}

// Before it asks for a match the dialog reads the local player: the record's
// id becomes the client's local player id (the matcher's table names players
// by it), the styled name goes into the name block of a player without a
// team, and the hand-over's team data has no local team.
TEST_F(IntroMatchMakingDialogTest, TheLocalPlayerIsReadBeforeTheMatchIsAskedForAndShownWithoutATeam) {
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  auto object = [](const char* name) { return engine::GameObject::Create(name); };
  engine::Ref<engine::TextGraphic> name, teamName;
  engine::Ref<engine::GameObject> nameBlock, teamBlock;
  // The order of two events can't be read from the final state, so this flag is set during the
  // wait. Once true it stays true, even if the id is filled in a moment later.
  bool askedBeforeRead = false;
  Open(MatchmakerServer::MatchOn(battle.Url(), Mirelle::Matchmaking::Test::kPlayerId), "Default",
       [&](IntroMatchMakingDialog& d) {
         // The chained assignment gives the same label to the dialog and to the test's local
         // variable, so the test can read it after the run.
         d.LocalUserName = name = object("Name")->AddComponent<engine::Text>();
         d.LocalTeamUserName = teamName = object("TeamName")->AddComponent<engine::Text>();
         d.LocalUserNameContainer = nameBlock = object("NameBlock");
         d.LocalTeamContainer = teamBlock = object("TeamBlock");
       });
  // A baseline: the id is still empty once the dialog has been entered, so the value checked after
  // the run must have been filled in while it ran.
  EXPECT_TRUE(client->LocalPlayerId.empty());
  ASSERT_TRUE(RunUntil([&] {
    if (gw->CountTo("/match") > 0 && client->LocalPlayerId.empty()) askedBeforeRead = true;
    return Ended();
  }));
  EXPECT_FALSE(askedBeforeRead) << "the match request waits for the player record";
  EXPECT_EQ(client->LocalPlayerId, Mirelle::Matchmaking::Test::kPlayerId);
  EXPECT_EQ(name->text(), "Ana");
  EXPECT_EQ(teamName->text(), "");
  EXPECT_TRUE(nameBlock->activeSelf());
  EXPECT_FALSE(teamBlock->activeSelf());
  ASSERT_TRUE(dialog->HandedOver());
  auto [found, teams] = dialog->HandedOver().TryGetExtra<Corvane::ExtraTeamData>("ExtraTeamData");
  EXPECT_TRUE(found);
  EXPECT_EQ(teams.LocalPlayerTeamName, "");
}

// An opponent with a team shows in the team block (styled name and team
// name), and its team goes into the hand-over's team data.
TEST_F(IntroMatchMakingDialogTest, AnOpponentWithATeamShowsInTheTeamBlockAndItsTeamIsHandedOver) {
  // The message is written out by hand because it carries team fields for "bot-1" and none for
  // "player-1". That difference lets one message check both the opponent's team and the missing
  // local one.
  const std::string matched = R"({"type":1002,"matchId":"match-1","arenaId":"Arena_Forest","playerInfo":{)"
                              R"("player-1":{"playerId":"player-1","displayName":"Ana","wayriderId":""},)"
                              R"("bot-1":{"playerId":"bot-1","displayName":"Bot","wayriderId":"",)"
                              R"("teamDisplayName":"Wolves","teamBadgeId":"badge-7"}}})";
  auto object = [](const char* name) { return engine::GameObject::Create(name); };
  engine::Ref<engine::TextGraphic> name, teamUser, teamName;
  engine::Ref<engine::GameObject> nameBlock, teamBlock;
  // No battle server runs in this test. The hand-over is still expected, so it must not depend on
  // an answer from the address in the start message.
  Open({Answer::Send(MatchmakerServer::PendingFrame(Mirelle::Matchmaking::Test::kPlayerId)),
        Answer::Send(matched),
        Answer::Send(MatchmakerServer::StartedFrame("match-1", "ws://127.0.0.1:1", "Arena_Forest",
                                                    {Mirelle::Matchmaking::Test::kPlayerId, "bot-1"}))},
       "Default", [&](IntroMatchMakingDialog& d) {
         d.RemoteUserName = name = object("Name")->AddComponent<engine::Text>();
         d.RemoteTeamUserName = teamUser = object("TeamUser")->AddComponent<engine::Text>();
         d.RemoteTeamName = teamName = object("Team")->AddComponent<engine::Text>();
         d.RemoteUserNameContainer = nameBlock = object("NameBlock");
         d.RemoteTeamContainer = teamBlock = object("TeamBlock");
       });
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  // On failure this prints the dialog's error, because a run that ended in a cancellation also
  // satisfies the wait above.
  ASSERT_TRUE(dialog->HandedOver()) << ::testing::PrintToString(dialog->LastError());
  EXPECT_EQ(teamUser->text(), "Bot");
  EXPECT_EQ(teamName->text(), "Wolves");
  // The plain name label stays empty as its block is hidden, so the opponent's name appears in one
  // place and not in both.
  EXPECT_EQ(name->text(), "");
  EXPECT_TRUE(teamBlock->activeSelf());
  EXPECT_FALSE(nameBlock->activeSelf());
  auto [found, teams] = dialog->HandedOver().TryGetExtra<Corvane::ExtraTeamData>("ExtraTeamData");
  EXPECT_TRUE(found);
  EXPECT_EQ(teams.RemotePlayerTeamName, "Wolves");
  EXPECT_EQ(teams.RemotePlayerTeamBadgeId, "badge-7");
  EXPECT_EQ(teams.LocalPlayerTeamName, "");
}

// A player record that cannot be read ends the dialog in the connection-lost
// kind before any match is asked for.
TEST_F(IntroMatchMakingDialogTest, APlayerRecordThatCannotBeReadEndsInConnectionLostWithNoMatchAsked) {
  // Scripted before Open, because the dialog starts reading the record as soon as it is entered.
  gw->Script("/api/player", gateway::ScriptedReply::Json(R"({"error":"down"})", 500));
  Open({Answer::Send(MatchmakerServer::PendingFrame(Mirelle::Matchmaking::Test::kPlayerId))});
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), DisplayError::ConnectionLost);
  // The gateway request and the matchmaker link are separate steps, so each is checked on its own
  // side. The pending answer scripted above is therefore never sent.
  EXPECT_EQ(gw->CountTo("/match"), 0u) << "no init-match call";
  EXPECT_TRUE(matchmakerServer->Handshakes().empty()) << "no search was started";
}

// A cancel while the player record is still being read stops that read with
// the dialog: its later failure shows no error over the cancel.
TEST_F(IntroMatchMakingDialogTest, ACancelDuringThePlayerRecordReadStopsTheRead) {
  auto slowFailure = gateway::ScriptedReply::Json(R"({"error":"down"})", 500);
  slowFailure.delay = std::chrono::milliseconds(300);
  gw->Script("/api/player", slowFailure);
  Open({Answer::Send(MatchmakerServer::PendingFrame(Mirelle::Matchmaking::Test::kPlayerId))});
  // Waits until the gateway has received the request, so that the cancel lands while the delayed
  // reply is outstanding and not before the read began.
  ASSERT_TRUE(RunUntil([&] { return gw->CountTo("/api/player") > 0; }));
  dialog->Cancel();
  EXPECT_EQ(cancels, 1);
  // Measured on the real clock because the reply's delay is real time as well. The failure is due
  // after 300 ms and the test keeps pumping for 800 ms, which leaves about half a second for a
  // late error to show up.
  const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  RunUntil([&] { return std::chrono::steady_clock::now() > past; });
  EXPECT_FALSE(dialog->LastError()) << "the failed read after the cancel shows nothing";
  EXPECT_EQ(gw->CountTo("/match"), 0u);
}

// One way a search can break off: the matchmaker's answers in the order they are sent, and the
// error kind the dialog should end with.
struct StopCase {
  const char* what;
  std::vector<Answer> answers;
  DisplayError kind;
};
// Lets the test framework print a failing case by its description instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.what; }

class SearchStops : public IntroMatchMakingDialogTest, public ::testing::WithParamInterface<StopCase> {};

// Whatever the error kind, the outcome has the same shape: one cancel callback, no hand-over and a
// closed link. A new way of failing can be covered by adding a row to the table.
TEST_P(SearchStops, EndInTheirErrorKindWithTheLinkClosed) {
  Open(GetParam().answers);
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), GetParam().kind);
  EXPECT_FALSE(dialog->HandedOver());
  EXPECT_FALSE(client->IsConnected());
  ExpectTokenNeverLogged();
}

// The kind depends on how far the search had got as well as on what went wrong. The same cut after
// 20 ms is a lost connection before any answer but a time-out once the pending message has
// arrived. In the two match cases the message itself is well formed, but its players don't fit:
// "match-9" lacks the local "player-1", and the last row has no opponent.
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
  // Waits for the search request to reach the matchmaker; otherwise the frames below could run
  // before there was a search to keep alive.
  ASSERT_TRUE(RunUntil([&] { return !matchmakerServer->FramesOfType(1000).empty(); }));
  for (int i = 0; i < 600; ++i) Frame();  // twelve seconds of game time
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(dialog->LastError());
  EXPECT_TRUE(client->IsConnected());
  dialog->Cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(client->IsConnected());
  // The client's side is closed as soon as Cancel returns, but the server notices it on its own
  // time, so this is a wait and not a direct check.
  EXPECT_TRUE(matchmakerServer->WaitFor([](const MatchmakerServer& m) { return m.OpenConnections() == 0; }))
      << "the link is closed on the matchmaker's side too";
  EXPECT_FALSE(dialog->HandedOver());
}

TEST_F(IntroMatchMakingDialogTest, CancelStopsTheSearchUntilTheMatchIsMade) {
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  // Waiting for the pending message puts the cancel in the middle of a running search, after the
  // matchmaker has answered.
  ASSERT_TRUE(RunUntil([&] { return client->GetPendingMessage() != nullptr; }));
  dialog->Cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(dialog->LastError()) << "a cancel shows no error";
  EXPECT_FALSE(client->IsConnected());
  // Gives a late event from the closed link the chance to arrive. If the dialog still listened, it
  // could report a second ending and the count would become 2.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(cancels, 1) << "the handlers are dropped with the stop";
}

// Once an opponent is found, neither the player nor a pause may drop the match. No start message
// is scripted, so the dialog stays in the matched state while both are tried.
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

// The counterpart of the matched case: with just the pending message received, a pause ends the
// search exactly as a cancel would.
TEST_F(IntroMatchMakingDialogTest, APauseWhileSearchingCancels) {
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return client->GetPendingMessage() != nullptr; }));
  dialog->OnApplicationPause(true);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(client->IsConnected());
}

// The back key on the shown dialog does what its cancel control does: while
// searching it stops the search and closes the dialog; in a duel (no cancel
// control) and once matched it does nothing, and the search goes on.
struct BackKeyCase {
  // Used as the suffix of the generated test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  bool duel;
  bool matched;
  // Stands for two expectations: whether the cancel control is visible before the key is pressed,
  // and whether pressing it closes the dialog.
  bool cancels;
};
class IntroMatchMakingBackKeyTest : public IntroMatchMakingDialogTest,
                                    public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(IntroMatchMakingBackKeyTest, TheBackKeyCancelsLikeTheCancelControlWhileItIsOffered) {
  const BackKeyCase& c = GetParam();
  // The stack and the duel id are set ahead of Open, which reads both.
  UseDialogStack();
  if (c.duel) duelId = "duel-1";
  std::vector<Answer> answers{Answer::Send(MatchmakerServer::PendingFrame("player-1"))};
  if (c.matched)
    answers.push_back(Answer::Send(MatchmakerServer::MatchMadeFrame(
        "match-1", "Arena_Forest", {{"player-1", "Player"}, {"bot-1", "Bot"}})));
  // No hand-over while the test presses.
  Open(std::move(answers), "Default", [](IntroMatchMakingDialog& d) { d.SecondsBeforeLoadingArena = 1e6f; });
  // In the matched case the client can hold the message before the dialog has changed its view, so
  // the wait also asks for the cancel control to be hidden. Pressing earlier could still cancel
  // the search.
  ASSERT_TRUE(RunUntil([&] {
    return c.matched ? client->GetMatchedMessage() && !dialog->_cancelButton->activeSelf()
                     : client->GetPendingMessage() != nullptr;
  }));
  ASSERT_EQ(stack->TopDialog().get(), dialog.get());
  EXPECT_EQ(dialog->_cancelButton->activeSelf(), c.cancels) << "the cancel control is offered";
  // Pressed twice on purpose: in the case that cancels, the second press must not count a second
  // cancellation, and in the others the refusal has to hold again.
  PressBack();
  PressBack();
  EXPECT_EQ(cancels, c.cancels ? 1 : 0);
  // For "SearchingADuel" the expected flag is false, so after both presses the dialog is open, the
  // stack holds 1 and the link is up. For "Searching" it is true, which gives a closed dialog, an
  // empty stack and no link.
  EXPECT_EQ(dialog && dialog->IsOpen(), !c.cancels);
  EXPECT_EQ(stack->Count(), c.cancels ? 0 : 1);
  EXPECT_EQ(client->IsConnected(), !c.cancels) << "the link goes with the search, only with it";
  EXPECT_EQ(matchmakerServer->FramesOfType(1000).size(), 1u) << "one search asked for";
  if (!c.cancels) {
    EXPECT_FALSE(dialog->LastError());
    // The forced stop gets past the refusal that held for the back key, and it also closes the
    // dialog left open by these cases.
    dialog->StopMatching(true);
    EXPECT_EQ(stack->Count(), 0) << "a forced stop still closes it";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, IntroMatchMakingBackKeyTest,
                         ::testing::Values(BackKeyCase{"Searching", false, false, true},
                                           BackKeyCase{"SearchingADuel", true, false, false},
                                           BackKeyCase{"Matched", false, true, false}),
                         [](const ::testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

// The same 500 reply gives a different kind depending on the call it hits: a failed match request
// is shown as generic, a failed player record as a lost connection.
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
  // Unlike the other scripted refusals this one passes no error status, so the dialog has to
  // recognise it from the "invalidDeck" entry in the body.
  gw->Script("/match",
             gateway::ScriptedReply::Json(R"({"payload":"","invalidDeck":{"message":"deckTooSmall"}})"));
  Open({Answer::Send(MatchmakerServer::PendingFrame("player-1"))});
  ASSERT_TRUE(RunUntil([&] { return Ended(); }));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(dialog->LastError(), DisplayError::InvalidDeck);
  // Neither a hand-over nor a link may follow, even though a pending answer was scripted and
  // ready.
  EXPECT_FALSE(dialog->HandedOver());
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(matchmakerServer->Handshakes().empty()) << "no search was started";
  ExpectTokenNeverLogged();
}

}  // namespace
}  // namespace Mirelle::Matchmaking
