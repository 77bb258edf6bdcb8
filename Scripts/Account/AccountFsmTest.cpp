// The account machine against the local identity model: each sign-in
// result settles the account's kind, the options and dialogs, logout, and
// the start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/AccountTestSupport.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "client/CorvaneApp.h"
#include "platform/signin/ScriptedSignIn.h"

namespace Corvane::Test {
namespace {

using Account::AccountOption;

TEST_F(AccountFsmTest, EachSignInResultSettlesTheAccountsKindAfterTellingTheListeners) {
  model->AddPublisherAccount("solo@example.com", "pw-solo-1");
  model->AddPublisherAccount("both@example.com", "pw-both-1");
  model->AddSocialAccount("google-id-both", "both@example.com");
  model->AddSocialAccount("google-id-ext");
  struct Case {
    const char* name;
    std::function<void()> signIn;
    const char* state;
    std::vector<bool> linked;  // zhet, googletoken
  };
  const std::vector<Case> cases = {
      {"anonymous", [&] { SignInAnon("device-1"); }, "Corvane.Account.Anonymous", {false, false}},
      {"publisher account only",
       [&] { SignInZhet("solo@example.com", "pw-solo-1"); },
       "Corvane.Account.ZhetOnly",
       {true, false}},
      {"publisher account with the platform account linked",
       [&] { SignInZhet("both@example.com", "pw-both-1"); },
       "Corvane.Account.FullyLinked",
       {true, true}},
      {"platform account with its token",
       [&] { SignInSocial("google-id-ext"); },
       "Corvane.Account.SocialOnlyWithToken",
       {false, true}},
      {"platform account from the saved session: no token",
       [&] { SignInFromSaved(); },
       "Corvane.Account.SocialOnlyNoToken",
       {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMachine();
    EXPECT_TRUE(fsm->ShouldAttemptAutomaticLogin());
    std::vector<std::string> seenIn;
    fsm->AddAccountUpdated(this, [&] { seenIn.push_back(StateName()); });
    c.signIn();
    EXPECT_EQ(StateName(), c.state);
    EXPECT_EQ(seenIn, (std::vector<std::string>{"Corvane.Account.Verifying"}))
        << "one update, before the machine settles";
    EXPECT_FALSE(fsm->ShouldAttemptAutomaticLogin());
    std::vector<AccountOption> options;
    fsm->GetAccountOptions([&](const std::vector<AccountOption>& o) { options = o; });
    ASSERT_TRUE(RunToIdle());
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].AccountName, "zhet");
    EXPECT_EQ(options[1].AccountName, "googletoken");
    EXPECT_EQ((std::vector<bool>{options[0].AccountLinked, options[1].AccountLinked}), c.linked);
    fsm->RemoveAccountUpdated(this);
  }
  EXPECT_TRUE(shown.empty());
  ExpectNoSecretsLeaked({"pw-solo-1", "pw-both-1", "google-id-both", "google-id-ext"});
}

TEST_F(AccountFsmTest, BeforeASignInTheMachineAnswersNoOptionsAndShowsNoDialogs) {
  bool called = false;
  fsm->GetAccountOptions([&](const std::vector<AccountOption>&) { called = true; });
  fsm->ShowAccount(true, {});
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  EXPECT_FALSE(called);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(StateName(), "Corvane.Account.Startup");
  EXPECT_EQ(CorvaneApp::Instance()->Auth, static_cast<Account::IAuthAuthority*>(fsm.get()));
}

TEST_F(AccountFsmTest, DialogsOpenWithTheOptionsAndLogoutAsksFirstForAnAnonymousAccount) {
  SignInAnon("device-1");
  fsm->ShowAccount(true, {"Name", "id"});
  fsm->ShowAccount(false, {"Name", "id"});
  fsm->LogOut();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"linking", "info", "confirm youMustLinkToContinue"}));
  ASSERT_TRUE(confirmYes);
  confirmYes();
  EXPECT_EQ(shown.back(), "logout");

  model->AddPublisherAccount("ada@example.com", "pw-ada-1");
  NewMachine();
  shown.clear();
  SignInZhet("ada@example.com", "pw-ada-1");
  fsm->LogOut();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"logout"})) << "any other account logs out at once";
}

TEST_F(AccountFsmTest, AGrantNamingAConflictingPersonaShowsSupportAndStillSettles) {
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  Run(Auth().AuthenticateAnonymously("device-1", [&](const auto& g) { grant = g; }));
  ASSERT_TRUE(grant);
  grant->ConflictingPersonaId = "persona-other";
  fsm->AuthFromSaved(*grant);
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"support"}));
  EXPECT_EQ(StateName(), "Corvane.Account.Anonymous");
}

}  // namespace
}  // namespace Corvane::Test
