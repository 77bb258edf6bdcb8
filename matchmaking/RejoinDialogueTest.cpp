#include "matchmaking/RejoinDialogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "common/AppPreferences.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"

namespace Corvane {
namespace {

// The scenes a run built, the load scene left out.
std::vector<std::string>& RejoinBuilds() {
  static std::vector<std::string> builds;
  return builds;
}

engine::SceneDef RejoinScene(const char* name) {
  return {std::string("Scenes/") + name + ".scene", [](engine::Scene scene) {
            engine::GameObject::Create(scene.name());
            if (scene.name() != "LoadScreen") RejoinBuilds().push_back(scene.name());
          }};
}

// Presses on the shipped offer, frame after frame: however the player's
// fingers land on its two choices, one scene change follows, the first
// press's; the decline runs once.
TEST(RejoinDialogueTest, TheFirstPressOfEitherChoiceIsTheOnlyAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> pressesPerFrame;  // "R" rejoin, "Q" quit, one string per frame
    const char* scene;                         // the one scene loaded
    int declines;
  };
  const Case cases[] = {
      {"rejoin", {"R"}, RejoinDialogue::BattleScene, 0},
      {"rejoin, two fingers", {"RR"}, RejoinDialogue::BattleScene, 0},
      {"rejoin, then quit in the same frame", {"RQ"}, RejoinDialogue::BattleScene, 0},
      {"quit, two fingers", {"QQ"}, RejoinDialogue::HubScene, 1},
      {"quit, then rejoin in the same frame", {"QR"}, RejoinDialogue::HubScene, 1},
      {"quit, then rejoin while the decline runs", {"Q", "", "R"}, RejoinDialogue::HubScene, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RejoinBuilds().clear();
    ::Corvane::Test::Stage::Options options;
    options.buildScenes = {RejoinScene("Startup"), RejoinScene("LoadScreen"),
                           RejoinScene(RejoinDialogue::BattleScene), RejoinScene(RejoinDialogue::HubScene)};
    ::Corvane::Test::Stage stage(options);
    auto prefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
    prefs->SetName("AppPreferences");
    // The offer on the application's dialog stack, which outlives the scenes.
    const engine::Ref<CorvaneApp> app = ::Corvane::Test::AddGameApp({prefs});
    const engine::Ref<engine::GameObject> rootTemplate =
        ::Corvane::Test::Stage::ContentTemplate("startup", "DialogRoot");
    app->DialogStack = engine::Instantiate(*::Corvane::Test::Stage::ContentTemplate("startup", "DialogStack"),
                                           &app->transform())
                           ->GetComponent<Tolvar::DialogStack>();
    app->DialogStack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    const engine::Ref<engine::GameObject> offerTemplate =
        ::Corvane::Test::Stage::ContentTemplate("startup", "RejoinDialogue");
    ASSERT_TRUE(offerTemplate);
    const engine::Ref<RejoinDialogue> offer = offerTemplate->GetComponent<RejoinDialogue>()->Show();
    ASSERT_TRUE(offer && offer->_rejoinButton && offer->_quitButton);
    int declines = 0;
    // The decline takes a few frames to start its connection.
    offer->QuitAction = [&declines]() -> engine::Routine {
      ++declines;
      co_await engine::Frames{3};
    };
    stage.Frame();
    for (const std::string& frame : c.pressesPerFrame) {
      for (char press : frame) (press == 'R' ? offer->_rejoinButton : offer->_quitButton)->Press();
      stage.Frame();
    }
    stage.Frames(30);
    EXPECT_EQ(RejoinBuilds(), std::vector<std::string>{c.scene});
    // A rejoin's change goes onto the back stack, the quit's does not.
    const auto& backStack = app->BackStack();
    EXPECT_EQ(
        std::count_if(backStack.begin(), backStack.end(),
                      [](const Tolvar::Intent& i) { return i.SceneName() == RejoinDialogue::BattleScene; }),
        c.scene == std::string(RejoinDialogue::BattleScene) ? 1 : 0);
    EXPECT_EQ(declines, c.declines);
  }
}

}  // namespace
}  // namespace Corvane
