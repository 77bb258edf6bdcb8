#include "ui/OptionsMenuDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "ui/ScreenTimeoutBehavior.h"

namespace {

using Items = std::vector<std::string>;

TEST(OptionsMenuDialogTest, CreditsLinesLocalizeTheirKeysInPlace) {
  Corvane::Test::ScopedTextSource texts{{"CREDITS_ART", "Art"}, {"CREDITS_CODE_2", "Code"}};
  struct Case {
    const char* text;
    Items items;
  };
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

TEST(ScreenTimeoutBehaviorTest, TheSystemSleepSettingReturnsOnlyAfterTheLastGuard) {
  Corvane::Test::Stage stage;
  engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeout::SystemSetting);
  engine::Ref<engine::GameObject> first = engine::GameObject::Create("First");
  first->AddComponent<ScreenTimeoutBehavior>();
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  second->AddComponent<ScreenTimeoutBehavior>();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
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
