// The login screen on the client's own start, against the local identity
// model: each way in reaches the main menu once, failures stay on the screen
// with one message, and nothing secret is written anywhere.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/AuthenticationDialog.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "Scripts/User/FeatureAccessPrivileges.h"
#include "Scripts/User/LoginTestSupport.h"
#include "Scripts/User/SessionConflictDialog.h"
#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "cards/view/TapToInspect.h"
#include "client/CorvaneApp.h"
#include "common/MirelleInputFieldHandler.h"
#include "device/AndroidIntent.h"
#include "device/DeepLinkRegistration.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"
#include "net/MirelleWebManager.h"
#include "platform/signin/ScriptedSignIn.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

// Counts lines, not occurrences: a line holding the part twice adds one. The match is a plain
// substring, so a longer line containing the part counts as well.
int Count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Reads the object's own active flag and ignores its parents. A null reference also gives false,
// so a false result alone does not show that the transform exists.
bool Active(const engine::Ref<engine::Transform>& t) { return t && t->gameObject().activeSelf(); }

// Counts AccountLoginEvent while it lives.
struct LoginEvents {
  // The handler is registered under this object's address and captures it, so the counter must
  // stay where it was built; a copy would neither receive the events nor own the registration.
  LoginEvents() {
    AuthAndLogin::AccountLoginEvent.Add(this, [this](const void*) { ++count; });
  }
  // The event is static and outlives each client. Without this removal, a login in the next case
  // would call into a destroyed counter.
  ~LoginEvents() { AuthAndLogin::AccountLoginEvent.RemoveAll(this); }
  int count = 0;
};

TEST(AuthAndLoginTest, AFreshStartOffersTheOptionsAndAGuestLoginReachesTheMainMenuOnce) {
  struct Case {
    const char* name;
    const char* keptInstallId;  // none: the device has no install id yet
  };
  // Each case gets its own client. A failed ASSERT returns from the whole test, so the later cases
  // are then skipped; the trace tells which case stopped it.
  for (const Case& c : {Case{"new install id", nullptr}, Case{"kept install id", "install-kept-1"}}) {
    SCOPED_TRACE(c.name);
    LoginClient client;
    ASSERT_TRUE(client.Start());
    engine::Ref<AuthAndLogin> login = client.Login();
    EXPECT_TRUE(login->LoginFieldsShown()) << "the saved-session attempt failed";
    EXPECT_EQ(client.Status(), "") << "no text for a failed saved session";
    EXPECT_TRUE(Active(login->_googleLogin));
    EXPECT_TRUE(Active(login->_openZhetLogin));
    EXPECT_FALSE(Active(login->_zhetLogin));
    EXPECT_FALSE(Active(login->_steamLogin));

    // The install id is arranged after the start and before the press, so it is the guest login
    // that meets it, present or absent.
    if (c.keptInstallId) {
      PlayerPreferences::SetString("device_id", c.keptInstallId);
    } else {
      // The raw settings store is addressed by the name StoredKey returns, since the plain name is
      // the one PlayerPreferences takes.
      engine::PlayerPrefs::DeleteKey(PlayerPreferences::StoredKey("device_id"));
    }
    LoginEvents events;
    login->LoginAnonymously();
    ASSERT_TRUE(client.RunToMenu());
    EXPECT_EQ(client.greetings, 1) << "a first login greets the new account";
    const std::string installId = PlayerPreferences::GetString("device_id", "");
    if (c.keptInstallId) {
      EXPECT_EQ(installId, c.keptInstallId);
    } else {
      // Expects the usual UUID text: 32 hex digits in groups of 8-4-4-4-12 plus 4 hyphens make 36
      // characters, and the first hyphen stands at index 8. The size check is an ASSERT because
      // the index below relies on it.
      ASSERT_EQ(installId.size(), 36u);
      EXPECT_EQ(installId.find_first_not_of("0123456789abcdef-"), std::string::npos);
      EXPECT_EQ(installId[8], '-');
    }
    // The persona id is taken from the live session, then compared with the stored setting and the
    // analytics line, so all three must name the same player.
    const std::string persona = client.h.App()->WebManager->SessionService().GetAuthenticator().PersonaId();
    EXPECT_FALSE(persona.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("external_player_id", ""), persona);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(Count(client.AnalyticsEvents(), "login " + persona + " first"), 1);
    EXPECT_EQ(Count(client.AnalyticsEvents(), "postAccountCreate"), 1);
    EXPECT_EQ(client.model->GrantCount("persona"), 1);
    client.ExpectNoSecretsLeaked();
  }
}

// The guest button pressed again, at any moment of the login it started:
// one guest grant, one login announced, and the new account's greeting.
TEST(AuthAndLoginTest, TheGuestButtonPressedAgainAtAnyMomentLogsInOnce) {
  struct Case {
    const char* name;
    int framesBeforeTheSecondPress;  // -1: while the greeting shows
  };
  // The frame counts place the second press at different depths of the login. The last case
  // depends on a dialog instead, because the number of frames before the greeting is not fixed
  // here.
  for (const Case& c : {Case{"in the same frame", 0}, Case{"two frames later", 2}, Case{"a second later", 60},
                        Case{"while the greeting shows", -1}}) {
    SCOPED_TRACE(c.name);
    LoginClient client;
    ASSERT_TRUE(client.Start());
    engine::Ref<AuthAndLogin> login = client.Login();
    // The button is found by its path in the scene and pressed as a component, so the link from
    // the button to the login is exercised too. Renaming either node of the path makes this test
    // stop here.
    engine::Transform* guest = login->transform().Find("Screen/Anonymous");
    ASSERT_TRUE(guest);
    engine::Ref<engine::Button> button = guest->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    LoginEvents events;
    button->Press();
    // A count of 0 runs no frame, so all three presses fall in one frame. The value -1 skips the
    // counting and waits for any open message dialog.
    if (c.framesBeforeTheSecondPress >= 0) {
      client.h.Frames(c.framesBeforeTheSecondPress);
    } else {
      ASSERT_TRUE(client.RunUntil([] {
        for (const auto& d : engine::FindObjectsOfType<MessageDialog>())
          if (d->IsOpen()) return true;
        return false;
      }));
    }
    // The button sits below the login screen, so it is pressed only while the screen's reference
    // still holds. Two extra presses also cover a guard that would refuse just once.
    if (login) button->Press();
    if (login) button->Press();
    ASSERT_TRUE(client.RunToMenu());
    // Keeps running after the menu appears, so that a second login still on its way would show in
    // the counts below.
    client.h.Frames(30);
    EXPECT_EQ(client.greetings, 1) << "the new account is greeted";
    EXPECT_EQ(events.count, 1) << "the login is announced once";
    EXPECT_EQ(client.model->GrantCount("persona"), 1) << "one guest grant";
    EXPECT_EQ(Count(client.AnalyticsEvents(), "postAccountCreate"), 1);
    client.ExpectNoSecretsLeaked();
  }
}

// The guest button pressed while a publisher login runs: that login alone.
TEST(AuthAndLoginTest, TheGuestButtonPressedDuringAPublisherLoginStartsNoSecondLogin) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
  engine::Ref<AuthAndLogin> login = client.Login();
  login->PromptZhetLogin();
  login->_emailInput->SetText("robin@example.com");
  login->_passwordInput->SetText("pw-right-123");
  LoginEvents events;
  login->Login();
  // One frame puts the guest press inside the running password login, long before the menu is
  // reached.
  client.h.Frames(1);
  engine::Ref<engine::Button> guest =
      login->transform().Find("Screen/Anonymous")->gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(guest);
  guest->Press();
  ASSERT_TRUE(client.RunToMenu());
  client.h.Frames(30);
  EXPECT_EQ(events.count, 1);
  EXPECT_EQ(client.model->GrantCount("password"), 1);
  EXPECT_EQ(client.model->GrantCount("persona"), 0) << "no guest was made";
  // The typed password is handed over so that the leak check looks for it as well.
  client.ExpectNoSecretsLeaked({"pw-right-123"});
}

// The first guest login leaves a saved session behind. The restart must then reach the menu
// through that session with no button pressed.
TEST(AuthAndLoginTest, TheNextStartLogsInFromTheSavedSessionWithoutAPasswordOrAGuestGrant) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.Login()->LoginAnonymously();
  ASSERT_TRUE(client.RunToMenu());
  const std::string persona = engine::PlayerPrefs::GetString("external_player_id", "");

  client.h.App()->RestartEverything();
  // The menu from the first login was already reached, so the test first waits for the login
  // scene; the menu awaited afterwards then belongs to the second start.
  ASSERT_TRUE(client.RunUntil([&] { return client.InScene("AuthScene"); }));
  // The first login already raised this counter. Clearing it makes the zero below speak for the
  // second start alone.
  client.greetings = 0;
  ASSERT_TRUE(client.RunToMenu());
  EXPECT_EQ(client.greetings, 0);
  // Only a lower bound, since the session may be refreshed more than once on the way to the menu.
  EXPECT_GE(client.model->GrantCount("refresh_token"), 1);
  EXPECT_EQ(client.model->GrantCount("password"), 0);
  // The model lives through the restart and its counts add up: this 1 is the first guest login,
  // and a new guest on the second start would make it 2.
  EXPECT_EQ(client.model->GrantCount("persona"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("external_player_id", ""), persona);
  EXPECT_EQ(Count(client.AnalyticsEvents(), "login " + persona + " later"), 1)
      << "a saved session is no first login";
  client.ExpectNoSecretsLeaked();
}

TEST(AuthAndLoginTest, APasswordLoginReachesTheMenuAndAWrongOneStaysWithOneMessage) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
  engine::Ref<AuthAndLogin> login = client.Login();
  // The password form has to be opened first: it replaces the platform options, as the two checks
  // below show.
  login->PromptZhetLogin();
  EXPECT_TRUE(Active(login->_zhetLogin));
  EXPECT_FALSE(Active(login->_googleLogin));
  EXPECT_EQ(Count(client.AnalyticsEvents(), "beginAuth Brennic Android"), 1);

  login->_emailInput->SetText("robin@example.com");
  login->_passwordInput->SetText("pw-wrong-456");
  login->Login();
  ASSERT_TRUE(client.RunUntil([&] { return login->LoginFieldsShown(); }));
  // Searching backwards from position 0 can match only at the very start, so the result is 0 for a
  // text beginning with the key and npos for any other. The mapped error may follow the key, so
  // the whole text is not compared.
  EXPECT_EQ(client.Status().rfind("loginFail", 0), 0u) << client.Status();
  EXPECT_FALSE(client.InScene("HUD"));

  // Only the password is typed again. The second login can succeed only if the e-mail field kept
  // its text through the failure.
  login->_passwordInput->SetText("pw-right-123");
  login->Login();
  ASSERT_TRUE(client.RunToMenu());
  Account::AccountFsm* fsm = dynamic_cast<Account::AccountFsm*>(client.h.App()->Auth);
  ASSERT_TRUE(fsm);
  // The menu can appear before the account machine has settled, so the idle state is waited for
  // rather than checked at once.
  EXPECT_TRUE(client.RunUntil([&] { return fsm->IsIdle() && !fsm->ShouldAttemptAutomaticLogin(); }));
  // Both tries reach the model and both are counted: one refused, one accepted.
  EXPECT_EQ(client.model->GrantCount("password"), 2);
  client.ExpectNoSecretsLeaked({"pw-right-123", "pw-wrong-456"});
}

TEST(AuthAndLoginTest, FailedLoginsStayOnTheScreenWithTheFieldsBackAndNothingStored) {
  struct Case {
    const char* name;
    std::function<void(LoginClient&)> fault;
  };
  const std::vector<Case> cases = {
      {"the identity service is down",
       [](LoginClient& c) {
         // The service answers, but with an error status and an empty body, so there is no error
         // document to map.
         c.h.gateway->Script(identity::AccountIdentityService::kTokenPath,
                             gateway::ScriptedReply::Text("", 503));
       }},
      {"a login reply of the wrong type",
       [](LoginClient& c) {
         // The reply is valid JSON with the expected names, but a number and an array stand where
         // strings belong. It must end as an ordinary failed login and not as an exception out of
         // the flow.
         c.h.gateway->Script(identity::AccountIdentityService::kTokenPath,
                             gateway::ScriptedReply::Json(R"({"access_token": 5, "refresh_token": ["x"]})"));
       }},
      {"the player's record cannot be fetched",
       [](LoginClient& c) { c.h.gateway->Script("/player", gateway::ScriptedReply::Text("", 500)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginClient client;
    ASSERT_TRUE(client.Start());
    // The fault is armed after the start, so the guest login meets it and the start's own
    // saved-session attempt does not.
    c.fault(client);
    engine::Ref<AuthAndLogin> login = client.Login();
    login->LoginAnonymously();
    // No frame has run since the press, so the fields must be hidden within the call itself.
    // Otherwise the wait below would be met at once, before the login had failed.
    ASSERT_FALSE(login->LoginFieldsShown());
    ASSERT_TRUE(client.RunUntil([&] { return login->LoginFieldsShown(); })) << "the fields come back";
    EXPECT_EQ(client.Status().rfind("loginFail", 0), 0u) << client.Status();
    // Leaves time for a late scene change, which would mean that the failed login had gone on
    // regardless.
    client.h.Frames(20);
    EXPECT_FALSE(client.InScene("HUD"));
    client.ExpectNoSecretsLeaked();
  }
}

TEST(AuthAndLoginTest, APlatformAccountIsCreatedAfterTheTermsWithTheNameAskedAgainUntilAccepted) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  platform::signin::ScriptedSignIn::MobileAccount().Script(
      {platform::signin::Outcome::Success, "google-new-77", "", 1});
  // The first registration is refused by the server although the name is well formed, which brings
  // the prompt back by a different path than the names refused for their text.
  client.model->ScriptRegistrationError("DISPLAY NAME TOO COMMON");
  engine::Ref<AuthAndLogin> login = client.Login();
  login->LoginWithNativeAuth();
  EXPECT_EQ(Count(client.AnalyticsEvents(), "beginAuth Google Android"), 1);

  // Looks the dialog up afresh on each call and gives a null reference while none is open, so it
  // serves both as the wait's condition and as the way to reach the dialog.
  auto terms = [] {
    for (const auto& d : engine::FindObjectsOfType<SimpleDialog>())
      if (d->IsOpen()) return d;
    return engine::Ref<SimpleDialog>();
  };
  ASSERT_TRUE(client.RunUntil([&] { return static_cast<bool>(terms()); }));
  terms()->OnYes();

  // Each answer, and the error line the prompt shows with it.
  struct Answer {
    const char* name;
    std::string text;
    // This is the error left by the answer before, visible when the prompt opens and before this
    // row's text is typed.
    const char* errorShown;  // none: the error line is hidden
  };
  // The rows form one chain, so their order matters. "Robin" meets a prompt without an error; its
  // refusal is what the second row sees, and "Robin Hood" still sees the error caused by the
  // spaces. "Rob\xC3" ends in a lead byte whose continuation byte is absent, which makes it
  // invalid UTF-8.
  const std::vector<Answer> answers = {
      {"refused by the server", "Robin", nullptr},
      {"ten thousand characters", std::string(10000, 'a'), "oopsAccountNameNotAllowed"},
      {"invalid UTF-8", "Rob\xC3", "oopsAccountNameNotAllowed"},
      {"a control character", "Rob\nin", "oopsAccountNameNotAllowed"},
      {"only spaces", "   ", "oopsAccountNameNotAllowed"},
      {"accepted", "Robin Hood", "oopsAccountNameNotAllowed"},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.name);
    ASSERT_TRUE(client.RunUntil([&] { return static_cast<bool>(client.OpenNameDialog()); }));
    engine::Ref<DisplayNameDialog> dialog = client.OpenNameDialog();
    EXPECT_EQ(dialog->_displayNameError->gameObject().activeSelf(), a.errorShown != nullptr);
    if (a.errorShown) {
      EXPECT_EQ(dialog->_displayNameError->text(), Localization::GetLocalizedString(a.errorShown));
    }
    dialog->_displayNameTextInput->SetText(a.text);
    dialog->ConfirmDisplayName();
    // Lets the answered prompt go before the next round searches for an open one; otherwise the
    // search could find the same dialog again.
    client.h.Frames(2);
  }
  ASSERT_TRUE(client.RunToMenu());
  // The session must come from the platform token, and the zero below shows that no guest account
  // was made along the way.
  EXPECT_EQ(client.h.App()->WebManager->SessionService().GetAuthenticator().AuthType(), "googletoken");
  EXPECT_EQ(client.model->GrantCount("persona"), 0);
  client.ExpectNoSecretsLeaked({"google-new-77"});
}

TEST(AuthAndLoginTest, ASignInCodeIsUsedOnlyWhileASignInThisScreenStartedIsPending) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  engine::Ref<AuthAndLogin> login = client.Login();
  EXPECT_FALSE(AuthAndLogin::PendingCodeSignIn());
  // The call only creates the routine; it has to be started on the component and given frames
  // before it can refuse the code.
  login->StartCoroutine(login->AuthenticateFromCode("code-unasked-991"));
  client.h.Frames(10);
  EXPECT_EQ(client.model->GrantCount("authorization_code"), 0);
  // The refusal has to be logged exactly once, and the leak check below makes sure that the code
  // itself is not in what was written.
  EXPECT_EQ(Count(client.h.LogLines(), "no sign-in was pending"), 1);
  EXPECT_TRUE(login->LoginFieldsShown()) << "the screen is untouched";
  client.ExpectNoSecretsLeaked({"code-unasked-991"});
}

TEST(AuthAndLoginTest, TheSignInCallbackFromTheIntentRedeemsItsCodeOnlyForASignInStartedHere) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
  // The code is one the model would accept. The refusals below therefore come from the client and
  // not from a bad code.
  const std::string code = client.model->IssueSignInCode("robin@example.com");
  ASSERT_FALSE(code.empty());
  engine::Ref<AuthAndLogin> login = client.Login();
  // The login screen hosted in a dialog, as for a sign-in from inside the game.
  engine::Ref<AuthenticationDialog> host =
      engine::GameObject::Create("AuthenticationDialog")->AddComponent<AuthenticationDialog>();
  // The link is set in both directions: the dialog knows its login screen, and the screen knows
  // its dialog, without which a code is refused.
  host->AuthAndLoginComponent = login;
  login->ContainingDialog = host;
  engine::Ref<DeepLinkRegistration> intake = engine::FindObjectOfType<DeepLinkRegistration>();
  ASSERT_TRUE(intake) << "the application listens for sign-in callbacks";
  // The intent data is set through a static function and would outlast this test. A destructor
  // clears it even when a failed ASSERT returns early.
  struct IntentReset {
    ~IntentReset() { AndroidIntent::SetDataString(std::nullopt); }
  } reset;
  // Imitates the return from the browser: the link is placed in the intent, the application is
  // paused and resumed, and a few frames let the routines act on it.
  auto arrive = [&](const std::string& link) {
    AndroidIntent::SetDataString(link);
    intake->OnApplicationPause(true);
    intake->OnApplicationPause(false);
    client.h.Frames(5);
  };

  // The browser hands back a code nobody here asked for: not used.
  arrive("skariths://auth?code=" + code + "&state=unasked");
  // The link is well formed, so only the lack of a pending sign-in stops it. The code must not be
  // spent here, because the end of the test redeems the same one.
  EXPECT_EQ(client.model->GrantCount("authorization_code"), 0);
  EXPECT_EQ(Count(client.h.LogLines(), "No sign-in is pending"), 1);

  // Opening the account page is what marks a sign-in as pending. From here on a refusal can no
  // longer be explained by the pending check.
  login->CreateZhetAccountPage();
  ASSERT_TRUE(AuthAndLogin::PendingCodeSignIn());
  // Each link departs from the accepted form in one way: scheme, host, path, a repeated code,
  // broken UTF-8 (the byte C3 followed by a bracket), and a length more than 102400 characters
  // over the normal one.
  const std::vector<std::string> hostile = {
      "evil://auth?code=" + code,
      "skariths://authx?code=" + code,
      "skariths://auth/../x?code=" + code,
      "skariths://auth?code=" + code + "&code=" + code,
      "skariths://auth?code=" + code + "\xc3(",
      "skariths://auth?code=" + code + std::string(100 * 1024, 'a'),
  };
  for (const std::string& link : hostile) {
    // Cuts the label to 60 characters, so that the huge link does not flood a failure message.
    SCOPED_TRACE(link.substr(0, 60));
    // The log keeps the refusals of earlier links, so each round compares with the count taken
    // just before it.
    const int refusedBefore = Count(client.h.LogLines(), "A deep link was refused");
    arrive(link);
    EXPECT_EQ(Count(client.h.LogLines(), "A deep link was refused"), refusedBefore + 1);
    EXPECT_EQ(client.model->GrantCount("authorization_code"), 0);
    // A refused link must not use up the pending sign-in, or a stray link could keep the genuine
    // callback from being accepted.
    EXPECT_TRUE(AuthAndLogin::PendingCodeSignIn());
    EXPECT_FALSE(client.InScene("HUD"));
  }

  // Here the code comes after the state, the reverse of the first link, so it has to be found by
  // its name and not by its position.
  arrive("skariths://auth?state=ours&code=" + code);
  ASSERT_TRUE(client.RunToMenu());
  EXPECT_EQ(client.model->GrantCount("authorization_code"), 1);
  EXPECT_FALSE(AuthAndLogin::PendingCodeSignIn()) << "a code is used once";
  client.ExpectNoSecretsLeaked({code});
}

TEST(AuthAndLoginTest, LogoutPressedTwiceWipesTheSettingsOnceAndRestartsAtTheLoginScreen) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
  engine::Ref<AuthAndLogin> login = client.Login();
  login->PromptZhetLogin();
  login->_emailInput->SetText("robin@example.com");
  login->_passwordInput->SetText("pw-right-123");
  login->Login();
  ASSERT_TRUE(client.RunToMenu());
  // Shows that there is a stored setting to lose before the logout; a wipe of empty settings would
  // prove nothing.
  ASSERT_TRUE(PlayerPreferences::HasKey("device_id"));
  Account::AccountFsm* fsm = dynamic_cast<Account::AccountFsm*>(client.h.App()->Auth);
  ASSERT_TRUE(fsm);
  // The logout is asked of the account machine, so the test waits until the machine has finished
  // the login and is idle.
  ASSERT_TRUE(client.RunUntil([&] { return fsm->IsIdle(); }));
  // The options menu's logout, pressed twice, reaches the login screen's.
  client.h.App()->Auth->LogOut();
  // Comes before any frame has run, so the first logout must already be marked as running when its
  // call returns.
  client.h.App()->Auth->LogOut();
  client.h.Frames(3);
  EXPECT_EQ(Count(client.h.LogLines(), "Logging out"), 1);
  EXPECT_EQ(Count(client.h.LogLines(), "A logout is already under way"), 1);
  // The order of the conditions matters: the login screen can be absent while the scene loads, so
  // it is tested before it is used.
  ASSERT_TRUE(client.RunUntil(
      [&] { return client.InScene("AuthScene") && client.Login() && client.Login()->LoginFieldsShown(); }));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("external_player_id"));
  // Refresh tokens are looked for as files of their own, by a part of the file name, because
  // checking the settings alone would not reveal them.
  for (const auto& entry : std::filesystem::directory_iterator(client.h.dataDir))
    EXPECT_EQ(entry.path().filename().string().find("RefreshToken"), std::string::npos) << entry.path();
  EXPECT_EQ(client.Status(), "") << "no saved session after the wipe, and no message for it";
  EXPECT_FALSE(client.InScene("HUD"));
}

// The teams button of a guest stops reacting and explains the lock; a player
// who signed in with an account keeps it as it was.
TEST(AuthAndLoginTest, OnlyAGuestFindsTheTeamsButtonLockedWithItsTooltip) {
  // The account case is the control: without it, a component that locked the button for everybody
  // would pass.
  for (const bool guest : {true, false}) {
    SCOPED_TRACE(guest ? "guest" : "account");
    LoginClient client;
    ASSERT_TRUE(client.Start());
    engine::Ref<AuthAndLogin> login = client.Login();
    if (guest) {
      login->LoginAnonymously();
    } else {
      client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
      login->PromptZhetLogin();
      login->_emailInput->SetText("robin@example.com");
      login->_passwordInput->SetText("pw-right-123");
      login->Login();
    }
    ASSERT_TRUE(client.RunToMenu());
    engine::Ref<engine::GameObject> teams = engine::GameObject::Create("TeamsButton");
    engine::Ref<engine::Button> button = teams->AddComponent<engine::Button>();
    engine::Ref<UITooltip> tooltip = teams->AddComponent<UITooltip>();
    // Starts switched off, so an enabled tooltip can only be the component's doing, and in the
    // account case it must stay off.
    tooltip->SetEnabled(false);
    engine::Ref<FeatureAccessPrivileges> privileges = teams->AddComponent<FeatureAccessPrivileges>();
    // The references are filled in before the next frame runs, as the component needs them once it
    // begins its work.
    privileges->_teamsButton = button;
    privileges->_teamsToolTip = tooltip;
    client.h.Frames(1);
    EXPECT_EQ(button->enabled(), !guest);
    EXPECT_EQ(tooltip->enabled(), guest);
    EXPECT_TRUE(teams->activeSelf()) << "the button stays visible";
  }
}

TEST(AuthAndLoginTest, TheSessionConflictDialogFromTheMenusOnlyOffersTheLogoutWhichLogsOutOnce) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  client.model->AddPublisherAccount("robin@example.com", "pw-right-123");
  engine::Ref<AuthAndLogin> login = client.Login();
  login->PromptZhetLogin();
  login->_emailInput->SetText("robin@example.com");
  login->_passwordInput->SetText("pw-right-123");
  login->Login();
  ASSERT_TRUE(client.RunToMenu());
  Account::AccountFsm* fsm = dynamic_cast<Account::AccountFsm*>(client.h.App()->Auth);
  ASSERT_TRUE(fsm);
  ASSERT_TRUE(client.RunUntil([&] { return fsm->IsIdle(); }));
  using Conflict = Scripts::UI::Collections::SessionConflictDialog;
  client.h.App()->ShowSessionConflictDialog(CorvaneApp::ConflictFrom::HUD);
  client.h.Frames(2);
  engine::Ref<Conflict> shown;
  // The search can also return the dialog object the application itself refers to, so that one is
  // skipped and the instance made for display is kept.
  for (const engine::Ref<Conflict>& d : engine::FindObjectsOfType<Conflict>())
    if (d != client.h.App()->_sessionConflictDialog) shown = d;
  ASSERT_TRUE(shown) << "the dialog is built in and shown";
  EXPECT_EQ(shown->_header->text(), "Signed in elsewhere");
  EXPECT_EQ(shown->_logoutLabel->text(), "Log out");
  EXPECT_FALSE(shown->_backgroundQuad->activeSelf()) << "no background from the menus";
  EXPECT_FALSE(shown->EscapeDismisses);
  shown->_logoutButton->Press();
  // The second press arrives in the same frame as the first and must not begin another logout; the
  // log count below shows this.
  shown->_logoutButton->Press();
  client.h.Frames(3);
  EXPECT_EQ(Count(client.h.LogLines(), "Logging out"), 1);
  ASSERT_TRUE(client.RunUntil([&] { return client.InScene("AuthScene") && client.Login(); }));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("external_player_id"));
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

TEST(LocalIdentityStateTest, AGuestsSavedSessionOutlivesTheIdentityModelWhoseFileHoldsNoToken) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  // The file lies beside the client's data directory and not in it, so the model's state stays
  // apart from the client's own files.
  const std::filesystem::path state = client.h.dataDir.parent_path() / "identity-state.json";
  ASSERT_EQ(client.model->KeepStateIn(state.string()), "");
  client.Login()->LoginAnonymously();
  ASSERT_TRUE(client.RunToMenu());
  std::ifstream in(state);
  std::stringstream text;
  text << in.rdbuf();
  // An empty or unwritten file would pass the search for secrets without proving anything, so it
  // is ruled out first.
  ASSERT_FALSE(text.str().empty());
  for (const std::string& secret : client.model->Secrets())
    EXPECT_EQ(text.str().find(secret), std::string::npos) << "a token in the kept state";
  // The mask keeps the nine read, write and execute bits. What remains must equal 0600: the owner
  // reads and writes, and group and others get nothing.
  EXPECT_EQ(std::filesystem::status(state).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // A new model on the same routes, as the next run of the local gateway.
  client.model = std::make_unique<identity::AccountIdentityService>(*client.h.gateway);
  // The new model takes over the kept state before the client restarts. It must then recognise the
  // saved session although the file holds no token in plain text.
  ASSERT_EQ(client.model->KeepStateIn(state.string()), "");
  client.h.App()->RestartEverything();
  ASSERT_TRUE(client.RunUntil([&] { return client.InScene("AuthScene"); }));
  ASSERT_TRUE(client.RunToMenu());
  // The counts of the new model begin at zero, so the guest login made with the former model is
  // not included and a new one would show as 1.
  EXPECT_EQ(client.model->GrantCount("persona"), 0) << "in from the saved session, not as a new guest";

  // The temporary stream is closed at the end of this statement, so the replaced content is on
  // file before the next model opens it.
  std::ofstream(state) << "not json";
  identity::AccountIdentityService broken(*client.h.gateway);
  // Content that is not JSON must be reported, with a result other than the one the good file gave
  // above.
  EXPECT_NE(broken.KeepStateIn(state.string()), "");
}

}  // namespace
}  // namespace Corvane::Test
