/*
 * Checks which load screen picture is active for a destination. Each case sets the application's
 * intent, builds a new load screen with hidden pictures and lets two frames pass for the component
 * to start and choose.
 */
#include "ui/SetLoadScreenBackground.h"

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "common/Intent.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane {
namespace {

class SetLoadScreenBackgroundTest : public Corvane::Test::WidgetTest {};

// The picture of the destination shows, the other not; one picture set for
// both shows whatever the destination.
TEST_F(SetLoadScreenBackgroundTest, TheDestinationsPictureShows) {
  engine::Ref<CorvaneApp> app = StartApp();
  ASSERT_TRUE(app);
  struct Case {
    const char* scene;
    bool samePicture, menuShown, battleShown;
  };
  // The last case shares one picture on the way to battle, where hiding the main-menu picture
  // would hide the battle picture too.
  for (const Case& c : {Case{"BattleScene", false, false, true}, Case{"HUD", false, true, false},
                        Case{"BattleScene", true, true, true}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.samePicture ? ", one picture" : ""));
    app->Intent = Tolvar::Intent(c.scene);
    const auto image = [](const char* name) {
      engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
      // Starting hidden means that a picture found active was switched on by the component, not
      // left on from its creation.
      g->SetActive(false);
      return g->AddComponent<engine::Image>();
    };
    engine::Ref<SetLoadScreenBackground> screen =
        engine::GameObject::Create("LoadScreen")->AddComponent<SetLoadScreenBackground>();
    screen->ImageToMainMenu = image("ToMainMenu");
    // With a shared picture both fields name the same object, so the two checks below look at one
    // active flag.
    screen->ImageToBattleScene = c.samePicture ? screen->ImageToMainMenu : image("ToBattleScene");
    Frames(2);
    EXPECT_EQ(screen->ImageToMainMenu->gameObject().activeSelf(), c.menuShown);
    EXPECT_EQ(screen->ImageToBattleScene->gameObject().activeSelf(), c.battleShown);
  }
}

}  // namespace
}  // namespace Corvane
