#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using HudMatchTest = ::Corvane::Test::ScriptedMatchTest;

TEST_F(HudMatchTest, TheHudFollowsEachTurnOfTheScriptedDuelAndItsTimerEndsTheLocalTurns) {
  Start(::Corvane::Test::SourcePath("content/battles/duel.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  auto object = engine::GameObject::Create("Hud");
  object->SetActive(false);
  auto hud = object->AddComponent<BattleHud>();
  hud->Hub = &hub;
  hud->PhaseButton = object->AddComponent<PhaseButton>();
  hud->PhaseButton->ClientState = &hub;
  hud->PhaseButton->ButtonText = object->AddComponent<engine::UiMeshText>();
  hud->TurnProgressBar = object->AddComponent<TurnProgressBar>();
  hud->TurnProgressBar->PhaseButton = hud->PhaseButton;
  object->SetActive(true);
  RecordingBattlePresentation& shown = client->Shown();
  hub.Presentation().Set({.Board = &shown,
                          .PassButton = hud.get(),
                          .Heroes = &shown,
                          .Cards = &shown,
                          .Banners = &shown,
                          .Scenes = &shown});
  client->Enter();

  // Once a frame: each change of the turn, with the timer's side and state.
  std::vector<std::string> turns;
  int32_t lastTurn = -1;
  ASSERT_TRUE(client->RunUntil([&] {
    if (hub.MainPhase() == SharedConstants::MainStatePhase::GameOver) return true;
    const auto& local = hub.LocalPlayer();
    if (!local || !hud->TurnTimerRunning() || local->IsActivePlayer == (lastTurn == 1)) return false;
    lastTurn = local->IsActivePlayer ? 1 : 0;
    turns.push_back(
        std::string(local->IsActivePlayer ? "local" : "remote") + " timer " +
        (hud->TurnProgressBar->Local() == local->IsActivePlayer ? "on its side" : "on the other side"));
    return false;
  })) << "last handled "
      << hub.LastMessageReceived();
  hub.Presentation().ShowAllThrough(shown);
  // The duel times local, remote, local and remote turns. The last remote
  // turn's timer comes in one burst with the next turn and the game over, so
  // a frame sees it only when the burst is read over more than one frame.
  std::vector<std::string> expected{"local timer on its side", "remote timer on its side",
                                    "local timer on its side"};
  if (turns.size() == 4) expected.push_back("remote timer on its side");
  EXPECT_EQ(turns, expected);
  EXPECT_EQ(hub.MainPhase(), SharedConstants::MainStatePhase::GameOver)
      << "the local turns ended by the HUD's timer";
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
}

}  // namespace
}  // namespace Corvane
