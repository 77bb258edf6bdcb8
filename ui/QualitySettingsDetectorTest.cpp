/*
 * Exercises the start-up choice, explicit choices, saved preferences and level names against an
 * engine whose device, memory and level list the tests set. A test arranges these first and then
 * calls StartDetector, whose frame runs the start-up choice; detector and announced hold the
 * outcome. Tests that start more than once call Restart in between and clear what the earlier
 * start left behind. Announcements are recorded as the engine level seen at that moment, which
 * reveals the order of announcing and switching.
 */
#include "ui/QualitySettingsDetector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/PlayerPreferences.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

using Level = QualitySettingsDetector::QualitySettingLevel;

// A detector started on the device the test describes; records each
// announcement with the engine level its subscriber saw.
class QualityTest : public WidgetTest {
 protected:
  // The device table and the subscriber are in place before Frame, because the level is chosen
  // during that frame. A subscriber added later would miss the announcement.
  engine::Ref<QualitySettingsDetector> StartDetector() {
    detector = engine::GameObject::Create("Quality")->AddComponent<QualitySettingsDetector>();
    detector->_androidDevices["Pixel 7"] = Level::VeryHighQuality;
    detector->OnQualitySettingsUpdated.Add(
        [this] { announced.push_back(engine::QualitySettings::GetQualityLevel()); });
    Frame();
    return detector;
  }
  static std::string Stored() {
    // The fallback "-" matches no level name, so a missing entry cannot pass for a stored level.
    return PlayerPreferences::GetString(QualitySettingsDetector::QualityPreferenceKey, "-");
  }

  engine::Ref<QualitySettingsDetector> detector;
  std::vector<int32_t> announced;  // the engine's level each subscriber saw
};

TEST_F(QualityTest, AFirstStartChoosesByDeviceTableOrMemoryStoresAnnouncesAndPacesTheFrames) {
  struct Case {
    const char* name;
    const char* model;
    int32_t memory;
    int32_t vSync;
    Level level;
    int32_t fps;
  };
  // The memory rows sit on and just below the limits: 3049 is still LowQuality, while 3050 is
  // already StandardQuality. The "Pixel 7" row has 1024 MB, which alone would give LowQuality, so
  // its result must come from the table.
  const Case cases[] = {
      {"4096 MB", "Any", 4096, 0, Level::StandardQuality, 30},
      {"just below 3050 MB", "Any", 3049, 0, Level::LowQuality, 30},
      {"3050 MB", "Any", 3050, 0, Level::StandardQuality, 30},
      {"6000 MB", "Any", 6000, 0, Level::HighQuality, 60},
      {"a table entry wins over memory", "Pixel 7", 1024, 0, Level::VeryHighQuality, 60},
      {"vertical sync leaves the frame rate", "Any", 8192, 1, Level::HighQuality, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Stored preferences outlive Restart. Without this, the level stored by the previous row would
    // count as a saved choice and no recommendation would be made.
    engine::PlayerPrefs::DeleteAll();
    engine::SystemInfo::SetDeviceModel(c.model);
    engine::SystemInfo::SetSystemMemorySize(c.memory);
    engine::QualitySettings::SetVSyncCount(c.vSync);
    // A value no level sets, so the row with vertical sync can show that the frame rate was left
    // untouched.
    engine::Application::SetTargetFrameRate(-1);
    announced.clear();
    StartDetector();
    EXPECT_EQ(detector->CurrentQualitySettingLevel, c.level);
    EXPECT_EQ(Stored(), QualitySettingsDetector::LevelName(c.level));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int32_t>(c.level));
    EXPECT_EQ(announced, (std::vector<int32_t>{2}))
        << "announced once, before the engine switched from Standard";
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
  }
}

TEST_F(QualityTest, ASavedLevelIsAppliedWithoutBeingStoredAgainOrAnnounced) {
  PlayerPreferences::SetString("QualitySettingLevel", "HighQuality");
  // 1024 MB would recommend LowQuality, so HighQuality below can only come from the saved name.
  engine::SystemInfo::SetSystemMemorySize(1024);
  StartDetector();
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::HighQuality);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_TRUE(announced.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(engine::Application::targetFrameRate(), 30)
      << "paced by the engine's level before the saved one applied";
}

TEST_F(QualityTest, AChosenLevelOutlivesARestart) {
  StartDetector();
  detector->SetQuality(Level::VeryLowQuality);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  Restart();
  // The first start announced its recommendation and SetQuality its choice. Both are dropped, so
  // the list shows only what the second start does.
  announced.clear();
  StartDetector();
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::VeryLowQuality);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(announced.empty());
}

TEST_F(QualityTest, AStoredValueThatNamesNoLevelIsReportedAndReplacedByTheRecommendation) {
  struct Case {
    const char* name;
    std::string text;  // empty: an integer is stored instead
    const char* shown;
  };
  // "Invalid" does match a name, but the level it gives means no choice, so it ends like the
  // unknown texts. With 4096 MB the recommendation is StandardQuality in each row.
  const Case cases[] = {
      {"unknown name", "Ultra", "\"Ultra\""},
      {"other case", "highquality", "\"highquality\""},
      {"the Invalid enumerator", "Invalid", "\"Invalid\""},
      {"a number", "3", "\"3\""},
      {"bytes that are not UTF-8", "High\xff\xfe", "\"High\\xFF\\xFE\""},
      {"not a text", "", "not a level name"},
      {"a huge text, quoted shortened", std::string(100000, 'x'), "xxxx...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::PlayerPrefs::DeleteAll();
    if (c.text.empty()) {
      PlayerPreferences::SetInt("QualitySettingLevel", 3);
    } else {
      PlayerPreferences::SetString("QualitySettingLevel", c.text);
    }
    engine::SystemInfo::SetSystemMemorySize(4096);
    // Counted anew for each row, so warnings from earlier rows do not disturb the check for
    // exactly one more.
    const std::size_t before = Lines(engine::LogType::Warning).size();
    StartDetector();
    EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::StandardQuality);
    EXPECT_EQ(Stored(), "StandardQuality");
    const auto warnings = Lines(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), before + 1);
    EXPECT_NE(warnings.back().find(c.shown), std::string::npos) << warnings.back();
    // The row with 100000 letters would break this bound if the stored value were quoted whole.
    EXPECT_LT(warnings.back().size(), 200u);
  }
}

TEST_F(QualityTest, AStoredLevelTheEngineLacksStaysStoredWhileTheRunUsesTheRecommendation) {
  // Three names leave the indices 0 to 2, so the saved VeryHighQuality (4) is out of reach. The
  // LowQuality (1) recommended for 2048 MB fits and can be applied.
  engine::QualitySettings::SetNames({"VeryLowQuality", "LowQuality", "StandardQuality"});
  PlayerPreferences::SetString("QualitySettingLevel", "VeryHighQuality");
  engine::SystemInfo::SetSystemMemorySize(2048);
  StartDetector();
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::LowQuality);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(Stored(), "VeryHighQuality") << "the player's choice is not lost";
  EXPECT_FALSE(Lines(engine::LogType::Warning).empty());

  // A recommendation above the engine's levels leaves the engine's level.
  Restart();
  engine::QualitySettings::SetNames({"VeryLowQuality", "LowQuality", "StandardQuality"});
  // Level 0 differs from both the saved level and the HighQuality (3) that 8192 MB recommends, so
  // VeryLowQuality below can only have been taken over from the engine.
  engine::QualitySettings::SetQualityLevel(0);
  engine::SystemInfo::SetSystemMemorySize(8192);
  announced.clear();
  StartDetector();
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::VeryLowQuality);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(Stored(), "VeryHighQuality");
}

TEST_F(QualityTest, ALevelTheEngineLacksIsRefusedAndTheStoredChoiceKept) {
  StartDetector();
  detector->SetQuality(Level::HighQuality);
  // Drops the announcements of the start and of the accepted choice, so any entry left at the end
  // would come from a refused level.
  announced.clear();
  const int32_t fps = engine::Application::targetFrameRate();
  // Covers Invalid, a negative number and one above the enumerators. Each refusal logs one error,
  // which makes the three counted at the end.
  for (Level bad : {Level::Invalid, static_cast<Level>(-1), static_cast<Level>(9)}) {
    SCOPED_TRACE(static_cast<int32_t>(bad));
    detector->SetQuality(bad);
    EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::HighQuality);
    EXPECT_EQ(Stored(), "HighQuality");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(engine::Application::targetFrameRate(), fps);
  }
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(Lines(engine::LogType::Error).size(), 3u);
}

TEST_F(QualityTest, TheLevelListIsCheckedAgainstTheLevelNamesWithoutChangingIt) {
  // No frame runs here, so the detector's own start-up check cannot add to the errors counted
  // below.
  auto d = engine::GameObject::Create("Quality")->AddComponent<QualitySettingsDetector>();
  EXPECT_TRUE(d->ValidateQualitySettingsList());
  // Indices 1 and 2 both differ from the expected names, so a walk that went on would log two
  // errors.
  engine::QualitySettings::SetNames({"VeryLowQuality", "Low", "Medium"});
  EXPECT_FALSE(d->ValidateQualitySettingsList());
  const auto errors = Lines(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u) << "the walk stops at the first mismatch";
  EXPECT_NE(errors[0].find("Quality level 1 is named \"Low\""), std::string::npos) << errors[0];
  EXPECT_EQ(engine::QualitySettings::names().size(), 3u);
}

TEST_F(QualityTest, SubsurfaceMaterialsFromStandardQualityUpOnTheApplicationsDetector) {
  EXPECT_FALSE(QualitySettingsDetector::SwitchToUseSubSurfaceShaderMaterials()) << "no application";
  engine::Ref<CorvaneApp> app = StartApp();
  EXPECT_FALSE(QualitySettingsDetector::SwitchToUseSubSurfaceShaderMaterials()) << "no detector";
  // Hands the detector to the application, where the static query is expected to find it.
  app->QualitySettingsDetector = StartDetector();
  for (int32_t i = 0; i < 5; ++i) {
    detector->SetQuality(static_cast<Level>(i));
    EXPECT_EQ(QualitySettingsDetector::SwitchToUseSubSurfaceShaderMaterials(), i >= 2) << i;
  }
}

TEST(QualityLevelNames, ParseOnlyExactEnumeratorNames) {
  EXPECT_EQ(QualitySettingsDetector::AsQualitySettingLevel("VeryHighQuality"), Level::VeryHighQuality);
  EXPECT_EQ(QualitySettingsDetector::AsQualitySettingLevel("VeryLowQuality"), Level::VeryLowQuality);
  // Padding, other case, digits and partial names fail alike, because whole strings are compared.
  for (const char* bad : {"", " LowQuality", "LowQuality ", "lowquality", "1", "Low"})
    EXPECT_EQ(QualitySettingsDetector::AsQualitySettingLevel(bad), Level::Invalid) << bad;
}

}  // namespace
}  // namespace Corvane::Test
