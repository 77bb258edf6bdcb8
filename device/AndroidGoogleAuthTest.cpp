// The mobile account sign-in: last account, silent sign-in, then the
// sign-in screen's activity result, and the listener's lifetime.
#include "device/AndroidGoogleAuth.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "platform/signin/ScriptedSignIn.h"

namespace Corvane {
namespace {

using platform::signin::Outcome;
using platform::signin::ScriptedSignIn;
using Listener = AndroidActivityResultListener;

class AndroidGoogleAuthTest : public ::testing::Test {
 protected:
  AndroidGoogleAuthTest() {
    ScriptedSignIn::MobileAccount().Reset();
    Listener::ResetStandIn();
    AndroidGoogleAuth::LastSignedInAccountToken.reset();
    auth = engine::GameObject::Create("Auth")->AddComponent<AndroidGoogleAuth>();
    auth->GoogleAppClientId = "client.apps.local";
  }
  ~AndroidGoogleAuthTest() override {
    ScriptedSignIn::MobileAccount().Reset();
    Listener::ResetStandIn();
    AndroidGoogleAuth::LastSignedInAccountToken.reset();
  }
  engine::RoutineHandle Request() {
    // Records each callback as one string: a token "t" gives "ok t", and a failure gives "failed "
    // with nothing after the space, as the token is then empty.
    return auth->StartCoroutine(auth->RequestIdToken(
        [this](bool ok, const std::string& token) { answers.push_back((ok ? "ok " : "failed ") + token); }));
  }

  // Declared first, so the stage exists before the component is created and outlives the reference
  // to it.
  Corvane::Test::Stage stage;
  engine::Ref<AndroidGoogleAuth> auth;
  std::vector<std::string> answers;
};

TEST_F(AndroidGoogleAuthTest, ALastAccountAnswersAtOnceAndASilentSignInWithoutTheScreen) {
  AndroidGoogleAuth::LastSignedInAccountToken = "last-token";
  engine::RoutineHandle first = Request();
  // No frame has run yet: the last account is answered inside StartCoroutine.
  EXPECT_FALSE(first.running());
  EXPECT_THAT(answers, ::testing::ElementsAre("ok last-token"));
  EXPECT_EQ(ScriptedSignIn::MobileAccount().Requests(), 0);

  AndroidGoogleAuth::LastSignedInAccountToken.reset();
  // Scripted to take 2 frames, so the 3 run below are enough.
  ScriptedSignIn::MobileAccount().Script({Outcome::Success, "silent-token", "", 2});
  engine::RoutineHandle second = Request();
  stage.Frames(3);
  EXPECT_FALSE(second.running());
  EXPECT_THAT(answers, ::testing::ElementsAre("ok last-token", "ok silent-token"));
  EXPECT_TRUE(Listener::StartedRequests().empty());
  EXPECT_EQ(Listener::AttachedCount(), 0u);
}

TEST_F(AndroidGoogleAuthTest, TheScreenAnswersOnlyWithItsRequestCodeAndOnce) {
  ScriptedSignIn::MobileAccount().Script({Outcome::Cancel, "", "", 1});
  // Keeps the screen open so that the test chooses what arrives and when.
  Listener::HoldAnswers(true);
  engine::RoutineHandle run = Request();
  stage.Frames(3);
  EXPECT_THAT(Listener::StartedRequests(), ::testing::ElementsAre(AndroidGoogleAuth::IntentRequestCode));
  // A successful result, but with another request code, so the routine must go on waiting.
  Listener::DeliverResult(12345, -1, SignInResultIntent{true, "other-activity", 0, ""});
  stage.Frames(3);
  EXPECT_TRUE(run.running());
  EXPECT_TRUE(answers.empty());
  Listener::DeliverResult(AndroidGoogleAuth::IntentRequestCode, -1,
                          SignInResultIntent{true, "screen-token", 0, ""});
  // Delivered before the next frame, while the listener is still attached. The handler sees it,
  // but the first answer stands.
  Listener::DeliverResult(AndroidGoogleAuth::IntentRequestCode, -1, SignInResultIntent{true, "late", 0, ""});
  stage.Frames(2);
  EXPECT_FALSE(run.running());
  EXPECT_THAT(answers, ::testing::ElementsAre("ok screen-token"));
  EXPECT_EQ(Listener::AttachedCount(), 0u);
  // The accepted token contains the word "token", so logging it anywhere would be caught here.
  for (const auto& line : stage.log().lines()) EXPECT_EQ(line.message.find("token"), std::string::npos);
}

TEST_F(AndroidGoogleAuthTest, AClosedOrFailedScreenYieldsFailureOnceAndAMissingClientIdFailsTheRoutine) {
  ScriptedSignIn::MobileAccount().Script({Outcome::Cancel, "", "", 1});
  engine::RoutineHandle closed = Request();  // no screen here: closed by the player
  stage.Frames(3);
  EXPECT_FALSE(closed.running());
  EXPECT_THAT(answers, ::testing::ElementsAre("failed "));

  Listener::HoldAnswers(true);
  engine::RoutineHandle failed = Request();
  stage.Frames(2);
  // Unlike the closed screen above, this failure carries an intent, so its status is logged.
  Listener::DeliverResult(AndroidGoogleAuth::IntentRequestCode, 0,
                          SignInResultIntent{false, "", 12501, "cancelled"});
  stage.Frames(2);
  EXPECT_THAT(answers, ::testing::ElementsAre("failed ", "failed "));
  // The silent sign-in logs its failure earlier, so the last line belongs to the screen.
  EXPECT_THAT(stage.log().lines().back().message, ::testing::HasSubstr("unknown error: 12501 cancelled"));

  auth->GoogleAppClientId.clear();
  engine::RoutineHandle noClient = Request();
  // The exception ends the routine at its start: the answer count stays at 2 and no listener is
  // attached.
  EXPECT_TRUE(noClient.faulted());
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(Listener::AttachedCount(), 0u);
}

TEST_F(AndroidGoogleAuthTest, AResultFromThePlatformsThreadReachesTheCallbackOnTheMainThread) {
  ScriptedSignIn::MobileAccount().Script({Outcome::Cancel, "", "", 1});
  Listener::HoldAnswers(true);
  const std::thread::id main = std::this_thread::get_id();
  // A default id matches no running thread, so the final comparison also fails if the callback
  // never ran.
  std::thread::id calledOn;
  engine::RoutineHandle run = auth->StartCoroutine(
      auth->RequestIdToken([&calledOn](bool, const std::string&) { calledOn = std::this_thread::get_id(); }));
  stage.Frames(2);
  std::thread platform([] {
    // Many deliveries in a row let some overlap with the routine taking the first answer and
    // detaching its listener.
    for (int i = 0; i < 50; ++i)
      Listener::DeliverResult(AndroidGoogleAuth::IntentRequestCode, -1, SignInResultIntent{true, "t", 0, ""});
  });
  while (run.running()) stage.Frame();
  // The thread must be joined before its object is destroyed, or std::terminate is called.
  platform.join();
  EXPECT_EQ(calledOn, main);
}

}  // namespace
}  // namespace Corvane
