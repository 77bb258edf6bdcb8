/*
 * Drives the graphics settings dialog on a dialog stack and checks its two ways of taking a
 * change. A quality level chosen in the list marks the dialog dirty, and ApplyChanges then hands
 * it to the detector, stores it and reports it. A switch to full screen or to a listed resolution
 * takes effect at once and opens a question; a Yes to full screen is stored and reported, while
 * the other endings tested here restore the earlier screen. The fixture ties the server clock to
 * game time, so stepping frames runs the question's countdown.
 */
#include "ui/GraphicsSettingsDialog.h"

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "net/ServerPreferences.h"
#include "ui/DialogTestSupport.h"
#include "ui/FullscreenConfirmDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using Level = QualitySettingsDetector::QualitySettingLevel;

// The dialog stack with the application's quality detector at
// StandardQuality, a windowed 1280 x 720 screen, a store in a temporary
// folder, and a graphics settings template with a three-level list and the
// content's fullscreen confirmation. The settings reports are recorded.
class GraphicsSettingsTest : public DialogTest {
 protected:
  // The store is opened and the quality, memory and screen settings are fixed before the detector
  // is created, so that it starts from known values and the tests can count on StandardQuality.
  GraphicsSettingsTest() {
    // mkdtemp replaces the trailing X characters in place, so the path has to be a writable
    // string, and dir takes it after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "graphics-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir = tmpl;
    engine::PlayerPrefs::Open(dir);
    engine::QualitySettings::Reset();
    engine::SystemInfo::SetSystemMemorySize(4096);
    engine::Screen::SetResolution(1280, 720, false);
    // The confirmation counts down on the server clock: here, game time.
    Utils::ServerEpochMs = [] { return static_cast<double>(engine::Time::time) * 1000.0; };
    GraphicsSettingsDialog::SettingsReport = [this](std::string_view level, bool fullscreen) {
      reports.emplace_back(std::string(level), fullscreen);
    };
    detector = engine::GameObject::Create("Quality")->AddComponent<QualitySettingsDetector>();
    app->QualitySettingsDetector = detector;
    Frame();

    graphics = MakeTemplate<GraphicsSettingsDialog>("GraphicsSettings");
    engine::GameObject& root = graphics->gameObject();
    graphics->_qualityLevelDropdown = Control<engine::Dropdown>(root, "Quality");
    graphics->_fullscreen = Control<engine::Toggle>(root, "Fullscreen");
    // List positions follow this order: 0 is low, 1 standard, 2 high. The tests pass these
    // positions to SetValue and OnQualitySelectionChanged.
    graphics->_dropdownOptions = {{"Graphics_Low", Level::LowQuality},
                                  {"Graphics_Standard", Level::StandardQuality},
                                  {"Graphics_High", Level::HighQuality}};
    // A single entry, so position 0 is the one valid choice, and it differs from the running 1280
    // x 720.
    graphics->_attainableResolutions = {{1024, 768}};
    graphics->_fullscreenConfirmDialog =
        DialogContentTemplate("FullscreenConfirmDialog")->GetComponent<FullscreenConfirmDialog>();
  }
  // SettingsReport is static and captures this fixture, so it must be cleared before the fixture
  // goes. The store is closed before its folder is removed, and the error code keeps a failed
  // removal from throwing out of a destructor.
  ~GraphicsSettingsTest() override {
    GraphicsSettingsDialog::SettingsReport = nullptr;
    Utils::ServerEpochMs = nullptr;
    engine::PlayerPrefs::Close();
    ServerPreferences::ResetForTesting();
    engine::QualitySettings::Reset();
    engine::SystemInfo::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  template <class T>
  static engine::Ref<T> Control(engine::GameObject& root, const char* name) {
    engine::Ref<engine::GameObject> g = engine::Template::NewChild(root, name);
    g->AddComponent<engine::RectTransform>();
    return g->AddComponent<T>();
  }
  engine::Ref<GraphicsSettingsDialog> Open() {
    engine::Ref<GraphicsSettingsDialog> d = graphics->Show();
    Frames(2);
    return d;
  }
  // Looks at the top of the stack alone: null when the stack is empty or when another dialog, such
  // as the settings dialog itself, is on top.
  engine::Ref<FullscreenConfirmDialog> Question() const {
    engine::Ref<Tolvar::DialogStack::Dialog> top = stack->TopDialog();
    return top ? top.as<FullscreenConfirmDialog>() : engine::Ref<FullscreenConfirmDialog>();
  }
  // The dash is what an absent key gives, so it cannot be mistaken for a level name.
  static std::string StoredQuality() { return PlayerPreferences::GetString("QualitySettingLevel", "-"); }

  std::filesystem::path dir;
  engine::Ref<QualitySettingsDetector> detector;
  engine::Ref<GraphicsSettingsDialog> graphics;
  std::vector<std::pair<std::string, bool>> reports;
};

TEST_F(GraphicsSettingsTest, TheListShowsTheOptionsInOrderWithTheCurrentLevelChosenQuietly) {
  ASSERT_EQ(detector->CurrentQualitySettingLevel, Level::StandardQuality);
  engine::Ref<GraphicsSettingsDialog> d = Open();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->_qualityLevelDropdown->options().size(), 3u);
  EXPECT_EQ(d->_qualityLevelDropdown->options()[0].text, "Graphics_Low") << "the key without a texts table";
  EXPECT_EQ(d->_qualityLevelDropdown->value(), 1);
  EXPECT_FALSE(d->IsDirty());
  EXPECT_FALSE(d->_fullscreen->gameObject().activeSelf()) << "the full-screen toggle is switched off";
}

TEST_F(GraphicsSettingsTest, ALevelTakesEffectOnlyThroughTheApplyControl) {
  engine::Ref<GraphicsSettingsDialog> d = Open();
  d->_qualityLevelDropdown->SetValue(2);
  EXPECT_TRUE(d->IsDirty());
  d->Dismiss();
  Frames(2);
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::StandardQuality) << "closed without applying";
  EXPECT_EQ(StoredQuality(), "StandardQuality");
  EXPECT_TRUE(reports.empty());

  d = Open();
  for (int32_t ignored : {-1, 3, 1}) {  // outside the list, and the current level
    d->OnQualitySelectionChanged(ignored);
    EXPECT_FALSE(d->IsDirty()) << ignored;
  }
  d->_qualityLevelDropdown->SetValue(2);
  d->ApplyChanges();
  // The second call finds nothing pending, so the report list checked below still holds one entry.
  d->ApplyChanges();
  EXPECT_FALSE(d->IsDirty());
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::HighQuality);
  // HighQuality has index 3 in the engine but position 2 in the dropdown; the two numberings are
  // separate.
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(StoredQuality(), "HighQuality");
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"HighQuality", false}})) << "reported once";

  // A level the engine lacks is refused by the detector and not reported.
  engine::QualitySettings::SetNames({"VeryLowQuality", "LowQuality", "StandardQuality", "HighQuality"});
  // The appended option makes position 3 valid, which the loop above saw ignored. HighQuality
  // keeps index 3 in the shortened name list, while VeryHighQuality has no entry there.
  d->_dropdownOptions.push_back({"Graphics_VeryHigh", Level::VeryHighQuality});
  d->OnQualitySelectionChanged(3);
  d->ApplyChanges();
  EXPECT_EQ(detector->CurrentQualitySettingLevel, Level::HighQuality);
  EXPECT_EQ(StoredQuality(), "HighQuality");
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GraphicsSettingsTest, FullScreenIsKeptOnlyWhenConfirmed) {
  engine::Ref<GraphicsSettingsDialog> d = Open();
  d->_fullscreen->SetIsOn(true);
  EXPECT_TRUE(engine::Screen::fullScreen()) << "applied at once";
  ASSERT_TRUE(Question());
  Question()->OnNo();  // the player says no, or the question times out
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_FALSE(d->_fullscreen->isOn()) << "the toggle shows the kept setting";
  // The key stays absent rather than being written as 0: nothing is stored for a change that was
  // refused.
  EXPECT_FALSE(PlayerPreferences::HasKey("fullscreenMode"));
  EXPECT_TRUE(reports.empty());

  d->_fullscreen->SetIsOn(true);
  ASSERT_TRUE(Question());
  Question()->OnYes();
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_TRUE(d->CurrentScreenPrefs().Fullscreen);
  EXPECT_EQ(PlayerPreferences::GetInt("fullscreenMode", -1), 1);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"StandardQuality", true}}));

  // Cleared so that the comparison below sees the report of leaving full screen alone.
  reports.clear();
  d->_fullscreen->SetIsOn(false);
  EXPECT_EQ(stack->TopDialog(), d) << "leaving full screen asks nothing";
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_EQ(PlayerPreferences::GetInt("fullscreenMode", -1), 0);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"StandardQuality", false}}));
}

TEST_F(GraphicsSettingsTest, AnUnansweredSwitchToFullScreenRevertsAfterFifteenSeconds) {
  engine::Ref<GraphicsSettingsDialog> d = Open();
  d->_fullscreen->SetIsOn(true);
  ASSERT_TRUE(Question());
  // A frame is 20 ms of game time. These 725 frames stay below fifteen seconds, and the 100 that
  // follow bring the total to 16.5 s, past the last whole-second tick.
  Frames(725);  // 14.5 s
  EXPECT_TRUE(engine::Screen::fullScreen());
  Frames(100);  // the countdown ticks whole seconds
  EXPECT_FALSE(engine::Screen::fullScreen()) << "answered No by its countdown";
  EXPECT_EQ(stack->TopDialog(), d);
  EXPECT_FALSE(d->_fullscreen->isOn());
  EXPECT_FALSE(PlayerPreferences::HasKey("fullscreenMode"));
}

TEST_F(GraphicsSettingsTest, HoweverTheQuestionEndsWithoutYesTheWindowComesBack) {
  // end is called once the question is open, so its closures look the question up when they run
  // and not when the table is built.
  struct Case {
    const char* name;
    std::function<void(engine::Ref<GraphicsSettingsDialog>)> end;
  };
  auto destroy = [this](engine::Object& o) {
    engine::Destroy(engine::Ref<engine::Object>(&o));
    Frame();
  };
  const Case cases[] = {
      {"the player says no", [this](auto) { Question()->OnNo(); }},
      {"the countdown runs out", [this](auto) { Frames(825); }},
      {"the stack is cleared", [this](auto) { stack->Clear(); }},
      {"the question is popped", [this](auto) { stack->Pop(); }},
      {"the question is destroyed", [&](auto) { destroy(Question()->gameObject()); }},
      {"the settings dialog is dismissed first", [](auto d) { d->Dismiss(); }},
      {"the settings dialog is destroyed", [&](auto d) { destroy(d->gameObject()); }},
  };
  // The cases share one fixture, so each round has to leave an empty stack and a windowed screen
  // for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<GraphicsSettingsDialog> d = Open();
    d->_fullscreen->SetIsOn(true);
    ASSERT_TRUE(Question());
    ASSERT_TRUE(engine::Screen::fullScreen());
    c.end(d);
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_FALSE(PlayerPreferences::HasKey("fullscreenMode"));
    EXPECT_FALSE(Question()) << "no question is left open";
    // The reference tests false once its object is destroyed, as in the last case, so the toggle
    // is checked just where the dialog still exists.
    if (d) {
      EXPECT_FALSE(d->_fullscreen->isOn()) << "the toggle shows the kept setting";
    }
    // 825 frames are 16.5 s, longer than the countdown, so a timer left running by the ended
    // question would show up here.
    Frames(825);
    EXPECT_FALSE(engine::Screen::fullScreen()) << "and nothing switches later";
    stack->Clear();
    Frame();
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(GraphicsSettingsTest, AResolutionThatIsNoScreenSizeIsRefusedAndNothingChanges) {
  // A check of the width alone would let the third entry through, and a check of the height alone
  // the second.
  graphics->_attainableResolutions = {{0, 0}, {-1280, 720}, {1024, 0}};
  engine::Ref<GraphicsSettingsDialog> d = Open();
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NO_THROW(d->OnResolutionChange(i));
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(stack->TopDialog(), d) << "nothing to confirm";
    EXPECT_EQ(d->NextScreenPrefs().Resolution, (GraphicsSettingsDialog::Resolution{1280, 720}));
  }
  EXPECT_FALSE(PlayerPreferences::HasKey("resolutionWidthKey"));
}

TEST_F(GraphicsSettingsTest, AResolutionOutsideTheListIsIgnoredAndAnUnconfirmedOneReverts) {
  engine::Ref<GraphicsSettingsDialog> d = Open();
  // The list has one entry, so 1 is just past its end.
  d->OnResolutionChange(1);
  d->OnResolutionChange(-1);
  EXPECT_EQ(stack->TopDialog(), d);
  // The screen is already 1024 wide while the question is open; No puts both sides of the earlier
  // size back.
  d->OnResolutionChange(0);
  EXPECT_EQ(engine::Screen::width(), 1024);
  ASSERT_TRUE(Question());
  Question()->OnNo();
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_FALSE(PlayerPreferences::HasKey("resolutionWidthKey"));
}

TEST_F(GraphicsSettingsTest, AChangeThatCannotBeConfirmedIsNotKept) {
  // Cleared on the template before the dialog is shown. With no question to ask, the switch is
  // already undone when SetIsOn returns; no frame has to pass.
  graphics->_fullscreenConfirmDialog = {};
  engine::Ref<GraphicsSettingsDialog> d = Open();
  d->_fullscreen->SetIsOn(true);
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_FALSE(d->_fullscreen->isOn());
  EXPECT_FALSE(PlayerPreferences::HasKey("fullscreenMode"));
}

}  // namespace
}  // namespace Corvane::Test
