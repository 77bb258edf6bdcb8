/*
 * Checks that Apply refuses impossible screen sizes with one logged error and no change to the
 * screen, and that it accepts a real size. The fixture replaces process-wide state (preference
 * store, screen, console handler, application log) and resets it afterwards, so each test starts
 * from the same 1280 x 720 window.
 */
#include "app/StartupDisplaySetup.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "net/ServerPreferences.h"

namespace Corvane::Test {
namespace {

// A windowed 1280 x 720 screen, a preference store in a temporary folder and
// the console recorded.
class DisplaySetupTest : public ::testing::Test {
 protected:
  DisplaySetupTest() : console(std::make_shared<engine::ConsoleRecorder>()) {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir is taken
    // from it only afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "display-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir = tmpl;
    engine::PlayerPrefs::Open(dir);
    engine::Screen::Reset();
    engine::Screen::SetResolution(1280, 720, false);
    engine::Debug::SetLogHandler(console);
    // The application log writes to the console once it knows its main thread.
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::Initialize(std::this_thread::get_id());
  }
  ~DisplaySetupTest() override {
    Tolvar::Log::ResetForTesting();
    engine::Debug::SetLogHandler(nullptr);
    engine::Screen::Reset();
    // The store is closed before its folder is deleted below.
    engine::PlayerPrefs::Close();
    ServerPreferences::ResetForTesting();
    // With an error code, remove_all reports a failed delete through it instead of throwing, which
    // matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Keeps only error lines, in the order they were recorded.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : console->lines())
      if (l.type == engine::LogType::Error) out.push_back(l.text);
    return out;
  }

  std::filesystem::path dir;
  std::shared_ptr<engine::ConsoleRecorder> console;
};

TEST_F(DisplaySetupTest, SettingsThatAreNoScreenSizeAreRefusedWithOneLineAndChangeNothing) {
  struct Case {
    const char* name;
    StartupDisplaySetup::Prefs prefs;
    const char* line;
  };
  // Built after the fixture has opened an empty store, so GetSavedPrefs returns the fresh-install
  // defaults here.
  const Case cases[] = {
      {"a fresh install's saved settings", StartupDisplaySetup::GetSavedPrefs(),
       "The display settings are not applied: 0x0 is not a screen resolution"},
      {"full screen at 0 x 0",
       {true, {0, 0}},
       "The display settings are not applied: 0x0 is not a screen resolution"},
      {"a negative width",
       {true, {-1920, 1080}},
       "The display settings are not applied: -1920x1080 is not a screen resolution"},
      {"a negative height",
       {false, {1920, -1}},
       "The display settings are not applied: 1920x-1 is not a screen resolution"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the lines of the previous case, so the count below belongs to this one.
    console->Clear();
    // Starts as true, so a call that throws also fails the EXPECT_FALSE.
    bool applied = true;
    EXPECT_NO_THROW(applied = StartupDisplaySetup::Apply(c.prefs));
    EXPECT_FALSE(applied);
    // Comparing whole vectors requires exactly one error with exactly this text.
    EXPECT_EQ(Errors(), (std::vector<std::string>{c.line}));
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_FALSE(engine::Screen::fullScreen()) << "not even the full-screen flag changes";
  }
  // Shows that a valid size still goes through, so the refusals above are not simply Apply failing
  // every time.
  EXPECT_TRUE(StartupDisplaySetup::Apply({true, {1920, 1080}}));
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_TRUE(engine::Screen::fullScreen());
}

}  // namespace
}  // namespace Corvane::Test
