/*
 * Checks that returning from the background restarts the application only after a long enough
 * pause. Start places a RelaunchGame on an object that outlives scene changes and counts restarts
 * through OnAppRestart; Background then moves the virtual clock, so no real time passes.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/RelaunchGame.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Corvane::Test {
namespace {

class Relaunch : public ::testing::Test {
 protected:
  void Start(int32_t seconds) {
    h.BootAndStart({"Startup", "LoadScreen", "HUD"});
    auto go = engine::GameObject::Create("Relauncher");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<Tolvar::App::DoNotDestroyDuringRestart>();
    engine::Ref<RelaunchGame> relaunch = go->AddComponent<RelaunchGame>();
    relaunch->_secondsToRestart = seconds;
    app = h.App();
    relaunch->GiveHost(app);
    app->OnAppRestart.Add([this] { ++restarts; });
    h.Frame();
  }
  // Sends the application to the background for `seconds` and brings it back.
  void Background(double seconds) {
    engine::Engine::current()->SetApplicationPause(true);
    engine::Engine::current()->virtualClock()->Advance(seconds);
    engine::Engine::current()->SetApplicationPause(false);
    // The check begun on resume waits for the next frame before it reads the frame time, so frames
    // must run before restarts is examined.
    h.Frames(2);
  }
  AppHarness h;
  engine::Ref<CorvaneApp> app;
  int restarts = 0;
};

// With a limit of 600 seconds, 540 is too short and exactly 600 is enough: the bound is inclusive.
TEST_F(Relaunch, ALongEnoughPauseRestartsUnlessTheConflictDialogShows) {
  Start(600);
  Background(9 * 60);
  EXPECT_EQ(restarts, 0);
  app->ShowSessionConflictDialog(CorvaneApp::ConflictFrom::HUD);
  Background(11 * 60);
  EXPECT_EQ(restarts, 0) << "the session-conflict dialog is showing";
  app->SessionConflictClosed();
  Background(10 * 60);
  EXPECT_EQ(restarts, 1);
}

TEST_F(Relaunch, ZeroSecondsSwitchesTheRelaunchOff) {
  Start(0);
  Background(24 * 3600);
  EXPECT_EQ(restarts, 0);
}

}  // namespace
}  // namespace Corvane::Test
