/*
 * Starts the application on an engine stepped frame by frame and checks what happens in which
 * order: the start routines, the scene change after them, which of two application objects
 * survives, the preferences and logger set-up, and the main-thread queue. The harness's setup has
 * to be filled before Boot, which reads it; loading a start scene then builds the objects, and
 * stepping frames moves them on. Results are read from the shared trace that helper components
 * write, from the captured log and from the list of loaded scenes. A new harness empties that
 * trace, so a test doesn't see entries of an earlier one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/AppTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/App.h"
#include "engine/Application.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace Corvane::Test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Reads the number behind the first '@', so "S1.end@5" gives 5. The entry must contain one:
// otherwise npos + 1 wraps to 0 and stoi gets the whole text, which throws when it starts with a
// letter.
int FrameOf(const std::string& entry) { return std::stoi(entry.substr(entry.find('@') + 1)); }

class AppStart : public ::testing::Test {
 protected:
  AppHarness h;
};

TEST_F(AppStart, StartRoutinesStartInOneFrameAndReadinessWaitsForTheLast) {
  // Hierarchy: App > S1 (3 frames) > S2 (1 frame); App > S3 (0 frames).
  h.setup.services = {{"S1", -1, 3}, {"S2", 0, 1}, {"S3", -1, 0}};
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  h.Frame();  // the scene loads, the application wakes
  ASSERT_TRUE(h.App());
  h.Frame();  // its start routine runs
  // A copy, so the compared entries stay put while later frames append to the shared list. S3
  // waits no frames and has already written its end, which makes four entries, with the three
  // starts still in front.
  const auto trace = AppTrace();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[0].substr(0, 9), "S1.start@");
  EXPECT_EQ(trace[1].substr(0, 9), "S2.start@");
  EXPECT_EQ(trace[2].substr(0, 9), "S3.start@");
  EXPECT_EQ(FrameOf(trace[0]), FrameOf(trace[1]));
  EXPECT_EQ(FrameOf(trace[0]), FrameOf(trace[2]));
  const int started = FrameOf(trace[0]);

  int readyAt = -1;
  // The cap of 50 frames ends the loop when the start never finishes, so the test fails on the
  // expectations below instead of hanging.
  while (!h.App()->HasFinishedStartRoutines() && engine::Time::frameCount < 50) {
    EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Startup")) << "nothing loads before the children are done";
    h.Frame();
  }
  readyAt = engine::Time::frameCount;
  // The waits of 3, 1 and 0 frames run side by side, so the longest decides: 3, not their sum of
  // 4.
  EXPECT_EQ(readyAt, started + 3) << "the slowest routine ends three frames after the start";
  EXPECT_THAT(AppTrace(), Contains("S1.end@" + std::to_string(started + 3)));
  EXPECT_THAT(h.LoadedSceneNames(), Contains("LoadScreen")) << "the main scene is requested at once";
  ASSERT_TRUE(h.RunUntil([&] { return h.App()->LoadingScreenFinished; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HUD");
  ASSERT_EQ(h.App()->BackStack().size(), 1u);
  EXPECT_EQ(h.App()->Intent.SceneName(), "HUD");
}

// doneAt must outlive the wait, since the frame is written through it only when the coroutine
// resumes.
engine::Routine WaitForChildren(int* doneAt) {
  co_await Tolvar::App::IsDoneStartingChildren();
  *doneAt = engine::Time::frameCount;
}

class Waiter : public engine::Behaviour {};

TEST_F(AppStart, IsDoneStartingChildrenEndsOnlyAfterTheLastStartRoutine) {
  h.setup.services = {{"Slow", -1, 4}, {"Fast", -1, 1}};
  h.Boot({"Startup", "LoadScreen", "HUD"});
  auto host = engine::GameObject::Create("Host");
  // The host carries the waiting coroutine and must survive the scene changes that the start-up
  // brings.
  engine::DontDestroyOnLoad(host);
  int doneAt = -1;
  host->AddComponent<Waiter>()->StartCoroutine(WaitForChildren(&doneAt));
  engine::SceneManager::LoadScene(0);
  // The second frame starts the routines, so after three frames Fast may have ended its single
  // wait while Slow still has frames to go. A wait that ended with the first finished routine
  // would show here.
  h.Frames(3);
  EXPECT_EQ(doneAt, -1);
  ASSERT_TRUE(h.RunUntil([&] { return doneAt >= 0; }));
  const auto slowEnd = std::find_if(AppTrace().begin(), AppTrace().end(),
                                    [](const std::string& s) { return s.rfind("Slow.end@", 0) == 0; });
  ASSERT_NE(slowEnd, AppTrace().end());
  EXPECT_GE(doneAt, FrameOf(*slowEnd));
}

TEST_F(AppStart, WithoutChildServicesTheMainSceneIsRequestedInTheFirstStep) {
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  h.Frame();
  h.Frame();
  ASSERT_TRUE(h.App());
  EXPECT_TRUE(h.App()->HasFinishedStartRoutines());
  EXPECT_THAT(h.LoadedSceneNames(), Contains("LoadScreen"));
}

TEST_F(AppStart, TheFirstApplicationObjectWinsAndLaterOnesDestroyThemselves) {
  for (bool otherClass : {false, true}) {
    SCOPED_TRACE(otherClass ? "later object of another class" : "later object of the same class");
    // The setup differs per pass and must be filled before Boot, so each pass makes its own
    // harness; the fixture's h is never booted in this test.
    AppHarness local;
    local.setup.secondApp = true;
    local.setup.secondAppOther = otherClass;
    local.Boot({"Startup", "LoadScreen", "HUD"});
    engine::SceneManager::LoadScene(0);
    local.Frame();
    ASSERT_TRUE(local.App());
    EXPECT_EQ(local.App()->gameObject().name(), "App");
    local.Frame();
    EXPECT_FALSE(engine::GameObject::Find("SecondApp"));
    // Destroying the later application object has to take its children along.
    EXPECT_FALSE(engine::GameObject::Find("SecondChild"));
  }
}

TEST_F(AppStart, WakeChecksPreferencesSetsTheLoggerAndBroadcastsAppAwake) {
  h.setup.awakeReceiver = true;
  h.setup.appPrefs = [](Tolvar::AppPreferences& p) {
    p.LogTags = {"Net", "Audio"};
    p.Prefix = "";
  };
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::Debug::Log("before");
  engine::SceneManager::LoadScene(0);
  h.Frame();
  EXPECT_THAT(AppTrace(), Contains("Receiver.AppAwake"));
  // LogTags lists the tags to silence, not the ones to keep: both come out disabled below.
  EXPECT_TRUE(Has(h.Console(engine::LogType::Log), "Disabling logs Net, Audio"));
  EXPECT_FALSE(Tolvar::Log::EnabledTag("Net"));
  EXPECT_FALSE(Tolvar::Log::EnabledTag("Audio"));
  EXPECT_EQ(Tolvar::Log::Prefix(), "");
}

TEST_F(AppStart, EmptyLogTagsDisableNothing) {
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  h.Frame();
  EXPECT_FALSE(Has(h.Console(engine::LogType::Log), "Disabling logs"));
  EXPECT_EQ(Tolvar::Log::Prefix(), "{datetime}");
}

TEST_F(AppStart, MissingPreferencesAreAnAssertionAndNothingLoads) {
  h.setup.withPreferences = false;
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  h.Frames(5);
  // LogLines joins level, tag and message with '|', so this part matches a line by level and tag
  // alone.
  EXPECT_TRUE(Has(h.LogLines(), "5|ASSERT|"));
  EXPECT_TRUE(Has(h.LogLines(), "App requires properly configured preferences"));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Startup"));
}

TEST_F(AppStart, StartSceneVariantsLeadToTheMainSceneAndOtherScenesStay) {
  {
    AppHarness local;
    local.BootAndStart({"Startup_Landscape", "LoadScreen", "HUD"});
    EXPECT_THAT(local.LoadedSceneNames(), ElementsAre("HUD"));
  }
  {
    // A development start in another scene: nothing is loaded.
    AppHarness local;
    local.Boot({"Arena", "Startup", "LoadScreen", "HUD"});
    // Arena is loaded first and the start scene added beside it, so the application wakes with
    // Arena already open. The back stack then gets one entry, for Arena, and no main scene is
    // requested.
    engine::SceneManager::LoadScene("Arena");
    local.Frame();
    engine::SceneManager::LoadScene("Startup", engine::LoadSceneMode::Additive);
    local.Frames(4);
    ASSERT_TRUE(local.App());
    EXPECT_TRUE(local.App()->HasFinishedStartRoutines());
    ASSERT_EQ(local.App()->BackStack().size(), 1u);
    EXPECT_EQ(local.App()->BackStack()[0].SceneName(), "Arena");
    EXPECT_TRUE(local.App()->BackStack()[0] == local.App()->Intent);
    EXPECT_THAT(local.LoadedSceneNames(), ElementsAre("Arena", "Startup"));
  }
}

TEST_F(AppStart, ActionsQueuedFromAnotherThreadRunOnTheMainThreadInOrder) {
  h.BootAndStart({"Startup", "LoadScreen", "HUD"});
  std::vector<int> ran;
  std::vector<bool> onMain;
  std::thread worker([&] {
    // The index i is captured by value because the action runs after the loop has moved on; ran
    // and onMain are captured by reference and outlive the frame that runs the actions.
    for (int i = 0; i < 5; ++i)
      CorvaneApp::ExecuteOnMainThread([&, i] {
        ran.push_back(i);
        onMain.push_back(engine::Application::IsMainThread());
      });
  });
  // Joining first means that all five actions are queued before the frame. It also lets the empty
  // check prove that queueing alone runs nothing on the worker.
  worker.join();
  EXPECT_THAT(ran, IsEmpty());
  h.Frame();
  EXPECT_THAT(ran, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(onMain, ElementsAre(true, true, true, true, true));
}

}  // namespace
}  // namespace Corvane::Test
