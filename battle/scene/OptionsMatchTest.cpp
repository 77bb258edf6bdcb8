#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "battle/board/ClientBoard.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattleHudViews.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattlesceneOptionsModal.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/QuitGameButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPlayer.h"
#include "client/ClientBattleViews.h"
#include "common/AppPreferences.h"
#include "common/LocalizationSource.h"
#include "common/TextTableTestSupport.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RegularFile.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Guid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "telemetry/CrashReportManager.h"
#include "tutorial/GameplayNue.h"
#include "ui/DialogInputModule.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"

namespace Corvane {
namespace {

using OptionsMatchTest = ::Corvane::Test::ScriptedMatchTest;

TEST_F(OptionsMatchTest, ConcedingFromTheOptionsDialogMidMatchSendsOneQuitAndEndsAtTheGameOver) {
  Start(::Corvane::Test::SourcePath("battle/link/testdata/concede.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43; }));

  auto dialog = engine::GameObject::Create("Options")->AddComponent<BattlesceneOptionsModal>();
  dialog->State = &hub;
  dialog->CanQuitMatch = [] { return true; };
  int closed = 0;
  dialog->DialogClosed.Add([&closed] { ++closed; });
  dialog->PerformAction(true);
  dialog->PerformAction(true);
  ASSERT_TRUE(client->RunToGameOver());

  EXPECT_TRUE(hub.HasConceded());
  EXPECT_EQ(hub.MainPhase(), SharedConstants::MainStatePhase::GameOver);
  int quits = 0;
  for (const auto& r : server_->Requests()) quits += r.id == "QuitMatch" ? 1 : 0;
  EXPECT_EQ(quits, 1) << "the second press was ignored";
  EXPECT_EQ(closed, 1) << "the dialog closed once the quit had gone";
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

// Every root object of every scene (the persistent one too), as "scene/name".
std::vector<std::string> WorldObjects() {
  std::vector<std::string> out;
  std::vector<engine::Scene> scenes{engine::SceneManager::persistentScene()};
  for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
    scenes.push_back(engine::SceneManager::GetSceneAt(i));
  for (const engine::Scene& scene : scenes) {
    for (const auto& root : scene.GetRootGameObjects()) out.push_back(scene.name() + "/" + root->name());
  }
  return out;
}

TEST_F(OptionsMatchTest, QuittingMidMatchWithTheHudEndsAtTheGameOverAndLeavingTakesEveryBattleObject) {
  Start(::Corvane::Test::SourcePath("battle/link/testdata/concede.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43 && hud->TurnTimerRunning(); }));

  auto dialog = engine::GameObject::Create("Options")->AddComponent<BattlesceneOptionsModal>();
  dialog->State = &hub;
  dialog->CanQuitMatch = [] { return true; };
  dialog->PerformAction(true);
  ASSERT_TRUE(client->RunToGameOver());
  EXPECT_EQ(client->Summary(), final_);
  std::vector<std::string> sent;
  for (const auto& r : server_->Requests())
    if (r.id != "JoinGame" && r.id != "Ping" && r.id != "Pong") sent.push_back(r.id);
  EXPECT_EQ(sent, (std::vector<std::string>{"MoveToNextState", "QuitMatch"}))
      << "the first local turn ran out; then the concession";
  EXPECT_FALSE(hud->TurnTimerRunning());
  EXPECT_FALSE(hud->PhaseButton->Button->interactable()) << "blocked at the game over";

  const std::vector<std::string> before = WorldObjects();
  ASSERT_NE(std::find(before.begin(), before.end(), "Battle/BattleHud"), before.end());
  ASSERT_NE(std::find(before.begin(), before.end(), "Battle/ClientStateBehaviour"), before.end());
  ASSERT_TRUE(client->Leave());
  ASSERT_TRUE(client->RunUntil([&] { return client->Frames() > 0 && !hud; }));
  const int64_t left = client->Frames();
  ASSERT_TRUE(client->RunUntil([&] { return client->Frames() >= left + 20; })) << "frames after leaving";
  EXPECT_EQ(WorldObjects(), std::vector<std::string>{});
  EXPECT_FALSE(BattleSceneUIEnabler::Instance()) << "the scene's interface registry went with it";
  EXPECT_THROW(client->Summary(), std::logic_error);
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

// The HUD's options button as a player meets it: the HUD of the shipped
// client over the application's dialog stack, and the game's dialog input
// module (the back key) in the battle's event system.
class OptionsButtonMatchTest : public ::Corvane::Test::ScriptedMatchTest {
 protected:
  void ShowStackAndInput(std::function<void(CorvaneApp&)> more = nullptr) {
    engine::Ref<engine::GameObject> rootTemplate = ::Corvane::Test::DialogContentTemplate("DialogRoot");
    stack = engine::Instantiate(*::Corvane::Test::DialogContentTemplate("DialogStack"))
                ->GetComponent<Tolvar::DialogStack>();
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    auto appPrefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
    appPrefs->SetName("AppPreferences");
    ::Corvane::Test::AddGameApp({appPrefs}, [this, &more](CorvaneApp& a) {
      a.DialogStack = stack;
      if (more) more(a);
    });
    engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    module = events->AddComponent<EventSystems::DialogInputModule>();
  }
  // The open options dialogs, as the player's stack holds them.
  int32_t OpenOptions() const {
    int32_t open = 0;
    for (const auto& dialog : stack->Dialogs()) open += dialog.as<BattlesceneOptionsModal>() ? 1 : 0;
    return open;
  }
  // `fingers` taps at a screen point in one frame.
  static void Taps(engine::Vector3 at, int32_t fingers) {
    for (int32_t finger = 0; finger < fingers; ++finger) {
      engine::InputDriver::Main().TouchDown(finger, {at.x, at.y});
      engine::InputDriver::Main().TouchUp(finger);
    }
  }
  // Where the player sees a button of a dialog: its rectangle's centre
  // through the camera its canvas is seen by.
  static engine::Vector3 OnScreen(const engine::Button& button) {
    const auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Ref<engine::Canvas> canvas = button.GetComponentInParent<engine::Canvas>(true);
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(
        canvas ? canvas->eventCamera() : nullptr, (corners[0] + corners[2]) * 0.5f);
    return {at.x, at.y, 0.0f};
  }

  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<EventSystems::DialogInputModule> module;
};

TEST_F(OptionsButtonMatchTest, EveryRunOfTapsOnTheOptionsButtonOpensOneDialogAndTheConcessionGoesOnce) {
  Start(::Corvane::Test::SourcePath("battle/link/testdata/concede.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  ShowStackAndInput();
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  ASSERT_TRUE(hud->OptionsButton);
  module->_cancelButton = engine::Ref<engine::GameObject>(&hud->OptionsButton->gameObject());
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43 && hud->TurnTimerRunning(); }));
  const auto frames = [&](int32_t n) {
    return client->RunUntil([&, until = client->Frames() + n] { return client->Frames() >= until; });
  };

  struct Case {
    const char* name;
    std::vector<int32_t> tapsPerFrame;  // taps on the options button, frame after frame
    bool closeByBackKey;
  };
  const Case cases[] = {
      {"single tap", {1}, false},
      {"double tap in one frame", {2}, true},
      {"triple tap in one frame", {3}, false},
      {"double tap on consecutive frames", {1, 1}, true},
      {"triple tap on consecutive frames", {1, 1, 1}, false},
      {"back key, then taps", {0, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(stack->Count(), 0);
    const engine::Vector3 at = hud->OptionsButton->transform().position();
    for (std::size_t frame = 0; frame < c.tapsPerFrame.size(); ++frame) {
      if (c.tapsPerFrame[frame] == 0)
        engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
      else
        Taps(at, c.tapsPerFrame[frame]);
      ASSERT_TRUE(frames(1));
    }
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(OpenOptions(), 1);
    EXPECT_EQ(stack->Count(), 1);
    const engine::Ref<BattlesceneOptionsModal> shown = stack->TopDialog().as<BattlesceneOptionsModal>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->_titleText->text(), BattlesceneOptionsModal::TitleKey) << "the test loads no texts";
    if (c.closeByBackKey) {
      engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    } else {
      Taps(OnScreen(*shown->_closeButton), 1);
    }
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(stack->Count(), 0) << "closed";
  }

  // Three fingers on the dialog's concede button: one concession.
  Taps(hud->OptionsButton->transform().position(), 1);
  ASSERT_TRUE(frames(3));
  const engine::Ref<BattlesceneOptionsModal> shown = stack->TopDialog().as<BattlesceneOptionsModal>();
  ASSERT_TRUE(shown);
  // The history's toggle lies under the concede button, the pass button's
  // place under the dialog's blocker: the taps go to the dialog.
  Taps(hud->PhaseButton->transform().position(), 1);
  ASSERT_TRUE(frames(2));
  Taps(OnScreen(*shown->_concedeButton), 3);
  ASSERT_TRUE(client->RunToGameOver());
  EXPECT_TRUE(hub.HasConceded());
  int32_t quits = 0;
  for (const auto& r : server_->Requests()) quits += r.id == "QuitMatch" ? 1 : 0;
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(hud->PassesByTap(), 0) << "no tap passed the turn through the dialog (its timer may)";
  ASSERT_TRUE(frames(3));
  EXPECT_EQ(stack->Count(), 0) << "the concession closed the dialog";
  Taps(hud->OptionsButton->transform().position(), 1);
  ASSERT_TRUE(frames(3));
  EXPECT_EQ(stack->Count(), 0) << "no options after the game over";
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

// The options dialog names the battle the server assigned the player to:
// the game id of its assignment, through the application's matchmaking
// client; a crash report carries the same id.
TEST_F(OptionsButtonMatchTest, TheOptionsDialogAndCrashReportsNameTheGameIdTheServerAssigned) {
  Start(::Corvane::Test::SourcePath("battle/link/testdata/concede.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaking;
  engine::Ref<CrashReportManager> reports;
  ShowStackAndInput([&matchmaking, &reports](CorvaneApp& a) {
    matchmaking = engine::GameObject::Create("MatchmakingClient")
                      ->AddComponent<Mirelle::Matchmaking::MatchmakingClient>();
    a.MatchmakingClient = matchmaking;
    reports = engine::GameObject::Create("CrashReportManager")->AddComponent<CrashReportManager>();
    a.CrashReportManager = reports;
  });
  const auto reported = [&reports]() -> std::string {
    const std::map<std::string, std::string> attributes = reports->Attributes();
    const auto it = attributes.find("quarn.gameId");
    return it == attributes.end() ? "(none)" : it->second;
  };
  ::Corvane::Test::TextTable texts;
  texts.table = {{std::string(BattlesceneOptionsModal::GameIdKey), "Game ID: {0}"}};
  struct InForce {
    const ::Corvane::Test::TextTable& texts;
    ~InForce() { Harrowfen::Localization::LocalizationSource::Reset(&texts); }
  } inForce{texts};
  Harrowfen::Localization::LocalizationSource::SetSource(&texts);
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43 && hud->TurnTimerRunning(); }));
  Taps(hud->OptionsButton->transform().position(), 1);
  ASSERT_TRUE(client->RunUntil([&, until = client->Frames() + 3] { return client->Frames() >= until; }));
  const engine::Ref<BattlesceneOptionsModal> shown = stack->TopDialog().as<BattlesceneOptionsModal>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(matchmaking->GameId.ToString(), "6f1c2a4e-1b7d-4c55-9a0e-2d4b8c9e7f10");
  EXPECT_EQ(shown->_gameIdText->text(), "Game ID: 6f1c2a4e-1b7d-4c55-9a0e-2d4b8c9e7f10");
  EXPECT_EQ(reported(), "6f1c2a4e-1b7d-4c55-9a0e-2d4b8c9e7f10");
  stack->Clear();
  // An id that is no GUID leaves no earlier battle's id behind.
  hud->NoteGameId("not-a-guid");
  EXPECT_EQ(matchmaking->GameId.ToString(), engine::Guid::Empty().ToString());
  EXPECT_EQ(reported(), "(none)");
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

// The back key and a pause and resume at each wait of the moves match in the
// shipped battle scene (its views, the input played from the match's written
// moves, the application's dialog stack): at the mulligan, at the opponent's
// attack and at the game over, each while the server waits for the player.
// The back key opens the options dialog (and closes it again) while the
// match may be left; taps on the board under the dialog reach nothing; after
// the pause the match goes on as the server has it, and ends as scripted
// with each move sent once. The dialog over the board stops the scene's
// cameras, so no written move could be placed on the screen while it is up:
// the moves of each wait (the mulligan's and the block) are made once the
// dialog is closed again.
TEST_F(OptionsButtonMatchTest, TheBackKeyAndAPauseAtEachWaitOfTheShippedMatchLeaveItAsTheServerHasIt) {
  Start(::Corvane::Test::SourcePath("content/battles/moves.jsonl"));
  // The written moves without the mulligan's and the block's, which the test
  // makes.
  std::string moves =
      engine::RegularFile::ReadAll(::Corvane::Test::SourcePath("content/battles/moves.input"), {1 << 20})
          .value_or("");
  const std::size_t mulligan = moves.find("after DisplayMulligan");
  const std::size_t mulliganEnd = moves.find("#", mulligan);
  ASSERT_NE(mulligan, std::string::npos);
  ASSERT_NE(mulliganEnd, std::string::npos);
  moves.erase(mulligan, mulliganEnd - mulligan);
  const std::size_t block = moves.find("after BeginDefense ");
  ASSERT_NE(block, std::string::npos);
  ASSERT_EQ(moves.find("after ", block + 1), std::string::npos) << "the block is the last of the moves";
  // The block as the written moves make it, begun by the test: its wait
  // counted from the script's start.
  const std::string blockMoves = moves.substr(block + std::string("after BeginDefense ").size());
  moves.erase(block);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  options.input = std::make_shared<engine::InputScript>(engine::InputScript::Parse(moves, "moves.input"));
  std::ostringstream problems;
  ClientBattleViews views(::Corvane::Test::SourcePath("content"), problems, std::nullopt);
  HeadlessBattle client(options);
  ShowStackAndInput();
  views.ShowOn(client);
  ClientStateBehaviour& hub = client.Hub();
  const auto frames = [&](int32_t n) {
    return client.RunUntil([&, until = client.Frames() + n] { return client.Frames() >= until; });
  };
  const auto sent = [&](const std::string& id) {
    int32_t n = 0;
    for (const auto& r : server_->Requests()) n += r.id == id ? 1 : 0;
    return n;
  };
  // The board's camera, as the player sees the board.
  engine::Ref<engine::Camera> eye;
  const auto tapObject = [&](const std::string& name) {
    const engine::Ref<engine::GameObject> target = engine::GameObject::Find(name);
    ASSERT_TRUE(target) << name;
    const engine::Vector3 at = eye->WorldToScreenPoint(target->transform().position());
    Taps(at, 1);
  };
  const auto pauseAndResume = [&] {
    engine::Engine::current()->SetApplicationPause(true);
    ASSERT_TRUE(frames(10));
    engine::Engine::current()->SetApplicationPause(false);
    ASSERT_TRUE(frames(2));
  };
  const auto backKey = [&] {
    engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(frames(3));
  };

  client.Enter();
  // The mulligan: the dialog over it takes the taps meant for its cards.
  ASSERT_TRUE(client.RunUntil([&] { return static_cast<bool>(engine::GameObject::Find("mulligan-102")); }));
  eye = engine::Camera::main();
  ASSERT_TRUE(eye);
  backKey();
  EXPECT_EQ(OpenOptions(), 1) << "at the mulligan";
  tapObject("mulligan-102");
  ASSERT_TRUE(frames(20));
  EXPECT_EQ(sent("MulliganInput"), 0) << "no tap under the dialog reached the mulligan";
  // The card not kept: the confirm is not there to be tapped.
  EXPECT_FALSE(engine::GameObject::Find("mulligan-confirm"));
  pauseAndResume();
  backKey();
  EXPECT_EQ(stack->Count(), 0);
  tapObject("mulligan-102");
  ASSERT_TRUE(frames(2));
  tapObject("mulligan-confirm");
  ASSERT_TRUE(client.RunUntil([&] { return sent("MulliganInput") > 0; }));

  // The opponent's attack: the server waits for the block, the written moves
  // are done.
  ASSERT_TRUE(client.RunUntil([&] {
    return hub.MainPhase() == SharedConstants::MainStatePhase::Defense && hub.RemotePlayer() &&
           hub.RemotePlayer()->IsCurrentPlayer && options.input->Done();
  })) << "last handled "
      << hub.LastMessageReceived() << " phase " << static_cast<int>(hub.MainPhase());
  EXPECT_TRUE(options.input->Refusals().empty()) << options.input->Refusals().front();
  backKey();
  EXPECT_EQ(OpenOptions(), 1) << "at the opponent's attack";
  pauseAndResume();
  backKey();
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(sent("DefendAttacker"), 0);
  *options.input = engine::InputScript::Parse(blockMoves, "moves.input's block");

  ASSERT_TRUE(client.RunUntil([&] { return client.GameEnded(); })) << hub.LastMessageReceived();
  // The game over: nothing to leave, nothing sent.
  const std::size_t requests = server_->Requests().size();
  backKey();
  pauseAndResume();
  EXPECT_EQ(stack->Count(), 0) << "no options after the game over";
  EXPECT_EQ(server_->Requests().size(), requests);

  EXPECT_EQ(client.Summary(), final_);
  EXPECT_EQ(sent("MulliganInput"), 1);
  EXPECT_EQ(sent("DefendAttacker"), 1);
  EXPECT_EQ(sent("QuitMatch"), 0);
  EXPECT_TRUE(options.input->Refusals().empty()) << options.input->Refusals().front();
  EXPECT_TRUE(client.Faults().empty()) << client.Faults().front();
}

// The options dialog of a tutorial battle offers no concession until the
// player may quit tutorials; in any other match it does.
TEST_F(OptionsButtonMatchTest, ATutorialBattlesOptionsDialogOffersNoConcession) {
  Start(::Corvane::Test::SourcePath("battle/link/testdata/concede.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  ShowStackAndInput();
  engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  ASSERT_TRUE(hud->OptionsButton);
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43 && hud->TurnTimerRunning(); }));
  const auto frames = [&](int32_t n) {
    return client->RunUntil([&, until = client->Frames() + n] { return client->Frames() >= until; });
  };
  struct NueMode {
    ~NueMode() { GameplayNue::InNueMode = false; }
  } restore;
  const struct {
    const char* name;
    bool tutorial;
    bool concedeShown;
  } cases[] = {
      {"a match", false, true},
      {"a tutorial battle of a player new to them", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayNue::InNueMode = c.tutorial;
    Taps(hud->OptionsButton->transform().position(), 1);
    ASSERT_TRUE(frames(3));
    const engine::Ref<BattlesceneOptionsModal> shown = stack->TopDialog().as<BattlesceneOptionsModal>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->_concedeButton->gameObject().activeInHierarchy(), c.concedeShown);
    EXPECT_TRUE(shown->_closeButton->gameObject().activeInHierarchy());
    Taps(OnScreen(*shown->_closeButton), 1);
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(stack->Count(), 0) << "closed";
  }
}

}  // namespace
}  // namespace Corvane
