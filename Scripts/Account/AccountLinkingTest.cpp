// The three linking flows against the local identity model, with their
// conflicts and the error codes the linking call can answer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/AccountTestSupport.h"
#include "Scripts/Account/Authenticator.h"
#include "app/PlayerPreferences.h"
#include "net/ApiErrorCode.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebHandler.h"
#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"
#include "platform/signin/ScriptedSignIn.h"

namespace Corvane::Test {
namespace {

using platform::signin::Outcome;
using platform::signin::ScriptedSignIn;

constexpr const char* kEmail = "ada@example.com";
constexpr const char* kPassword = "pw-ada-secret";

// The fixture drives the machine from outside: a test posts a signal, calls RunToIdle, then reads
// StateName, the dialogs recorded in shown and the link bodies the model received. Replies are
// scripted on the model or on the platform sign-in before the signal that uses them.
class AccountLinkingTest : public AccountFsmTest {
 protected:
  void SetUp() override {
    AccountFsmTest::SetUp();
    // The publisher account has to exist before the first sign-in, since SignInZhet and
    // AnswerPrompt both ask the model for a password grant on it.
    model->AddPublisherAccount(kEmail, kPassword, "Ada");
  }
  // The next platform sign-in hands out token (or is cancelled without one).
  void ScriptPlatform(const std::string& token) {
    if (token.empty()) {
      ScriptedSignIn::MobileAccount().Script({Outcome::Cancel, "", "", 2});
    } else {
      ScriptedSignIn::MobileAccount().Script({Outcome::Success, token, "", 2});
    }
  }
  // The publisher sign-in the prompt makes, handed on as the login scene does.
  void AnswerPrompt(const std::string& password = kPassword) {
    std::optional<Mirelle::Session::PasswordGrantResponse> grant;
    Run(Auth().Authenticate(
        kEmail, password, [&](const auto& g) { grant = g; }, false));
    // Stops here when no grant came, because the next line dereferences it; the authenticator's
    // errorInfo then tells why.
    ASSERT_TRUE(grant) << Auth().errorInfo;
    fsm->AuthZhet(*grant, kEmail, password);
    ASSERT_TRUE(RunToIdle());
  }
  // Gives the most recent link request, or an empty object when none was sent; at() on that empty
  // object throws, so a missing call cannot pass for a matching body.
  boost::json::object LastLinkBody() const {
    const auto bodies = model->LinkBodies();
    if (bodies.empty()) return {};
    return platform::json::Parse(bodies.back()).as_object();
  }
};

TEST_F(AccountLinkingTest, AnAnonymousAccountLinksThePublisherAccountKeepingTheChosenSideOfAConflict) {
  SignInAnon("device-1");
  // The link body further down is expected to carry this same id as installId.
  PlayerPreferences::SetString("device_id", "device-1");
  ASSERT_EQ(StateName(), "Corvane.Account.Anonymous");

  fsm->Link("googletoken");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"support"})) << "no platform linking for an anonymous account";

  // The list of dialogs grows from step to step, so it is cleared before each step whose exact
  // dialogs are compared.
  shown.clear();
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"prompt 1"}));
  // Posted directly because AnswerPrompt would first ask the model for a grant, and here the
  // machine itself has to deal with the empty password.
  fsm->AuthZhet({}, kEmail, "");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"prompt 1", "prompt 1"})) << "an empty password prompts again";
  EXPECT_TRUE(model->LinkBodies().empty()) << "and makes no call";

  shown.clear();
  // Scripted before the prompt is answered, because the link call goes out while AnswerPrompt
  // runs. No new Link is needed: the earlier one is still pending after both prompts.
  model->ScriptConflict();
  AnswerPrompt();
  EXPECT_EQ(shown, (std::vector<std::string>{"conflict 3/1"}))
      << "cloud: the publisher account; device: this one";
  // The machine stays in Anonymous while the dialog is open, so the answer is handled in the state
  // that showed the conflict.
  EXPECT_EQ(StateName(), "Corvane.Account.Anonymous");

  fsm->ResolveConflict(Account::ConflictResolutionChoice::Device, Account::PersonaType::Anonymous);
  ASSERT_TRUE(RunToIdle());
  // No second prompt is answered between the conflict and this request, so the e-mail and password
  // in it must be the ones given earlier, now joined by the account to keep.
  const auto body = LastLinkBody();
  EXPECT_EQ(body.at("forceKeepAccountTypeOption"), "Anonymous");
  EXPECT_EQ(body.at("zhetUsername"), kEmail);
  EXPECT_EQ(body.at("zhetPassword"), kPassword);
  EXPECT_EQ(body.at("installId"), "device-1");
  EXPECT_TRUE(model->AnonymousLinked("device-1"));
  EXPECT_EQ(StateName(), "Corvane.Account.ZhetOnly");
  EXPECT_EQ(Auth().AuthType(), "zhet");
  EXPECT_FALSE(Auth().PlayerIsAnonymous());
  ExpectNoSecretsLeaked({kPassword});
}

TEST_F(AccountLinkingTest, APublisherAccountLinksThePlatformAccountThroughItsErrorsAndAConflict) {
  SignInZhet(kEmail, kPassword);
  ASSERT_EQ(StateName(), "Corvane.Account.ZhetOnly");

  ScriptPlatform("");
  fsm->Link("googletoken");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(StateName(), "Corvane.Account.ZhetOnly") << "no platform token: nothing changes";
  EXPECT_TRUE(model->LinkBodies().empty());

  ScriptPlatform("google-id-token-7");
  // One error code of the link call and the dialogs it should lead to; an empty list, as for
  // 222801, expects no dialog.
  struct Case {
    int32_t code;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {222800, {"message Error|Already linked to Brennic"}},
      {222807, {"message Error|Already linked to googletoken"}},
      {222801, {}},
      {568000, {"message Error|Error code BAD_INPUT"}},
  };
  bool first = true;
  // The platform token was scripted once, ahead of the loop. The first pass starts in ZhetOnly and
  // the later ones in ReadyToLink, so they also check that the token is kept for another try.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    shown.clear();
    model->ScriptLinkSocialError(c.code);
    fsm->Link("googletoken");
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(StateName(), "Corvane.Account.ReadyToLink") << "the player may try again";
    if (first) {
      const auto body = LastLinkBody();
      // The member must be present and null: at() would throw if it had been left out.
      EXPECT_TRUE(body.at("forceKeepAccountTypeOption").is_null());
      EXPECT_EQ(body.at("socialAccountType"), "Google");
      EXPECT_EQ(body.at("socialAccountToken"), "google-id-token-7");
      EXPECT_FALSE(body.contains("ForceKeepAccountType"));
      first = false;
    }
  }

  shown.clear();
  model->ScriptConflict();
  fsm->Link("googletoken");
  ASSERT_TRUE(RunToIdle());
  // The sides are swapped against the anonymous flow's "conflict 3/1": the publisher account, 3,
  // is now the device side because it is the one signed in.
  EXPECT_EQ(shown, (std::vector<std::string>{"conflict 2/3"})) << "cloud: the platform account";
  fsm->ResolveConflict(Account::ConflictResolutionChoice::Cloud, Account::PersonaType::External);
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(LastLinkBody().at("forceKeepAccountTypeOption"), "External");
  EXPECT_EQ(model->LinkedSocial(kEmail), (std::vector<std::string>{"Google"}));
  EXPECT_EQ(StateName(), "Corvane.Account.FullyLinked") << "signed in again and settled on the new token";
  // SignInZhet made the first password grant and the sign-in after linking the second, which makes
  // 2.
  EXPECT_EQ(model->GrantCount("password"), 2) << "the re-sign-in used the publisher credentials";
  ExpectNoSecretsLeaked({kPassword, "google-id-token-7"});
}

TEST_F(AccountLinkingTest, APlatformAccountLinksThePublisherAccountAfterTheLoginPrompt) {
  model->AddSocialAccount("google-id-token-5");
  SignInSocial("google-id-token-5");
  // No Link was posted, so this publisher sign-in has no request to complete.
  AnswerPrompt();
  EXPECT_EQ(StateName(), "Corvane.Account.SocialOnlyWithToken")
      << "a publisher sign-in without a link asked stays";
  EXPECT_TRUE(model->LinkBodies().empty());
  // The next start has no platform token in hand.
  NewMachine();
  SignInFromSaved();
  ASSERT_EQ(StateName(), "Corvane.Account.SocialOnlyNoToken");

  shown.clear();
  ScriptPlatform("google-id-token-5");
  // A single Link covers two steps: it fetches the platform token, which moves the machine to
  // SocialOnlyWithToken, and then raises the login prompt. The platform script must therefore be
  // set first.
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(StateName(), "Corvane.Account.SocialOnlyWithToken");
  EXPECT_EQ(shown, (std::vector<std::string>{"prompt 1"})) << "the token first, then the remembered link";

  model->ScriptRefusal();
  AnswerPrompt();
  EXPECT_EQ(StateName(), "Corvane.Account.ReadyToLink");
  EXPECT_EQ(shown.back(), "support") << "a refusal without a code";

  // ReadyToLink already holds the platform token and the publisher sign-in, so this Link needs
  // neither a new script nor another prompt.
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  const auto body = LastLinkBody();
  EXPECT_EQ(body.at("socialAccountToken"), "google-id-token-5");
  EXPECT_EQ(model->LinkedSocial(kEmail), (std::vector<std::string>{"Google"}));
  EXPECT_EQ(StateName(), "Corvane.Account.FullyLinked");
  ExpectNoSecretsLeaked({kPassword, "google-id-token-5"});
}

TEST_F(AccountLinkingTest, AConflictWithoutBothAccountsOrAFailedCallLeavesTheMachineWhereItWasAndIdle) {
  SignInAnon("device-1");
  model->ScriptConflict(false);
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  AnswerPrompt();
  EXPECT_EQ(shown.back(), "support") << "one account listed: nothing to choose from";
  EXPECT_EQ(StateName(), "Corvane.Account.Anonymous");

  shown.clear();
  NewMachine();
  // Two answers are posted, one before the sign-in and one after it, yet support may be shown only
  // once in total.
  fsm->ResolveConflict(Account::ConflictResolutionChoice::Device, Account::PersonaType::Anonymous);
  SignInAnon("device-2");
  fsm->ResolveConflict(Account::ConflictResolutionChoice::Device, Account::PersonaType::Anonymous);
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(shown, (std::vector<std::string>{"support"})) << "an answer without a sign-in in this state";

  // The link call fails outright (the session cannot be renewed): the
  // handler's error is logged and the machine is idle again.
  model->ExpireAccessTokens();
  // Only the refresh token is replaced, by one the model does not know. With the access tokens
  // just expired, the link call must renew the session and cannot.
  Auth().SetState({Auth().SessionToken(), "refresh-unknown", Auth().PersonaId(), Auth().SessionId()});
  fsm->Link("zhet");
  ASSERT_TRUE(RunToIdle());
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  // The password sign-in does not depend on the broken session, so it still brings a grant and the
  // failure falls on the link call.
  Run(Auth().Authenticate(
      kEmail, kPassword, [&](const auto& g) { grant = g; }, false));
  ASSERT_TRUE(grant);
  fsm->AuthZhet(*grant, kEmail, kPassword);
  ASSERT_TRUE(RunToIdle());
  EXPECT_TRUE(manager->GetMirelleWebHandler()->ReAuthRequired);
  EXPECT_EQ(StateName(), "Corvane.Account.Anonymous");
  bool logged = false;
  for (const auto& line : LogLines()) logged = logged || line.find("Reauth required") != std::string::npos;
  EXPECT_TRUE(logged);
}

// A conflict answer the server refuses shows contact support and keeps the
// machine in the state that showed the conflict, so the player can answer
// again; the second answer links. Both flows: the anonymous account's and
// the publisher account's.
TEST_F(AccountLinkingTest, ARefusedConflictAnswerShowsSupportAndTheNextAnswerStillLinks) {
  // One linking flow: waiting is the state that shows the conflict and must survive the refusal,
  // linked the state after the accepted answer, and keep the account named in both answers.
  struct Case {
    const char* flow;
    bool anonymous;
    const char* waiting;
    const char* linked;
    Account::ConflictResolutionChoice choice;
    Account::PersonaType keep;
  };
  const Case cases[] = {
      {"anonymous", true, "Corvane.Account.Anonymous", "Corvane.Account.ZhetOnly",
       Account::ConflictResolutionChoice::Device, Account::PersonaType::Anonymous},
      {"publisher", false, "Corvane.Account.ReadyToLink", "Corvane.Account.FullyLinked",
       Account::ConflictResolutionChoice::Cloud, Account::PersonaType::External},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow);
    NewMachine();
    if (c.anonymous) {
      SignInAnon("device-3");
      PlayerPreferences::SetString("device_id", "device-3");
      fsm->Link("zhet");
      ASSERT_TRUE(RunToIdle());
      // In this flow Link only raises the prompt, so the conflict is scripted between Link and the
      // answer; in the publisher flow Link itself reaches the server, so the script comes before
      // it.
      model->ScriptConflict();
      AnswerPrompt();
    } else {
      SignInZhet(kEmail, kPassword);
      ScriptPlatform("google-id-token-9");
      model->ScriptConflict();
      fsm->Link("googletoken");
      ASSERT_TRUE(RunToIdle());
    }
    ASSERT_EQ(StateName(), c.waiting);
    // Searching backwards from position 0 can match only at the start: "conflict 3/1" gives 0,
    // while "support" gives npos.
    ASSERT_EQ(shown.back().rfind("conflict ", 0), 0u) << shown.back();

    shown.clear();
    model->ScriptRefusal();
    fsm->ResolveConflict(c.choice, c.keep);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(shown, (std::vector<std::string>{"support"}));
    EXPECT_EQ(StateName(), c.waiting);

    // The same answer again, with no new sign-in or token, so the refusal must not have cleared
    // what the link needs.
    fsm->ResolveConflict(c.choice, c.keep);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(StateName(), c.linked);
  }
  ExpectNoSecretsLeaked({kPassword, "google-id-token-9"});
}

// A restart while a link waits for the platform token: the gateway client
// ends, and the step after the wait, which would link through its services,
// ends with the error logged; the machine is idle and nothing was sent.
TEST_F(AccountLinkingTest, ALinkWhoseGatewayClientEndsWhileItWaitsEndsItsStepAndLeavesTheMachineIdle) {
  SignInZhet(kEmail, kPassword);
  ScriptPlatform("google-id-token-4");
  fsm->Link("googletoken");
  // RunToIdle is left out after Link on purpose, so the handler is still suspended when the client
  // is taken away.
  ASSERT_FALSE(fsm->IsIdle()) << "waiting for the platform token";
  // Every holder is released before the machine runs again; with the client still alive, the
  // resumed step could send the link.
  context->Destroy();
  context.reset();
  services.reset();  // the services hold their gateway client
  manager.reset();
  ASSERT_TRUE(RunToIdle());
  EXPECT_TRUE(model->LinkBodies().empty());
  bool logged = false;
  for (const auto& line : LogLines())
    logged = logged || line.find("the gateway client is gone") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(AccountLinkingTest, AFailedPlatformSignInAfterLinkingLeavesTheMachineInPostLink) {
  SignInZhet(kEmail, kPassword);
  // The next start signs in from the saved session: no publisher credentials in hand.
  NewMachine();
  SignInFromSaved();
  ASSERT_EQ(StateName(), "Corvane.Account.ZhetOnly");
  ScriptPlatform("google-id-token-8");
  // The refusal meets the platform sign-in that follows the link, not the link call, which is why
  // the account below is linked although the machine stops in PostLink.
  model->ScriptSocialLoginRefusal();
  fsm->Link("googletoken");
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(model->LinkedSocial(kEmail), (std::vector<std::string>{"Google"}));
  EXPECT_EQ(StateName(), "Corvane.Account.PostLink") << "the re-sign-in brought no grant";
  // The single grant is SignInZhet's at the start; signing in from the saved session adds none.
  EXPECT_EQ(model->GrantCount("password"), 1) << "no credentials to sign in with again";
  EXPECT_EQ(Auth().errorInfo, "UNLINKED SOCIAL CREDENTIALS");
}

}  // namespace
}  // namespace Corvane::Test
