/*
 * Checks three separate behaviours: splitting and localizing credits text, filling version labels,
 * and holding the system sleep setting while guards live. The credits test is a table run through
 * a static function under scoped texts. The other two build game objects on a Stage and call
 * Frame() where a result depends on the engine having stepped. Application version and sleep
 * timeout are global state, so each test sets the value it relies on first.
 */
#include "ui/OptionsMenuDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/GoogleAuthHelper.h"
#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakeViaCodeDialog.h"
#include "ui/AudioSettingsDialog.h"
#include "ui/BuildInfo.h"
#include "ui/GraphicsSettingsDialog.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/ScreenTimeoutBehavior.h"

namespace {

using Items = std::vector<std::string>;

TEST(OptionsMenuDialogTest, CreditsLinesLocalizeTheirKeysInPlace) {
  Corvane::Test::ScopedTextSource texts{{"CREDITS_ART", "Art"}, {"CREDITS_CODE_2", "Code"}};
  struct Case {
    const char* text;
    Items items;
  };
  // The rows cover the edges: a final newline yields a trailing empty item, so
  // "CREDITS_ART\n\nName\n" gives four items; a prefix with no word character after it stays as
  // written; bytes that are not valid UTF-8 pass through unchanged around a localized key.
  for (const Case& c : {
           Case{"", {"..."}},
           Case{"Team", {"Team"}},
           Case{"a CREDITS_ART, CREDITS_CODE_2!", {"a Art, Code!"}},
           Case{"CREDITS_ART\n\nName\n", {"Art", "", "Name", ""}},
           Case{"CREDITS_ and CREDITS_-", {"CREDITS_ and CREDITS_-"}},
           Case{"\xff CREDITS_ART \xfe", {"\xff Art \xfe"}},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OptionsMenuDialog::ParseCreditsTitlesAndLocalize(c.text), c.items);
  }
}

engine::Ref<engine::UiMeshText> MeshText(const char* name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  return g->AddComponent<engine::UiMeshText>();
}

TEST(OptionsMenuDialogTest, VersionLinesAreFilledOnTheTemplateBeforeItShows) {
  Corvane::Test::Stage stage;
  // SetVersion changes a value shared by the whole process, so the old one is kept here and put
  // back at the end of the test.
  const std::string keptVersion = engine::Application::version();
  engine::Application::SetVersion("7.8.9");
  engine::Ref<OptionsMenuDialog> menu =
      engine::GameObject::Create("Options")->AddComponent<OptionsMenuDialog>();
  menu->_protocolVersion = MeshText("Protocol");
  menu->_buildNumber = MeshText("Build");
  menu->_environment = MeshText("Environment");
  // Nothing can be shown without a dialog stack, yet the labels checked below are filled, which
  // proves that the template is written before the copy is made.
  EXPECT_FALSE(menu->Show({"name#1", "p-1"})) << "no dialog stack in this test";
  // Without an application the labels read as their keys.
  EXPECT_EQ(menu->_protocolVersion->text(), "protocolVersion1.9.23");
  EXPECT_EQ(menu->_buildNumber->text(), "buildNumberLabel7.8.9");
  EXPECT_EQ(menu->_environment->text(), "environmentlocal");

  engine::Ref<engine::GameObject> label = engine::GameObject::Create("Label");
  // The object stays inactive until both text fields are assigned, so that BuildInfo has its
  // targets when activation lets it run.
  label->SetActive(false);
  engine::Ref<BuildInfo> info = label->AddComponent<BuildInfo>();
  info->_environment = MeshText("Env");
  info->_version = MeshText("Version");
  label->SetActive(true);
  stage.Frame();
  EXPECT_EQ(info->_environment->text(), "local") << "outside production and staging";
  EXPECT_EQ(info->_version->text(), "7.8.9");
  engine::Application::SetVersion(keptVersion);
}

TEST(ScreenTimeoutBehaviorTest, TheSystemSleepSettingReturnsOnlyAfterTheLastGuard) {
  Corvane::Test::Stage stage;
  engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeout::SystemSetting);
  engine::Ref<engine::GameObject> first = engine::GameObject::Create("First");
  first->AddComponent<ScreenTimeoutBehavior>();
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  second->AddComponent<ScreenTimeoutBehavior>();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
  // One of two guards goes: the timeout must hold and the list must shrink to one. Each check
  // follows a frame, by which time the destruction has taken effect.
  engine::Destroy(first);
  stage.Frame();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
  EXPECT_EQ(ScreenTimeoutBehavior::Behaviors().size(), 1u);
  engine::Destroy(second);
  stage.Frame();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::SystemSetting);
  EXPECT_TRUE(ScreenTimeoutBehavior::Behaviors().empty());
}

}  // namespace
