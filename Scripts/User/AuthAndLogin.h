#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/Account/PasswordGrantResponse.h"
#include "Scripts/User/ILoginHost.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class InputField;
class TextGraphic;
class Transform;
class EventSystem;
}  // namespace engine
namespace Mirelle::Session {
class Authenticator;
}
namespace RunBasedEvents {
class ListOfEvents;
}
class SimpleDialog;
class WaitDialog;
class MessageDialog;

namespace Corvane {

class AndroidGoogleAuth;
class AuthenticationDialog;
class DisplayNameDialog;
namespace Account {
class AccountFsm;
class EmbeddedAuthWebview;
}  // namespace Account

// The login screen's controller ("AuthScene", and a copy inside the
// authentication dialog). On start it tries the saved session; otherwise it
// offers the login options (platform sign-in, publisher e-mail and password,
// anonymous play, the publisher's account pages). Every successful login
// goes through one finishing sequence (the persona id into
// "external_player_id", analytics, AccountLoginEvent, the display name, the
// first-login message, the tutorial refresh, the main menu) and hands its
// grant to the account machine. It also owns logout.
//
// Failures never throw out of a flow: the status line says "loginFail" with
// the mapped error, the fields come back for another try. A sign-in code
// from a deep link is used only while a sign-in this screen started in the
// browser is pending (PendingCodeSignIn). No token, password or code is ever
// logged. Main thread only.
class AuthAndLogin : public engine::Behaviour {
 public:
  // An account page of the publisher opened from the login screen.
  struct Link {
    bool AskToOpen = true;
    std::string RealUrlLocKey;
    std::string DevUrlLocKey;
    std::optional<std::vector<std::string>> RealArgs;
    std::optional<std::vector<std::string>> DevArgs;
    engine::Ref<Account::EmbeddedAuthWebview> Webview;

    // The localized text of RealUrlLocKey, formatted with RealArgs when given.
    std::string GetUrl() const;
    // In the web view when one is set and shows; otherwise through the
    // leave-the-game confirmation (AskToOpen) or at once.
    void Open() const;
  };

  static constexpr const char* AccountCreatedLocKey = "accountCreated";
  static constexpr const char* LogoutNativeOnStartKey = "LogoutNativeOnStart";
  static constexpr const char* AuthTypeGoogle = "Google";
  static constexpr const char* AuthTypeApple = "Apple";
  static constexpr const char* AuthTypeBrennic = "Brennic";
  static constexpr const char* PlatformAndroid = "Android";
  static constexpr const char* PlatformiOS = "iOS";
  static constexpr const char* LocInvalidSocialCredentials = "invalidSocialCredentials";
  static constexpr const char* InvalidSocialCredentialsError = "INVALID SOCIAL CREDENTIALS";
  static constexpr const char* _mainMenuSceneName = "HUD";

  // Raised by every successful login made while the account machine is in
  // its start-up state (the marketing messages listen).
  static inline engine::Event<const void*> AccountLoginEvent;
  // The login component whose start routine ran last.
  static engine::Ref<AuthAndLogin> Instance() { return _instance; }
  // Where the running application is, as the composition root installs it;
  // none installed or none running: the screen signs nobody in (logged) and
  // a logout only wipes the settings.
  static inline std::function<engine::Ref<ILoginHost>()> LiveHost;
  static engine::Ref<ILoginHost> Host() { return LiveHost ? LiveHost() : nullptr; }
  // A sign-in this app began in the browser awaits its code; set when an
  // account page that ends in the sign-in callback is opened, cleared when
  // a code is used or the screen that opened it goes.
  static bool PendingCodeSignIn() { return _pendingCodeSignIn; }

  // The logout without a login screen: every stored setting (and the saved
  // refresh tokens) deleted and saved, the platform signed out, offline,
  // restarted. A second call while one runs is refused (logged).
  static void Logout();

  AuthAndLogin();

  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _errorText;
  engine::Ref<engine::GameObject> _errorContainer;
  engine::Ref<engine::Transform> _openZhetLogin, _zhetLogin, _googleLogin, _steamLogin, _appleLogin;
  engine::Ref<engine::GameObject> _loginPopup;
  engine::Ref<engine::InputField> _emailInput, _passwordInput;
  engine::Ref<SimpleDialog> _zhetTosDialogPrefab;
  engine::Ref<DisplayNameDialog> _displayNameDialog;
  engine::Ref<WaitDialog> _waitDialog;
  engine::Ref<MessageDialog> _messageDialog;
  float _waitForMarketingMessageDelay = 2.0f;
  engine::Ref<Account::EmbeddedAuthWebview> _embeddedWebview;
  engine::Ref<RunBasedEvents::ListOfEvents> _listOfEvents;
  engine::Ref<AndroidGoogleAuth> _androidAuthPrefab;
  bool _cancelButtonDismisses = false;

  // The dialog hosting this copy, or none.
  engine::Ref<AuthenticationDialog> ContainingDialog;

  // ---- buttons ----
  void LoginAnonymously();
  void Login();
  void LoginWithNativeAuth();
  void PromptZhetLogin();
  void PromptZhetLogin(bool cancelButtonDismisses);
  void OnCancelZhetLogin();
  void OpenZhetAccountPage();
  void CreateZhetAccountPage();
  void DeleteZhetAccountPage();

  // ---- from other parts ----
  void LogOut();
  void LogOutAndOpenDeleteAccountLink();
  // The sign-in callback's code; refused (logged without the code) unless a
  // code sign-in is pending and this copy sits in a dialog.
  engine::Routine AuthenticateFromCode(std::string code);
  void Dismiss();

  void ShowLoginOptions();
  void SetErrorText(const std::string& text);
  void EnableLoginFields(bool shouldEnable);
  std::string LocTextFromAuthError() const;
  void LogBeginAuthEvent(const std::string& authType, const std::string& platform);
  engine::Routine GetSteamSessionTicket(std::function<void(const std::string&)> onComplete);

  engine::Routine AuthenticateFromSavedSession();
  engine::Routine AuthenticateWithNativeAuth(bool createIfMissing);
  engine::Routine CompleteAuthentication(std::function<void(bool)> callback, bool showUiOnFailure,
                                         bool fromSavedSession);
  engine::Routine AttemptToAuth();
  engine::Routine AttemptToAuthAnonymously();
  engine::Routine AttemptNativeLogin();
  engine::Routine WaitForMarketingSurvey();
  engine::Routine OnTosDisagreement();
  engine::Routine HandleFieldTabbing();

  // Read by tests and the demo.
  bool LoginFieldsShown() const;
  // Whether the screen has started: its start hides the login fields, so a
  // prompt for them waits for it.
  bool HasStarted() const { return _started; }
  bool LoggingOut() const { return _loggingOut; }
  // A guest or platform login, or the saved session's, is running, or one
  // went through on this screen: the login buttons start nothing more.
  bool LoginUnderway() const;
  bool NativeAuthLinked() const { return _nativeAuthLinked; }
  bool NativeAuthLoggedIn() const { return _nativeAuthLoggedIn; }
  const Link& ZhetHelp() const { return _zhetHelp; }
  const Link& ZhetCreate() const { return _zhetCreate; }
  const Link& ZhetDelete() const { return _zhetDelete; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine StartRoutine();
  // One logout at a time, across login screens and the account machine's
  // own; false when one is already under way.
  static bool StartLogOut(engine::Ref<AuthAndLogin> self, engine::Ref<AndroidGoogleAuth> signIn,
                          engine::Ref<RunBasedEvents::ListOfEvents> events);
  static engine::Routine LogOutRoutine(engine::Ref<AuthAndLogin> self, engine::Ref<AndroidGoogleAuth> signIn,
                                       engine::Ref<RunBasedEvents::ListOfEvents> events);
  // The platform sign-in out, waiting for it (none: nothing to do).
  engine::Routine SignOutNative();
  // Waits until the account machine exists, then until the application has
  // its account authority; false when the application is gone.
  engine::Routine WaitForAccountMachine();
  Account::AccountFsm* Fsm() const;
  bool ShouldAttemptAutomaticLogin() const;
  // Prompts for a display name (errorMsg on its error line) and waits; the
  // typed text goes to _promptedName.
  engine::Routine PromptDisplayName(std::string errorMsg);
  void GoOnline();
  static void WipeSettings();
  // True, with one line naming the button, when a login is under way.
  bool RefuseSecondLogin(std::string_view button) const;

  static inline engine::Ref<AuthAndLogin> _instance;
  static inline bool _pendingCodeSignIn = false;
  static inline bool _logoutRunning = false;

  Mirelle::Session::Authenticator* _authenticator = nullptr;
  std::vector<engine::Ref<engine::Transform>> _loginTransforms;
  bool _nativeAuthLinked = false;
  bool _nativeAuthLoggedIn = false;
  Link _zhetHelp, _zhetCreate, _zhetDelete;
  engine::RoutineHandle _fieldTabListener;
  engine::RoutineHandle _startFlow;
  bool _started = false;
  engine::RoutineHandle _loginFlow;  // the guest or platform login of a press
  bool _automaticLoginUnderway = false;
  bool _loggedIn = false;
  bool _displayNameSet = false;
  bool _loggingOut = false;
  bool _codeSignInOpenedHere = false;
  std::optional<Mirelle::Session::PasswordGrantResponse> _grant;
  std::string _promptedName;
  bool _tosAgreed = false;
  // The running login began while the account machine was in its start-up
  // state: it gets the finishing sequence. Taken when the flow begins, since
  // the flow's own signal moves the machine on before the sequence runs.
  bool _loginFromStartup = false;

  BOOST_DESCRIBE_CLASS(AuthAndLogin, (engine::Behaviour), (), (),
                       (_errorText, _errorContainer, _openZhetLogin, _zhetLogin, _googleLogin, _steamLogin,
                        _appleLogin, _loginPopup, _emailInput, _passwordInput, _zhetTosDialogPrefab,
                        _displayNameDialog, _waitDialog, _messageDialog, _waitForMarketingMessageDelay,
                        _embeddedWebview, _listOfEvents, _androidAuthPrefab, _cancelButtonDismisses))
};

}  // namespace Corvane
