#include <gtest/gtest.h>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattlesceneOptionsModal.h"
#include "engine/GameObject.h"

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

}  // namespace
}  // namespace Corvane
