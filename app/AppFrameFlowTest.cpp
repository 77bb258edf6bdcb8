// The shipped client's frame around its screens as a player meets it: the
// spinner of the wait shown while a reply is awaited turns, and the screen
// stays awake through a battle and may dim again once the player is back in
// the hub.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>

#include "app/MainRoadTestSupport.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

class AppFrameFlow : public ::testing::Test, protected KeptGuestsRoad {
 protected:
  AppFrameFlow() : KeptGuestsRoad("corvane-app-frame") {}
  bool RunToMainMenu() { return client.RunToMainMenu(); }
};

TEST_F(AppFrameFlow, TheWaitsSpinnerTurnsAndTheScreenStaysAwakeThroughABattleOnly) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::SystemSetting) << "the hub may dim";

  // The wait over the hub: its spinner turns frame after frame.
  const engine::Ref<WaitDialog> waitTemplate = engine::Resources::Load<WaitDialog>("WaitDialog");
  ASSERT_TRUE(waitTemplate);
  const engine::Ref<WaitDialog> wait = waitTemplate->Show();
  ASSERT_TRUE(wait);
  engine::Transform* spinner = wait->transform().Find("Spinner");
  ASSERT_TRUE(spinner);
  const float start = spinner->localEulerAngles().z;
  int turns = 0;
  float last = start;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const float now = spinner->localEulerAngles().z;
        if (now != last) ++turns;
        last = now;
        return turns >= 3;
      },
      300))
      << "the spinner stands still at " << start;
  wait->Dismiss();

  // A battle keeps the screen awake; back in the hub it may dim again.
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("DeckId", std::string("deck-1"));
  extras->Put("WayriderId", std::string(MatchmakingOutcome::StarterWayriderId));
  extras->Put("MatchType",
              std::string(boost::describe::enum_to_string(SharedConstants::MatchType::Default, "")));
  client.h.App()->StartScene(client.h.App()->CreateIntent(ClientScenes::BattleScene, extras), true);
  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(client.h.RunUntil(
      [&] { return static_cast<bool>(entry = engine::FindObjectOfType<Matchmaker>()); }, 3000))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
  entry->ShowNetworkError("the battle link was lost");
  ASSERT_TRUE(client.h.RunUntil([] { return !engine::FindObjectOfType<Matchmaker>(); }, 3000));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::SystemSetting);
}

}  // namespace
}  // namespace Corvane::Test
