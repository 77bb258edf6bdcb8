// The sign-in callback link: what is ours and what its code is, how the
// component takes links from the intent, and that hostile links change nothing.
#include "device/DeepLinkRegistration.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/Account/IAccountEvents.h"
#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "client/ViewModelServices.h"
#include "device/AndroidIntent.h"
#include "device/IAuthCodeReceiver.h"
#include "device/SignInCallbackLink.h"
#include "engine/GameObject.h"

namespace Corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Accepted without a code and refused both leave the code at nullopt, so the accepted field is
// what tells the two results apart.
TEST(SignInCallbackLinkTest, OnlyOurSchemeAndHostAreAcceptedAndTheCodeIsTheDecodedParameter) {
  struct Case {
    std::string link;
    bool accepted;
    std::optional<std::string> code;
  };
  // The row with "a%2Fb%26c" fixes the order of work: parameters are split at "&" first and
  // decoded after. Decoding first would turn %26 into a separator and cut the code to "a/b"
  // instead of "a/b&c". A parameter given twice refuses the whole link, even when it is x and not
  // code.
  const std::vector<Case> cases = {
      {"skariths://auth?code=abc123", true, "abc123"},
      {"SKARITHS://Auth?code=abc", true, "abc"},
      {"skariths://auth/?code=abc", true, "abc"},
      // Only the code's own value, not the parameters after it.
      {"skariths://auth?code=abc&state=xyz", true, "abc"},
      {"skariths://auth?state=xyz&code=a%2Fb%26c", true, "a/b&c"},
      // Ours without a code: accepted, no login.
      {"skariths://auth?code=", true, std::nullopt},
      {"skariths://auth?code", true, std::nullopt},
      {"skariths://auth", true, std::nullopt},
      // An empty query, one before a fragment (found by fuzzing: it crashed
      // the parameter reader).
      {"skariths://auth?", true, std::nullopt},
      {"skariths://auth?#ode=2cab?aex", true, std::nullopt},
      {"skariths://auth?code=abc#frag", true, "abc"},
      // Not ours.
      {"https://auth?code=abc", false, std::nullopt},
      {"evil://auth?code=abc", false, std::nullopt},
      {"skariths://authx?code=abc", false, std::nullopt},
      {"skariths://evil.example/auth?code=abc", false, std::nullopt},
      {"skariths://user@auth?code=abc", false, std::nullopt},
      {"skariths://auth:8080?code=abc", false, std::nullopt},
      {"skariths://auth/../etc/passwd?code=abc", false, std::nullopt},
      {"skariths://auth/%2e%2e/x?code=abc", false, std::nullopt},
      {"skariths://auth/deck?code=abc", false, std::nullopt},
      {"skariths://auth?code=abc&code=def", false, std::nullopt},
      {"skariths://auth?x=1&code=abc&x=2", false, std::nullopt},
      {"skariths://auth?code=%ff%fe", false, std::nullopt},
      {"skariths://auth?code=a\xc3(", false, std::nullopt},
      {"skariths://auth?code=" + std::string(100 * 1024, 'a'), false, std::nullopt},
      {"not a link at all", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The trace is cut to 80 characters because one row is a link of more than 100 KiB.
    SCOPED_TRACE(c.link.substr(0, 80));
    const SignInCallbackLink link = SignInCallbackLink::Parse(c.link);
    EXPECT_EQ(link.accepted, c.accepted);
    EXPECT_EQ(link.code, c.code);
    // A reason is present exactly when the link is refused.
    EXPECT_EQ(link.reason.empty(), c.accepted);
    EXPECT_EQ(link.reason.find("abc"), std::string::npos) << "the reason never quotes the link";
  }
}

// The tests need only the address of this object: app->Auth pointing at it means the account layer
// is up, and null means it is not.
class FakeAuthority : public Account::IAuthAuthority {
 public:
  void LogOut() override {}
  void ShowAccount(bool, const Scripts::User::AccountInfo&) override {}
};

// Records the codes it is handed, in order, and lets a test switch the pending sign-in on and off.
class FakeLoginScreen : public IAuthCodeReceiver {
 public:
  bool SignInPending() const override { return pending; }
  // The code is taken by value, so the coroutine owns its text and does not depend on the caller's
  // string.
  engine::Routine AuthenticateFromCode(std::string code) override {
    codes.push_back(code);
    co_return;
  }
  bool pending = true;
  std::vector<std::string> codes;
};

// The application with its account layer up, a login screen waiting for a
// code, and the component on a scene object (started by the first frame).
class DeepLinkRegistrationTest : public ::testing::Test {
 protected:
  // The intent's link and the login screen are static and outlive a single test, so both are set
  // here before the component exists.
  DeepLinkRegistrationTest() {
    AndroidIntent::SetDataString(std::nullopt);
    app = Corvane::Test::AddGameApp({});
    app->Auth = &authority;
    DeepLinkRegistration::SetLoginScreen(screen);
    links = engine::GameObject::Create("DeepLinks")->AddComponent<DeepLinkRegistration>();
    GiveServices(*links, app);
    // Added before the first frame, so a link taken at start would be recorded too.
    links->OnDeeplinkDetected.Add(this, [this](const std::string& link) { detected.push_back(link); });
    stage.Frame();
  }
  // Clears the static link and screen for the next test. The app must also drop its pointer to
  // authority, because authority is destroyed before stage, the member declared first.
  ~DeepLinkRegistrationTest() override {
    AndroidIntent::SetDataString(std::nullopt);
    DeepLinkRegistration::SetLoginScreen({});
    if (app) app->Auth = nullptr;
  }

  // The intent carries this link and the app comes back to the front.
  void Resume(std::optional<std::string> link) {
    // The link must be in place before the pause ends, as that is when the component reads the
    // intent.
    AndroidIntent::SetDataString(std::move(link));
    stage.engine().SetApplicationPause(true);
    stage.engine().SetApplicationPause(false);
    // Gives the routine that hands over the code frames to run in before the caller checks the
    // result.
    stage.Frames(2);
  }

  // The comparison adds 1 for a line with this tag and 0 for any other.
  size_t LinesOf(const std::string& tag) {
    size_t n = 0;
    for (const auto& line : stage.log().lines()) n += line.tag == tag;
    return n;
  }

  Corvane::Test::Stage stage;
  FakeAuthority authority;
  // The component keeps only a weak_ptr, so this member is what keeps the screen alive during a
  // test.
  std::shared_ptr<FakeLoginScreen> screen = std::make_shared<FakeLoginScreen>();
  engine::Ref<CorvaneApp> app;
  engine::Ref<DeepLinkRegistration> links;
  std::vector<std::string> detected;
};

TEST_F(DeepLinkRegistrationTest, ACallbackLinkHandsItsCodeToThePendingSignInOnceAndNeverLogsIt) {
  // The event gets the whole link with its state parameter, while the login screen gets just the
  // decoded code.
  Resume("skariths://auth?code=secret-code&state=s1");
  EXPECT_THAT(detected, ElementsAre("skariths://auth?code=secret-code&state=s1"));
  EXPECT_THAT(screen->codes, ElementsAre("secret-code"));
  // The intent still carries the link at the next resume: not handled again.
  Resume("skariths://auth?code=secret-code&state=s1");
  EXPECT_THAT(screen->codes, ElementsAre("secret-code"));
  // The repeated link must not raise the event either, so the count stays at one.
  EXPECT_EQ(detected.size(), 1u);
  // Another link is.
  Resume("skariths://auth?code=second");
  EXPECT_THAT(screen->codes, ElementsAre("secret-code", "second"));
  // The word is part of both the first link and its code, so one search covers the logging of
  // either.
  for (const auto& line : stage.log().lines()) EXPECT_EQ(line.message.find("secret"), std::string::npos);
}

TEST_F(DeepLinkRegistrationTest, ACodeIsDroppedWhenNoSignInIsPendingOrNoLoginScreenIsThere) {
  screen->pending = false;
  Resume("skariths://auth?code=one");
  // The event does not depend on a pending sign-in: the link is accepted and reported although its
  // code is dropped.
  EXPECT_THAT(detected, ElementsAre("skariths://auth?code=one"));
  EXPECT_THAT(screen->codes, IsEmpty());
  DeepLinkRegistration::SetLoginScreen({});
  // The link has to differ from the one before, or it would be ignored as already handled.
  Resume("skariths://auth?code=two");
  EXPECT_THAT(screen->codes, IsEmpty());
}

TEST_F(DeepLinkRegistrationTest, TheCodeWaitsForTheAccountLayer) {
  app->Auth = nullptr;
  Resume("skariths://auth?code=later");
  stage.Frames(5);
  EXPECT_THAT(screen->codes, IsEmpty());
  // No further resume follows, so the code can only arrive through the routine that has been
  // waiting since the link was accepted.
  app->Auth = &authority;
  stage.Frames(2);
  EXPECT_THAT(screen->codes, ElementsAre("later"));
}

TEST_F(DeepLinkRegistrationTest, HostileLinksAreRefusedWithOneLineAndChangeNothing) {
  const std::vector<std::string> hostile = {
      "evil://auth?code=x1",
      "https://auth.evil.example/?code=x2",
      "skariths://auth/../../data?code=x3",
      "skariths://auth?code=" + std::string(100 * 1024, 'z'),
      "skariths://auth?code=\xff\xfe",
      "skariths://auth?code=x4&code=x5",
  };
  for (const std::string& link : hostile) {
    SCOPED_TRACE(link.substr(0, 60));
    // Counted anew for each link, so the check below means exactly one line per link and not a
    // total over the loop.
    const size_t before = LinesOf("DeepLinkRegistration");
    // No two neighbouring links are equal; a repeat would be ignored and add no line.
    Resume(link);
    EXPECT_EQ(LinesOf("DeepLinkRegistration"), before + 1);
  }
  EXPECT_THAT(detected, IsEmpty());
  EXPECT_THAT(screen->codes, IsEmpty());
  // A good link after them is still taken.
  Resume("skariths://auth?code=good");
  EXPECT_THAT(screen->codes, ElementsAre("good"));
}

TEST_F(DeepLinkRegistrationTest, IntentsWithoutTheCallbackAreIgnoredSilently) {
  const size_t before = LinesOf("DeepLinkRegistration");
  Resume(std::nullopt);
  // This link shares the callback's scheme but names another host. It passes without even the one
  // warning that a refused callback link gets.
  Resume("skariths://deck/ABCD");
  EXPECT_EQ(LinesOf("DeepLinkRegistration"), before);
  EXPECT_THAT(detected, IsEmpty());
}

}  // namespace
}  // namespace Corvane
