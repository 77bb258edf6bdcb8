/*
 * Checks which links may leave the game, what a refusal logs, and how the confirmation dialog
 * stands between a link and the browser. Application::openURLHook replaces the real opener and
 * collects the addresses in a vector, so no browser starts. The first test runs without a dialog
 * stage; the LeaveTheGame fixture adds one and loads a confirmation, which takes effect once a
 * test assigns it to the application.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"
#include "engine/Application.h"
#include "ui/DialogTestSupport.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

namespace {

TEST(OpenHyperLinksTest, OnlyAbsoluteWebLinksLeaveTheGameAndRefusalsHideTheirQuery) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The refused entries cover a foreign scheme, a missing host, a port without a host,
  // credentials, a blank, a line break, an empty text and a relative path.
  const Case cases[] = {
      {"https://support.example/help?case=1", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:8080/path", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"corvane://deck?id=secret", false},
      {"https://", false},
      {"https://:443/x", false},
      {"https://user:pw@example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"/relative/path", false},
  };
  std::vector<std::string> opened;
  engine::Application::openURLHook = [&](const std::string& url) { opened.push_back(url); };
  Corvane::Test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    log.ClearConsole();
    // No confirmation template is set here, so an accepted link opens within the call.
    EXPECT_EQ(OpenHyperLinks::OpenURL(c.url), c.opens);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    if (!c.opens) {
      const auto lines = log.console();
      // Exactly one line per refusal. The word secret occurs in the query of the corvane link, so
      // that entry is the one that tests the hiding.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].second.find("secret"), std::string::npos) << "the query is not logged";
    }
  }
  // The hook refers to the local vector, so it must not outlive this test.
  engine::Application::openURLHook = nullptr;
}

// The application's leave-the-game confirmation, from the client's content.
class LeaveTheGame : public Corvane::Test::DialogTest {
 protected:
  LeaveTheGame() {
    engine::Application::openURLHook = [this](const std::string& url) { opened.push_back(url); };
    confirmation =
        Corvane::Test::DialogContentTemplate("ExitConfirmDialog")->GetComponent<CancelConfirmDialog>();
  }
  ~LeaveTheGame() override { engine::Application::openURLHook = nullptr; }
  // The dialog now on top of the stack as a confirmation.
  engine::Ref<CancelConfirmDialog> Asking() const { return stack->TopDialog().as<CancelConfirmDialog>(); }

  engine::Ref<CancelConfirmDialog> confirmation;
  std::vector<std::string> opened;
};

TEST_F(LeaveTheGame, ALinkOpensOnlyAfterThePlayerAgreesAndAtOnceWithoutAConfirmation) {
  const std::string url = "https://www.example.com/privacy";
  EXPECT_TRUE(OpenHyperLinks::OpenURL(url));
  EXPECT_EQ(opened, std::vector<std::string>{url}) << "no confirmation template: opened at once";
  opened.clear();

  ASSERT_TRUE(confirmation);
  // From here on OpenURL finds a template and asks.
  app->_thirdPartyExitConfirmDialog = confirmation;
  struct Case {
    const char* name;
    std::optional<std::string> purpose;
    bool agree;
  };
  for (const Case& c :
       {Case{"agreed", std::nullopt, true}, Case{"declined", std::string("privacyPurpose"), false}}) {
    SCOPED_TRACE(c.name);
    opened.clear();
    EXPECT_TRUE(OpenHyperLinks::OpenURL(url, c.purpose));
    EXPECT_TRUE(opened.empty()) << "nothing opens while the player is asked";
    engine::Ref<CancelConfirmDialog> asking = Asking();
    ASSERT_TRUE(asking);
    // Without a text table every key shows itself: these are the keys asked for.
    EXPECT_EQ(asking->_header->text(), "openurl_header");
    // A given purpose key replaces the default body key.
    EXPECT_EQ(asking->_body->text(), c.purpose ? *c.purpose : "openurl_body");
    EXPECT_EQ(asking->_yesButton->text(), "openurl_yes");
    EXPECT_EQ(asking->_noButton->text(), "openUrl_no");
    (c.agree ? asking->_yesControl : asking->_noControl)->Press();
    EXPECT_EQ(opened, c.agree ? std::vector<std::string>{url} : std::vector<std::string>{});
    // Both answers must close the dialog, or the next case would find the old one on the stack.
    EXPECT_EQ(stack->Count(), 0);
  }
}

TEST_F(LeaveTheGame, ALinkThatCannotOpenIsRefusedWithoutAskingThePlayer) {
  // The template is set, so an empty stack shows that the refusal came before the question.
  app->_thirdPartyExitConfirmDialog = confirmation;
  EXPECT_FALSE(OpenHyperLinks::OpenURL("intent://pay#Intent;end"));
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
