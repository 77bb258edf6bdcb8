// The hub's bottom bar as a guest meets it: teams need an account, so the
// Teams button does not take the player to the teams island; a tap shows
// why, and the next touch anywhere puts the note away.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/CorvaneApp.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/MenuSlide.h"

namespace Corvane::Test {
namespace {

class TeamsButtonFlow : public ::testing::Test, protected KeptGuestsRoad {
 protected:
  TeamsButtonFlow() : KeptGuestsRoad("corvane-teams-button") {}
  void Tap(const engine::GameObject& object) {
    Corvane::Test::Tap(object, [this] { client.h.Frame(); });
  }
  // The bottom bar's button of an island.
  engine::Ref<engine::GameObject> BarButton(const std::string& island) const {
    const engine::Ref<MenuSlide> slide = client.h.App()->MainMenuSlide();
    if (!slide) return {};
    for (size_t i = 0; i < slide->SceneNames.size() && i < slide->HUDButtons.size(); ++i)
      if (slide->SceneNames[i] == island && slide->HUDButtons[i])
        return engine::Ref<engine::GameObject>(&slide->HUDButtons[i]->gameObject());
    return {};
  }
};

TEST_F(TeamsButtonFlow, AGuestsTapOnTeamsExplainsTheLockAndTheNextTouchPutsTheNoteAway) {
  ASSERT_TRUE(client.RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<engine::GameObject> teams = BarButton("Teams");
  const engine::Ref<engine::GameObject> home = BarButton("MainMenu");
  ASSERT_TRUE(teams && home);
  engine::Transform* tipAt = teams->transform().Find("LockedTip");
  ASSERT_TRUE(tipAt);
  engine::GameObject& tip = tipAt->gameObject();
  const engine::Ref<engine::TextGraphic> text = tip.GetComponentInChildren<engine::TextGraphic>(true);
  ASSERT_TRUE(text);
  EXPECT_FALSE(teams->GetComponent<engine::Button>()->enabled()) << "a guest's Teams button takes no press";
  EXPECT_TRUE(teams->activeInHierarchy()) << "it stays in the bar";
  EXPECT_FALSE(tip.activeSelf());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Tap(*teams);
    ASSERT_TRUE(client.h.RunUntil([&] { return tip.activeInHierarchy(); }, 100));
    EXPECT_EQ(text->text(),
              "Teams need an account: link this guest account to one in the settings to join a team.");
    client.h.RunUntil([] { return false; }, 20);
    EXPECT_TRUE(tip.activeInHierarchy()) << "the note stays until the next touch";
    EXPECT_EQ(client.h.App()->MainMenuSlide()->CurrentScene(), "MainMenu") << "the hub stays where it was";
    // The next touch, wherever it lands, puts the note away.
    Tap(*home);
    ASSERT_TRUE(client.h.RunUntil([&] { return !tip.activeSelf(); }, 100));
  }
}

// The hub's bar is laid out for the screen's height, as its islands are: on
// a screen twice the size its buttons stand twice as large, and a tap still
// lands on the button under the finger.
TEST_F(TeamsButtonFlow, TheBarScalesWithTheScreenAndItsButtonsStillTakeTaps) {
  ASSERT_TRUE(client.RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<engine::GameObject> teams = BarButton("Teams");
  ASSERT_TRUE(teams);
  engine::GameObject& tip = teams->transform().Find("LockedTip")->gameObject();
  // In screen pixels, as the hub's camera draws the bar.
  const auto height = [&] {
    const auto corners = teams->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Ref<engine::Canvas> canvas = teams->GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, corners[1]).y -
           engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]).y;
  };
  const float atFullHd = height();
  ASSERT_GT(atFullHd, 0.0f);
  engine::Screen::SetResolution(3840, 2160, true);
  EXPECT_TRUE(client.h.RunUntil([&] { return std::abs(height() - 2.0f * atFullHd) < 1.0f; }, 100))
      << "the button is " << height() << " pixels high, " << atFullHd << " at 1920 by 1080";
  Tap(*teams);
  EXPECT_TRUE(client.h.RunUntil([&] { return tip.activeInHierarchy(); }, 100));
  engine::Screen::SetResolution(1920, 1080, true);
}

}  // namespace
}  // namespace Corvane::Test
