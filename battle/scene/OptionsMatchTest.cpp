#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattleHudViews.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattlesceneOptionsModal.h"
#include "battle/scene/PhaseButton.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"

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

}  // namespace
}  // namespace Corvane
