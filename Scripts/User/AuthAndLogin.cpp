/*
 * Runs the login screen: signs a player in from a saved session, as a guest, with the publisher's
 * form or a deep-linked code, or through the platform sign-in, and logs out again. Each flow
 * clears _grant, lets the shared authenticator fill it, and passes through CompleteAuthentication,
 * which shows a failure on the form or, when _loginFromStartup is set, goes on to the player's
 * record and the main menu. The flows also hand the grant to the account machine, some before that
 * step and some after it. StartRoutine supplies the authenticator, without which no button login
 * can succeed, and LoginUnderway keeps two button logins from overlapping.
 */
#include "Scripts/User/AuthAndLogin.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/RefreshTokenFile.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/Account/SocialToken.h"
#include "Scripts/User/AuthenticationDialog.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "Scripts/User/DisplayNameRules.h"
#include "Scripts/User/EmbeddedAuthWebview.h"
#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/GameConstants.h"
#include "common/Log.h"
#include "common/StartupData.h"
#include "device/AndroidGoogleAuth.h"
#include "device/DeepLinkRegistration.h"
#include "device/IAuthCodeReceiver.h"
#include "device/Steamy.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/math/Guid.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/GatewayConfig.h"
#include "net/GatewayConfiguration.h"
#include "net/MirelleWebManager.h"
#include "net/PlayerAPIService.h"
#include "net/UserData.h"
#include "progression/events/EventInfo.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/MetaNue.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AuthAndLogin, engine::Behaviour);

namespace Corvane {

namespace {

constexpr std::string_view kAuthLoginTag = "Auth";
constexpr const char* kInstallIdKey = "device_id";
constexpr const char* kExternalIdKey = "external_player_id";
constexpr const char* kCurrentModeKey = "CurrentModeType";
constexpr const char* kFirstLoginTag = "NUE1";
constexpr const char* kNameNotAllowedLocKey = "oopsAccountNameNotAllowed";

engine::Routine Pause(float seconds) { co_await engine::Seconds{seconds}; }

std::string Loc(const std::string& key) { return Localization::GetLocalizedString(key); }

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// A group that is not set is skipped, so callers need no checks of their own.
void SetGroup(const engine::Ref<engine::Transform>& group, bool active) {
  if (group) group->gameObject().SetActive(active);
}

// The publisher client id of the gateway configuration; none before the
// application and its configuration are there.
std::optional<std::string> ZhetClientId() {
  engine::Ref<ILoginHost> app = AuthAndLogin::Host();
  if (!app) return std::nullopt;
  std::shared_ptr<const GatewayConfig> config = app->LoginGatewayConfig();
  if (!config) return std::nullopt;
  return config->ZhetClientId;
}

}  // namespace

// ---------------------------------------------------------------- links

std::string AuthAndLogin::Link::GetUrl() const {
  // The address itself is a localised text. RealArgs fill its placeholders, so a text ending in
  // {0} gets the first argument there; without RealArgs the text is returned unformatted.
  const std::string text = Loc(RealUrlLocKey);
  if (!RealArgs) return text;
  return Corvane::Format(text, *RealArgs);
}

void AuthAndLogin::Link::Open() const {
  const std::string url = GetUrl();
  // The embedded view has the first chance; a browser is used when there is no view or when its
  // Show returns false.
  if (Webview && Webview->Show(url)) return;
  if (AskToOpen) {
    OpenHyperLinks::OpenURL(url);
  } else {
    OpenHyperLinks::OpenInBrowser(url);
  }
}

// ---------------------------------------------------------------- deep links

namespace {

// The sign-in callback's way to the login screen: whichever copy of the
// screen started last, and only while it sits in a dialog. The code is
// redeemed as the screen's own routine, so it ends with the screen.
class LoginScreenCodeReceiver final : public IAuthCodeReceiver {
 public:
  bool SignInPending() const override { return AuthAndLogin::PendingCodeSignIn(); }

  engine::Routine AuthenticateFromCode(std::string code) override {
    engine::Ref<AuthAndLogin> login = AuthAndLogin::Instance();
    if (!login) {
      Tolvar::Log::Warn(kAuthLoginTag,
                        "DEEPLINK: (Routine) AuthAndLoginComponent is null! Aborting auth from code");
      co_return;
    }
    if (!login->ContainingDialog) {
      Tolvar::Log::Warn(kAuthLoginTag,
                        "DEEPLINK: (Routine) AuthAndLogin.ContainingDialog is null! Aborting auth from code");
      co_return;
    }
    // The screen runs the flow and this routine only polls the handle, so the caller waits for the
    // outcome without owning the work.
    const engine::RoutineHandle run = login->StartCoroutine(login->AuthenticateFromCode(std::move(code)));
    engine::EnumPtr finished = engine::Until([run] { return !run.running(); });
    co_await finished;
  }
};

}  // namespace

// ---------------------------------------------------------------- life cycle

AuthAndLogin::AuthAndLogin() {
  _zhetHelp.RealUrlLocKey = _zhetHelp.DevUrlLocKey = "ZhetForgotPasswordUrl";
  _zhetCreate.RealUrlLocKey = _zhetCreate.DevUrlLocKey = "ZhetCreateAccountDeepLinkUrl";
  // A null client id formats as empty text.
  _zhetCreate.RealArgs = std::vector<std::string>{ZhetClientId().value_or(std::string())};
  _zhetCreate.DevArgs = _zhetCreate.RealArgs;
  _zhetDelete.RealUrlLocKey = _zhetDelete.DevUrlLocKey = "ZhetDeleteAccountUrl";
  // With AskToOpen off, Link::Open uses OpenInBrowser instead of OpenURL when the embedded view
  // does not take the page.
  _zhetDelete.AskToOpen = false;
}

void AuthAndLogin::Awake() {
  // One receiver serves all copies of the screen. It looks up the current instance at each call
  // and so keeps no pointer to a screen that may be gone.
  static const std::shared_ptr<IAuthCodeReceiver> receiver = std::make_shared<LoginScreenCodeReceiver>();
  DeepLinkRegistration::SetLoginScreen(receiver);
  Mirelle::Session::Authenticator::InitSessionMetaData();
  // Must be filled before ShowLoginOptions, which hides each group in this list and then shows two
  // of them again.
  _loginTransforms = {_openZhetLogin, _zhetLogin, _googleLogin, _steamLogin, _appleLogin};
  ShowLoginOptions();
}

void AuthAndLogin::Start() {
  // The handle is kept for LoginUnderway, which needs to know whether the start routine is still
  // running.
  _startFlow = StartCoroutine(StartRoutine());
  _started = true;
}

// Stays true after a login went through, until LogOut clears _loggedIn. The automatic flag counts
// only while the start routine runs: if that routine is stopped halfway, it never reaches the line
// that clears the flag, and the flag alone would then block the buttons for good.
bool AuthAndLogin::LoginUnderway() const {
  return _loggedIn || _loginFlow.running() || (_automaticLoginUnderway && _startFlow.running());
}

bool AuthAndLogin::RefuseSecondLogin(std::string_view button) const {
  if (!LoginUnderway()) return false;
  Tolvar::Log::Info(kAuthLoginTag,
                    std::string(button) + " pressed while a login is under way; the press is ignored");
  return true;
}

void AuthAndLogin::OnDestroy() {
  // The pending flag is shared by all copies of the screen. Only a copy that opened the
  // create-account page withdraws it, so closing another copy does not make an awaited code
  // unwelcome.
  if (_codeSignInOpenedHere) _pendingCodeSignIn = false;
  // A newer copy may have taken over _instance in its StartRoutine; clearing it then would cut
  // that copy off from deep links and from the log-out hook.
  if (_instance.get() == this) _instance = {};
}

void AuthAndLogin::OnApplicationPause(bool paused) {
  // The platform has signed the player in but no account is tied to it yet. If the application is
  // killed in the background now, the flag makes the next StartRoutine sign out and start afresh.
  // It is saved at once, as there may be no later chance; a finished sign-in resets it.
  if (paused && _nativeAuthLoggedIn && !_nativeAuthLinked) {
    PlayerPreferences::SetInt(LogoutNativeOnStartKey, 1);
    engine::PlayerPrefs::Save();
  }
}

// Waits in turn for the application's children, the gateway configuration and the account machine,
// since the steps after them use all three. Without a session service it ends early, sets no
// authenticator and attempts no automatic login.
engine::Routine AuthAndLogin::StartRoutine() {
  _instance = engine::Ref<AuthAndLogin>(this);
  EnableLoginFields(false);
  engine::Routine children = Tolvar::App::IsDoneStartingChildren();
  co_await children;
  engine::Routine gateway = GatewayConfiguration::IsReady();
  co_await gateway;
  engine::Routine machine = WaitForAccountMachine();
  co_await machine;
  engine::Ref<ILoginHost> app = Host();
  Mirelle::Session::SessionService* session = app ? app->LoginSessionService() : nullptr;
  if (!session) {
    Tolvar::Log::Error(kAuthLoginTag, "The login screen has no gateway client; no login is possible");
    co_return;
  }
  _authenticator = &session->GetAuthenticator();
  if (Account::AccountFsm* fsm = Fsm()) {
    // The hook captures nothing and looks up the current screen when it is called, so it still
    // works after this copy is gone; with no screen at all it falls back to the static Logout.
    fsm->Resources()->LogOut = [] {
      if (engine::Ref<AuthAndLogin> login = AuthAndLogin::Instance()) {
        login->LogOut();
      } else {
        AuthAndLogin::Logout();
      }
    };
    // A sign-in object already set on the machine is kept. The static Logout takes it from there,
    // having no screen to ask.
    if (!fsm->Resources()->AndroidAuth) fsm->Resources()->AndroidAuth = _androidAuthPrefab;
  }

  // Has to come before the automatic login, so that the saved refresh tokens are already deleted
  // when that looks for a session.
  if (PlayerPreferences::GetInt(LogoutNativeOnStartKey, 0) != 0) {
    Tolvar::Log::Info(kAuthLoginTag,
                      "A platform sign-in was left unfinished: signing out and clearing the settings");
    engine::Routine out = SignOutNative();
    co_await out;
    WipeSettings();
  }

  // A button may have started a login during the waits above. Two flows at once would overwrite
  // each other's _grant and the authenticator's success flag.
  if (ShouldAttemptAutomaticLogin() && !LoginUnderway()) {
    _loginFromStartup = true;
    _automaticLoginUnderway = true;
    engine::Routine saved = AuthenticateFromSavedSession();
    co_await saved;
    bool ok = false;
    // A failure shows the form with no error text, so a player without a saved session simply gets
    // the login screen.
    engine::Routine complete = CompleteAuthentication([&ok](bool s) { ok = s; }, true, true);
    co_await complete;
    _automaticLoginUnderway = false;
    if (ok) {
      _loggedIn = true;
      GoOnline();
    }
  }
}

// Waits first for a machine to exist, then for the application to name its authority. With no
// application the second wait ends at once, and callers must still expect Host to give none.
// Neither wait has a time limit.
engine::Routine AuthAndLogin::WaitForAccountMachine() {
  auto exists =
      engine::Until([] { return static_cast<bool>(engine::FindObjectOfType<Account::AccountFsm>(true)); });
  co_await exists;
  auto authority = engine::Until([] {
    engine::Ref<ILoginHost> app = Host();
    return !app || app->AuthAuthority() != nullptr;
  });
  co_await authority;
}

// Prefers the machine that the application uses as its authority; with no authority, or one of
// another type, it takes a machine found in the scene. The result can be null and is not cached,
// so callers ask again after a long wait instead of keeping the pointer.
Account::AccountFsm* AuthAndLogin::Fsm() const {
  engine::Ref<ILoginHost> app = Host();
  if (Account::IAuthAuthority* authority = app ? app->AuthAuthority() : nullptr) {
    if (auto* fsm = dynamic_cast<Account::AccountFsm*>(authority)) return fsm;
  }
  return engine::FindObjectOfType<Account::AccountFsm>(true).get();
}

bool AuthAndLogin::ShouldAttemptAutomaticLogin() const {
  Account::AccountFsm* fsm = Fsm();
  // Without a machine the answer is true, which makes the login a start-up login that goes on to
  // the main menu.
  return !fsm || fsm->ShouldAttemptAutomaticLogin();
}

void AuthAndLogin::GoOnline() {
  if (engine::Ref<ILoginHost> app = Host()) app->StartGoingOnline();
}

// ---------------------------------------------------------------- screen

void AuthAndLogin::ShowLoginOptions() {
  for (const auto& group : _loginTransforms) SetGroup(group, false);
  SetGroup(_googleLogin, true);
  SetGroup(_openZhetLogin, true);
  // DeleteZhetAccountPage clears the flag, so the page opens once even though this method runs
  // again each time the form is cancelled.
  if (Tolvar::StartupData::DeletingAccount) DeleteZhetAccountPage();
}

void AuthAndLogin::SetErrorText(const std::string& text) {
  if (_errorText) _errorText->SetText(text);
  // Empty text also hides the container, which is how an earlier message is taken away.
  if (_errorContainer) _errorContainer->SetActive(!text.empty());
}

bool AuthAndLogin::LoginFieldsShown() const { return _loginPopup && _loginPopup->activeSelf(); }

void AuthAndLogin::EnableLoginFields(bool shouldEnable) {
  if (_loginPopup) _loginPopup->SetActive(shouldEnable);
  if (shouldEnable) {
    // Several flows call this repeatedly with the same value. Without the running check a second
    // listener would start, and one Tab press would move the focus twice.
    if (!_fieldTabListener.running()) _fieldTabListener = StartCoroutine(HandleFieldTabbing());
  } else if (_fieldTabListener.running()) {
    StopCoroutine(_fieldTabListener);
    _fieldTabListener = {};
  }
}

engine::Routine AuthAndLogin::HandleFieldTabbing() {
  while (true) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) {
      engine::EventSystem* system = engine::EventSystem::current();
      engine::GameObject* current = system ? system->currentSelectedGameObject() : nullptr;
      // A selection inside a hidden object counts as none, so Tab does not go on from a control
      // the player cannot see.
      engine::Selectable* from = current && current->activeInHierarchy()
                                     ? current->GetComponent<engine::Selectable>().get()
                                     : nullptr;
      engine::Selectable* next = nullptr;
      if (from) {
        const bool back = engine::Input::GetKey(engine::KeyCode::LeftShift);
        // Tab looks right and then down; with left Shift held it looks left and then up. For two
        // fields stacked vertically, nothing is found on the right of the upper one, so Tab moves
        // to the lower one.
        next = back ? from->FindSelectableOnLeft() : from->FindSelectableOnRight();
        if (!next) next = back ? from->FindSelectableOnUp() : from->FindSelectableOnDown();
      } else if (engine::Selectable::allSelectableCount() > 0) {
        next = engine::Selectable::allSelectablesArray().front();
      }
      if (next && system) system->SetSelectedGameObject(&next->gameObject());
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
               engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) {
      // If the login goes ahead, it hides the form and thereby stops this very routine; showing
      // the form again starts a new one.
      Login();
    }
    co_await engine::NextFrame{};
  }
}

// The authenticator's error is put in upper case before the comparison, so
// InvalidSocialCredentialsError must itself be upper case to match. Any other error gives empty
// text, and the caller's general message then stands alone.
std::string AuthAndLogin::LocTextFromAuthError() const {
  if (!_authenticator) return {};
  // Compared as views: g++ 12 misreads the string comparison with a longer
  // literal as an over-read (-Wstringop-overread).
  const std::string upper = Upper(_authenticator->errorInfo);
  if (std::string_view(upper) == std::string_view(InvalidSocialCredentialsError))
    return Loc(LocInvalidSocialCredentials);
  return {};
}

void AuthAndLogin::LogBeginAuthEvent(const std::string& authType, const std::string& platform) {
  engine::Ref<ILoginHost> app = Host();
  if (engine::Ref<MirelleAnalytics> analytics = app ? app->LoginAnalytics() : nullptr)
    analytics->LogBeginAuthEvent(authType, platform);
}

// The reference is cleared as well, so a second call does nothing and a sign-in code that arrives
// later is refused by AuthenticateFromCode.
void AuthAndLogin::Dismiss() {
  if (ContainingDialog) ContainingDialog->Dismiss();
  ContainingDialog = {};
}

// ---------------------------------------------------------------- finishing

engine::Routine AuthAndLogin::AuthenticateFromSavedSession() {
  // A grant left from an earlier attempt must not pass the check below, since the callback that
  // sets a new one may not come.
  _grant.reset();
  if (!_authenticator) co_return;
  engine::Routine flow = _authenticator->AuthenticateFromSavedSession(
      [this](const Mirelle::Session::PasswordGrantResponse& g) { _grant = g; });
  co_await flow;
  if (_authenticator->success && _grant) {
    if (Account::AccountFsm* fsm = Fsm()) fsm->AuthFromSaved(*_grant);
  }
}

// The common end of the login flows. A given callback gets one answer: false when authentication
// failed or the player's record could not be fetched, true otherwise. When _loginFromStartup is
// off, it stops after the success text; when it is on, it also stores the player id, reports the
// login, settles the display name and starts the main menu.
engine::Routine AuthAndLogin::CompleteAuthentication(std::function<void(bool)> callback, bool showUiOnFailure,
                                                     bool fromSavedSession) {
  auto fail = [&](const std::string& status) {
    if (showUiOnFailure) {
      EnableLoginFields(true);
      SetErrorText(status);
    }
    if (callback) callback(false);
  };
  if (!_authenticator || !_authenticator->success) {
    // A failed saved session gets no message, because the player has not tried anything yet. Other
    // failures show the general text and, on a second line, the specific reason if
    // LocTextFromAuthError knows one.
    fail(fromSavedSession ? std::string() : Loc("loginFail") + "\n" + LocTextFromAuthError());
    co_return;
  }
  SetErrorText(Loc("authenticationSuccess"));
  if (!_loginFromStartup) {
    if (callback) callback(true);
    co_return;
  }
  engine::Ref<ILoginHost> app = Host();
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // A missing MetaNue counts as a missing tag. A guest login without the tag is therefore a first
  // login, while a saved session never is. The value is fixed here, before the menu update below,
  // and decides both the analytics report and the survey.
  const bool firstTimeLogin = !(nue && nue->HasTag(kFirstLoginTag)) && !fromSavedSession;
  const std::string personaId = _authenticator->PersonaId();
  engine::PlayerPrefs::SetString(kExternalIdKey, personaId);
  const std::string installId = PlayerPreferences::GetString(kInstallIdKey, "");
  // A resumed session keeps the stored value; any other login overwrites it with 0.
  if (!fromSavedSession) PlayerPreferences::SetInt(kCurrentModeKey, 0);
  if (engine::Ref<MirelleAnalytics> analytics = app ? app->LoginAnalytics() : nullptr)
    analytics->LogLoginEvent(personaId, _emailInput ? _emailInput->text() : std::string(), installId,
                             firstTimeLogin);
  Tolvar::Log::Always(kAuthLoginTag, fromSavedSession ? "Logged in from the saved session" : "Logged in");
  AccountLoginEvent(this);

  // Already true when the platform sign-in asked for a name while creating the account; the record
  // is then not fetched and the player is not asked twice.
  if (!_displayNameSet) {
    PlayerAPIService* players = app ? app->LoginPlayerApi() : nullptr;
    if (!players) {
      Tolvar::Log::Error(kAuthLoginTag, "The player's record cannot be fetched without the gateway services");
      fail(Loc("loginFail"));
      co_return;
    }
    auto call = players->GetUserData();
    co_await call->Call();
    if (call->IsError) {
      // The login cannot finish without the player's record: reported at
      // Exception level, then a failed login the player can try again.
      Tolvar::Log::Exception(kAuthLoginTag, std::runtime_error("The player's record could not be fetched: " +
                                                               call->ErrorText()));
      fail(Loc("loginFail"));
      co_return;
    }
    if (call->Response.DisplayName.empty()) {
      engine::Routine prompt = PromptDisplayName({});
      co_await prompt;
      _displayNameSet = true;
    }
  }

  // Looked up again, because the application object may have changed or gone during the waits
  // above.
  app = Host();
  if (app) app->FinishLogin();
  if (nue = MetaNue::Current(); nue) {
    engine::Routine update = nue->WaitForMenuUpdate(false);
    co_await update;
  }
  if (firstTimeLogin) {
    engine::Routine survey = WaitForMarketingSurvey();
    co_await survey;
  }
  app = Host();
  if (app) {
    Tolvar::Log::Always(kAuthLoginTag, std::string("Loading the main menu '") + _mainMenuSceneName + "'");
    // The matchmaking client outlives this scene: it asks for a running match
    // and then starts the main menu.
    if (engine::Ref<Mirelle::Matchmaking::MatchmakingClient> client = app->LoginMatchmaking())
      client->StartCoroutine(client->CheckForExistingGame(_mainMenuSceneName));
    else
      app->LoadScene(_mainMenuSceneName);
  }
  if (callback) callback(true);
}

// The answer is left in _promptedName, which is cleared first so that an earlier name cannot pass
// for a new one. It stays empty when there is no dialog. A non-empty errorMsg tells the player why
// the prompt has come back.
engine::Routine AuthAndLogin::PromptDisplayName(std::string errorMsg) {
  _promptedName.clear();
  if (!_displayNameDialog) {
    Tolvar::Log::Error(kAuthLoginTag, "No display-name dialog on the login screen; the name stays empty");
    co_return;
  }
  std::shared_ptr<DisplayNameDialog::Prompt> prompt =
      _displayNameDialog->PromptForDisplayName(*this, errorMsg);
  // The prompt is both the thing waited for and the holder of the result; the shared pointer keeps
  // it alive until the result is read.
  co_await prompt;
  _promptedName = prompt->Result();
}

engine::Routine AuthAndLogin::WaitForMarketingSurvey() {
  engine::Ref<ILoginHost> app = Host();
  if (engine::Ref<MirelleAnalytics> analytics = app ? app->LoginAnalytics() : nullptr)
    analytics->LogPostAccountCreateEvent();
  // The wait dialog gets a pause of its own, as long as the wait below, so both cover the same
  // time. With no wait dialog the delay still passes.
  if (_waitDialog) {
    if (engine::Ref<WaitDialog> wait = _waitDialog->Show())
      wait->StartWait(Pause(_waitForMarketingMessageDelay));
  }
  co_await engine::Seconds{_waitForMarketingMessageDelay};
  if (!_messageDialog) co_return;
  engine::Ref<MessageDialog> shown =
      _messageDialog->ShowMessageDialog(Loc(AccountCreatedLocKey), "", nullptr);
  // The reference is tested along with IsOpen, so a dialog that was destroyed ends the wait just
  // as a closed one does.
  auto gone = engine::While([shown] { return shown && shown->IsOpen(); });
  co_await gone;
}

// ---------------------------------------------------------------- flows

void AuthAndLogin::LoginAnonymously() {
  // One press, one login: a press while a login runs, or after one went
  // through, starts nothing.
  if (RefuseSecondLogin("Play as guest")) return;
  _loginFlow = StartCoroutine(AttemptToAuthAnonymously());
}

engine::Routine AuthAndLogin::AttemptToAuthAnonymously() {
  EnableLoginFields(false);
  if (!_authenticator) co_return;
  // Asked before the login, because the machine's answer may differ once it has received the
  // grant.
  _loginFromStartup = ShouldAttemptAutomaticLogin();
  std::string installId = PlayerPreferences::GetString(kInstallIdKey, "");
  // The id is made once and then reused, so later guest logins on this installation send the same
  // one. A key that exists but holds empty text counts as missing.
  if (!PlayerPreferences::HasKey(kInstallIdKey) || installId.empty()) {
    installId = engine::Guid::NewGuid().ToString();
    PlayerPreferences::SetString(kInstallIdKey, installId);
  }
  _grant.reset();
  engine::Routine flow = _authenticator->AuthenticateAnonymously(
      installId, [this](const Mirelle::Session::PasswordGrantResponse& g) { _grant = g; });
  co_await flow;
  if (_authenticator->success && _grant) {
    // The machine gets the grant before CompleteAuthentication here, so it has it even if fetching
    // the player's record then fails.
    if (Account::AccountFsm* fsm = Fsm()) fsm->AuthAnon(*_grant);
  }
  bool ok = false;
  engine::Routine complete = CompleteAuthentication([&ok](bool s) { ok = s; }, true, false);
  co_await complete;
  if (!ok) co_return;
  _loggedIn = true;
  GoOnline();
}

void AuthAndLogin::Login() {
  // Enter in HandleFieldTabbing leads here as well as the button, hence the check that the form is
  // on screen.
  if (!LoginFieldsShown() || RefuseSecondLogin("The publisher login")) return;
  SetErrorText(Loc("autenticating"));
  EnableLoginFields(false);
  _loginFlow = StartCoroutine(AttemptToAuth());
}

engine::Routine AuthAndLogin::AttemptToAuth() {
  EnableLoginFields(false);
  if (!_authenticator) co_return;
  const std::string email = _emailInput ? _emailInput->text() : std::string();
  const std::string password = _passwordInput ? _passwordInput->text() : std::string();
  // Asked once and kept, because storing the session, closing the dialog and going online all
  // depend on it and must agree even if the machine's answer changes during the waits.
  const bool automatic = ShouldAttemptAutomaticLogin();
  _loginFromStartup = automatic;
  _grant.reset();
  engine::Routine flow = _authenticator->Authenticate(
      email, password, [this](const Mirelle::Session::PasswordGrantResponse& g) { _grant = g; }, false);
  co_await flow;
  if (!_authenticator->success || !_grant) {
    // Success without a grant counts as a failure too, and the flag is reset so that whoever reads
    // the authenticator next sees it that way.
    _authenticator->success = false;
    SetErrorText(Loc("loginFail") + "\n" + LocTextFromAuthError());
    EnableLoginFields(true);
    co_return;
  }
  // Copied, because _grant is shared by the flows and could be reset during the waits that follow.
  const Mirelle::Session::PasswordGrantResponse grant = *_grant;
  if (automatic) {
    // Stored first, because CompleteAuthentication starts the change to the main menu in this
    // case.
    engine::Routine store =
        _authenticator->UpdateSessionDetails(grant, Mirelle::Session::Authenticator::AuthTypeZhet);
    co_await store;
  }
  bool ok = false;
  engine::Routine complete = CompleteAuthentication([&ok](bool s) { ok = s; }, true, false);
  co_await complete;
  if (!ok) co_return;
  _loggedIn = true;
  // A login made from inside the running game ends by closing its dialog; a start-up login goes to
  // the main menu instead.
  if (!automatic) Dismiss();
  if (Account::AccountFsm* fsm = Fsm()) fsm->AuthZhet(grant, email, password);
  if (automatic) GoOnline();
}

// Redeems a code brought by a deep link, provided a sign-in is pending and the screen sits in a
// dialog. It does not depend on StartRoutine having finished: it waits for the account machine and
// fetches the authenticator itself.
engine::Routine AuthAndLogin::AuthenticateFromCode(std::string code) {
  // The code is a secret: never written to the log.
  if (!_pendingCodeSignIn || !ContainingDialog) {
    Tolvar::Log::Warn(kAuthLoginTag, "A sign-in code arrived while no sign-in was pending; it is not used");
    co_return;
  }
  // Cleared before the first wait, so a code delivered twice is redeemed once.
  _pendingCodeSignIn = false;
  EnableLoginFields(false);
  engine::Routine machine = WaitForAccountMachine();
  co_await machine;
  engine::Ref<ILoginHost> app = Host();
  Mirelle::Session::SessionService* session = app ? app->LoginSessionService() : nullptr;
  if (!session) co_return;
  _authenticator = &session->GetAuthenticator();
  _loginFromStartup = ShouldAttemptAutomaticLogin();
  _grant.reset();
  engine::Routine flow = _authenticator->Authenticate(
      std::move(code), [this](const Mirelle::Session::PasswordGrantResponse& g) { _grant = g; }, true);
  co_await flow;
  bool ok = false;
  engine::Routine complete = CompleteAuthentication([&ok](bool s) { ok = s; }, true, false);
  co_await complete;
  if (!ok || !_grant) co_return;
  const Mirelle::Session::PasswordGrantResponse grant = *_grant;
  Dismiss();
  // A code sign-in involves no typed email or password, so both are passed empty.
  if (Account::AccountFsm* fsm = Fsm()) fsm->AuthZhet(grant, {}, {});
}

void AuthAndLogin::LoginWithNativeAuth() {
  if (RefuseSecondLogin("The platform sign-in")) return;
  LogBeginAuthEvent(AuthTypeGoogle, PlatformAndroid);
  EnableLoginFields(false);
  _loginFlow = StartCoroutine(AttemptNativeLogin());
}

engine::Routine AuthAndLogin::AttemptNativeLogin() {
  _loginFromStartup = ShouldAttemptAutomaticLogin();
  engine::Routine native = AuthenticateWithNativeAuth(true);
  co_await native;
  bool ok = false;
  engine::Routine complete = CompleteAuthentication([&ok](bool s) { ok = s; }, true, false);
  co_await complete;
  if (!ok) co_return;
  _loggedIn = true;
  GoOnline();
}

// Gets a token from the platform and logs in with it. The outcome is left in the authenticator's
// success flag and in _grant, for CompleteAuthentication to judge. If the token has no account and
// createIfMissing is set, the player must accept the terms and choose a name before one is
// created; with createIfMissing off, a failed login shows its error and signs out of the platform.
engine::Routine AuthAndLogin::AuthenticateWithNativeAuth(bool createIfMissing) {
  engine::Routine machine = WaitForAccountMachine();
  co_await machine;
  Account::AccountFsm* fsm = Fsm();
  if (!fsm || !_authenticator) co_return;
  Account::SocialToken token;
  engine::Routine ask = fsm->GetTokenFromNativeAuth([&token](const Account::SocialToken& t) { token = t; });
  co_await ask;
  Tolvar::Log::Warn(kAuthLoginTag, Corvane::Format("Native login attempted, got result {0}",
                                                   token.IsValid() ? "True" : "False"));
  if (!token.IsValid()) {
    // The flag may still be true from an earlier login, and CompleteAuthentication would take that
    // for this one's success.
    _authenticator->success = false;
    co_return;
  }
  // From here until _nativeAuthLinked is set, OnApplicationPause treats the sign-in as unfinished.
  _nativeAuthLinked = false;
  _nativeAuthLoggedIn = true;
  bool unlinked = false;
  _grant.reset();
  engine::Routine login = _authenticator->AuthenticateWithNativeAuth(
      token, [&unlinked](bool u) { unlinked = u; },
      [this](const std::optional<Mirelle::Session::PasswordGrantResponse>& g) {
        if (g) _grant = *g;
      });
  co_await login;
  if (!_authenticator->success && !createIfMissing) {
    SetErrorText(Loc("loginFail") + "\n" + LocTextFromAuthError());
    engine::Routine out = SignOutNative();
    co_await out;
    co_return;
  }
  // The unlinked flag tells a token without an account from other failures; those skip the
  // creation and reach the sign-out at the end.
  if (!_authenticator->success && createIfMissing && unlinked) {
    // Consent has to be given in this round. If the dialog is closed without a choice, or there is
    // no dialog, the flag stays false and no account is created.
    _tosAgreed = false;
    engine::Ref<SimpleDialog> tos;
    if (_zhetTosDialogPrefab) {
      tos = _zhetTosDialogPrefab->Show([this] { _tosAgreed = true; },
                                       [this] { StartCoroutine(OnTosDisagreement()); });
    }
    auto closed = engine::While([tos] { return tos && tos->IsOpen(); });
    co_await closed;
    if (!_tosAgreed) {
      _authenticator->success = false;
      co_return;
    }
    engine::Routine first = PromptDisplayName({});
    co_await first;
    _displayNameSet = true;
    // Repeats while the name is the problem. A local refusal prompts and starts over without
    // asking the server; a server error listed in DisplayNameErrors prompts with its mapped text
    // and tries again. Success or an unlisted error leaves the loop.
    while (true) {
      // Emptied each round, so the error for the previous name is not read as a verdict on the new
      // one.
      _authenticator->displayNameError.clear();
      if (const std::string why = DisplayNameRules::Refusal(_promptedName); !why.empty()) {
        // Refused here, as the server refuses a name: the prompt comes again.
        Tolvar::Log::Info(kAuthLoginTag, "Display name refused: " + why);
        engine::Routine again = PromptDisplayName(Loc(kNameNotAllowedLocKey));
        co_await again;
        continue;
      }
      engine::Routine create = _authenticator->CreateAccountWithGoogleIdToken(
          token.Value(), {}, _promptedName,
          [this](const Mirelle::Session::PasswordGrantResponse& g) { _grant = g; });
      co_await create;
      const auto& errors = GameConstants::DisplayNameErrors;
      auto mapped = errors.find(_authenticator->displayNameError);
      if (_authenticator->success || mapped == errors.end()) break;
      engine::Routine again = PromptDisplayName(Loc(std::string(mapped->second)));
      co_await again;
    }
  }
  if (_authenticator->success && _grant) {
    _nativeAuthLinked = true;
    // A pause during this flow may have set the flag; left in place, it would make the next start
    // sign out and wipe the settings despite the finished login.
    if (PlayerPreferences::GetInt(LogoutNativeOnStartKey, 0) != 0)
      PlayerPreferences::SetInt(LogoutNativeOnStartKey, 0);
    // The dialogs above can stay open for long, so the machine is waited for and looked up again
    // instead of using the earlier pointer.
    engine::Routine again = WaitForAccountMachine();
    co_await again;
    if (Account::AccountFsm* m = Fsm()) m->AuthSocial(*_grant, token);
  } else {
    // Success without a grant ends here as well. Signing out of the platform keeps its state in
    // step with the failed login.
    _authenticator->success = false;
    engine::Routine out = SignOutNative();
    co_await out;
    _nativeAuthLoggedIn = false;
  }
}

// Started from the refusal callback of the terms dialog, it waits one frame so that the callback
// can return first. AuthenticateWithNativeAuth does not sign out when the terms are not accepted,
// so for a refusal the sign-out rests on this routine.
engine::Routine AuthAndLogin::OnTosDisagreement() {
  co_await engine::NextFrame{};
  engine::Routine out = SignOutNative();
  co_await out;
  _nativeAuthLoggedIn = false;
}

engine::Routine AuthAndLogin::SignOutNative() {
  engine::Ref<AndroidGoogleAuth> signIn = _androidAuthPrefab;
  if (!signIn) co_return;
  // The reported state is ignored: callers go on in the same way whether or not the platform
  // sign-out worked.
  engine::Routine out = signIn->Logout([](AndroidGoogleAuth::LogoutState) {});
  co_await out;
}

// The callbacks write into this routine's locals, so the request is awaited before they are read.
// The caller receives the ticket, or empty text as the sign of failure.
engine::Routine AuthAndLogin::GetSteamSessionTicket(std::function<void(const std::string&)> onComplete) {
  std::string ticket;
  bool ok = false;
  // No store seam awake: no ticket, as when the store refuses one.
  if (ISteamy* store = Steamworks::SteamManager::Steamy()) {
    engine::Routine ask = store->GetAuthSessionTicketAsync(
        [&](const std::string& t) {
          ticket = t;
          ok = true;
        },
        [](const SteamException&) {});
    co_await ask;
  }
  if (onComplete) onComplete(ok ? ticket : std::string());
}

// ---------------------------------------------------------------- form, pages

void AuthAndLogin::PromptZhetLogin() {
  LogBeginAuthEvent(AuthTypeBrennic, PlatformAndroid);
  PromptZhetLogin(false);
}

// The argument is kept for OnCancelZhetLogin: true makes cancel close the containing dialog, false
// brings back the login options.
void AuthAndLogin::PromptZhetLogin(bool cancelButtonDismisses) {
  SetGroup(_zhetLogin, true);
  EnableLoginFields(true);
  SetGroup(_googleLogin, false);
  SetGroup(_steamLogin, false);
  SetGroup(_appleLogin, false);
  SetGroup(_openZhetLogin, false);
  _cancelButtonDismisses = cancelButtonDismisses;
}

void AuthAndLogin::OnCancelZhetLogin() {
  if (_cancelButtonDismisses) {
    Dismiss();
  } else {
    ShowLoginOptions();
  }
}

void AuthAndLogin::OpenZhetAccountPage() {
  // Set at each opening rather than in the constructor, so the link uses the view the screen has
  // now.
  _zhetHelp.Webview = _embeddedWebview;
  _zhetHelp.Open();
}

void AuthAndLogin::CreateZhetAccountPage() {
  _zhetCreate.Webview = _embeddedWebview;
  // The create-account page ends in the sign-in callback with a code.
  _pendingCodeSignIn = true;
  // Lets OnDestroy withdraw the pending sign-in together with this screen.
  _codeSignInOpenedHere = true;
  _zhetCreate.Open();
}

void AuthAndLogin::DeleteZhetAccountPage() {
  Tolvar::StartupData::DeletingAccount = false;
  _zhetDelete.Webview = _embeddedWebview;
  _zhetDelete.Open();
}

// ---------------------------------------------------------------- logout

void AuthAndLogin::WipeSettings() {
  // Deletes all player settings, not just those of the login, and then the refresh tokens, so that
  // no saved session is left for the next start.
  engine::PlayerPrefs::DeleteAll();
  Mirelle::Session::RefreshTokenFile::DeleteAll();
  // Saved at once, so that no stale setting comes back after a crash.
  if (!engine::PlayerPrefs::Save())
    Tolvar::Log::Error(kAuthLoginTag, "The cleared player settings could not be saved");
}

// The logout for when no login screen exists: there is no screen state to reset and no event list
// to clear, and the platform sign-in object comes from the machine's resources.
void AuthAndLogin::Logout() {
  engine::Ref<ILoginHost> app = Host();
  Account::IAuthAuthority* authority = app ? app->AuthAuthority() : nullptr;
  engine::Ref<AndroidGoogleAuth> signIn;
  if (Account::AccountFsm* fsm = authority ? dynamic_cast<Account::AccountFsm*>(authority) : nullptr)
    signIn = fsm->Resources()->AndroidAuth;
  StartLogOut({}, signIn, {});
}

void AuthAndLogin::LogOut() {
  if (_loggingOut) {
    Tolvar::Log::Info(kAuthLoginTag, "A logout is already under way");
    return;
  }
  // A refusal means that a logout begun elsewhere is still running; this screen's flags then stay
  // as they are.
  if (StartLogOut(engine::Ref<AuthAndLogin>(this), _androidAuthPrefab, _listOfEvents)) {
    _loggingOut = true;
    _loggedIn = false;
  }
}

bool AuthAndLogin::StartLogOut(engine::Ref<AuthAndLogin> self, engine::Ref<AndroidGoogleAuth> signIn,
                               engine::Ref<RunBasedEvents::ListOfEvents> events) {
  // Allows one logout at a time, whether a screen or the static Logout began it.
  if (_logoutRunning) {
    Tolvar::Log::Info(kAuthLoginTag, "A logout is already under way");
    return false;
  }
  engine::Ref<ILoginHost> app = Host();
  if (!app) {
    // With no application to run the routine on, just the settings are cleared, at once.
    WipeSettings();
    return true;
  }
  // Set before the routine is handed over. If it were set afterwards, a routine that finished at
  // once would have cleared it too early, and later logouts would be refused for good.
  _logoutRunning = true;
  // On the application object, so that it outlives the login scene.
  app->RunOnApplication(LogOutRoutine(std::move(self), std::move(signIn), std::move(events)));
  return true;
}

// The references are taken by value, so the routine holds them itself across the platform
// sign-out. The screen may be destroyed in the meantime, hence the test of self at the end.
engine::Routine AuthAndLogin::LogOutRoutine(engine::Ref<AuthAndLogin> self,
                                            engine::Ref<AndroidGoogleAuth> signIn,
                                            engine::Ref<RunBasedEvents::ListOfEvents> events) {
  // Cleared however the routine ends: stopped with the application object
  // (a shutdown while the platform signs out), another logout may come.
  struct Running {
    ~Running() { _logoutRunning = false; }
  } running;
  Tolvar::Log::Always(kAuthLoginTag, "Logging out");
  // Comes before the platform sign-out, so that a stop during that wait still leaves no saved
  // session behind.
  WipeSettings();
  if (signIn) {
    engine::Routine out = signIn->Logout([](AndroidGoogleAuth::LogoutState) {});
    co_await out;
  }
  // Emptied in place, so other holders of the same list see no old events either.
  if (events) events->Events.clear();
  if (engine::Ref<ILoginHost> app = Host()) app->LeaveAfterLogout();
  if (self) {
    self->_loggingOut = false;
    self->_nativeAuthLinked = false;
    self->_nativeAuthLoggedIn = false;
  }
}

void AuthAndLogin::LogOutAndOpenDeleteAccountLink() {
  // Kept in a static of StartupData, not in the player settings that the logout wipes. The next
  // ShowLoginOptions finds it and opens the delete-account page.
  Tolvar::StartupData::DeletingAccount = true;
  LogOut();
}

}  // namespace Corvane
