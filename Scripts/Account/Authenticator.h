#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Scripts/Account/PasswordGrantResponse.h"
#include "Scripts/Account/SocialToken.h"
#include "engine/routine/Routine.h"
#include "net/webmanager/WebCallBase.h"

namespace Corvane {
class GatewayClientLifetime;
}

namespace Tolvar::WebManager {
template <class TResponse>
class WebCall;
}

namespace Mirelle::Session {

class SessionService;
struct SessionMetaDataRecord;

// The signed-in player's session values, replaced whole on every change and
// read whole from any thread (the attempt threads' header set-up reads them).
struct SessionState {
  SessionState() = default;
  SessionState(std::string accessToken, std::string refreshToken, std::string personaId,
               std::string sessionId, std::string authType = {})
      : AccessToken(std::move(accessToken)),
        RefreshToken(std::move(refreshToken)),
        PersonaId(std::move(personaId)),
        SessionId(std::move(sessionId)),
        AuthType(std::move(authType)) {}

  std::string AccessToken;
  std::string RefreshToken;
  std::string PersonaId;
  // Empty until the gateway first asks for a session (440).
  std::string SessionId;
  std::string AuthType;
};

// The one holder of the account session of the run. It keeps the access
// token, the refresh token (saved across runs in RefreshTokenFile), the
// persona id, the auth type and the gateway session id; runs every sign-in
// flow through the session service's calls and stores the grant a flow
// obtains; and builds the gateway client's session remedies (401 renews the
// access token in memory, 440 starts a new gateway session, 409 shows the
// session-conflict dialog).
//
// Threads: flows, remedies' effects and the public flags run on the main
// thread. The session values are one immutable snapshot behind a mutex, so
// the attempt threads read them whole; remedies are built on the main thread.
// No token, password or code is ever written to a log, a crash attribute or
// analytics: the crash attribute of the session id is a short hash.
//
// The authenticator lives as long as its gateway client. A flow still running
// when that client ends (a restart mid-sign-in) ends at its next step without
// touching the authenticator again: it stores nothing and calls no callback
// that would hand on a grant, and says so in the log.
class Authenticator {
 public:
  using GrantCallback = std::function<void(const PasswordGrantResponse&)>;
  // The native sign-in calls back with no grant after a failed login.
  using OptionalGrantCallback = std::function<void(const std::optional<PasswordGrantResponse>&)>;

  static constexpr const char* _refreshTokenKey = "RefreshToken";
  static constexpr const char* _authTypeKey = "AuthType";
  static constexpr const char* _thirdPartyIdKey = "ThirdPartyUserId";
  static constexpr const char* AuthTypeGameCenter = "apple";
  static constexpr const char* AuthTypeGoogle = "googletoken";
  static constexpr const char* AuthTypeSteam = "steam";
  static constexpr const char* AuthTypeZhet = "zhet";
  static constexpr const char* AuthTypeQQ = "qq";
  static constexpr const char* AuthTypeWeChat = "wechat";
  static constexpr const char* LocGameCenterAuthChanged = "gameCenterAuthChanged";
  static constexpr const char* kUnlinkedCredentials = "UNLINKED SOCIAL CREDENTIALS";

  // The issuer of tokens given to anonymous players: the identity service's
  // URL with the path "/auth/oauth/anon". The host is a deployment setting.
  static std::string AnonymousUserIdentifier();
  static void SetAnonymousUserIdentifier(std::string issuer);

  static std::unique_ptr<Authenticator> Alloc(SessionService& service);
  explicit Authenticator(SessionService& service);

  // ---- session values (snapshot reads from any thread) ----
  std::shared_ptr<const SessionState> State() const;
  // Replaces the values in memory (nothing saved, no crash attribute).
  void SetState(SessionState state);
  std::string PersonaId() const { return State()->PersonaId; }
  std::string AuthType() const { return State()->AuthType; }
  std::string SessionId() const { return State()->SessionId; }
  std::string SessionToken() const { return State()->AccessToken; }
  std::string RefreshToken() const { return State()->RefreshToken; }
  // Main thread: each also sets its crash attribute.
  void SetPersonaId(std::string value);
  void SetAuthType(std::string value);
  void SetSessionId(std::string value);

  // ---- stored session ----
  // The saved refresh token and auth type into memory (empty when none).
  void RestoreSessionFromDisk();
  static std::string LoadSessionFromDisk();
  static std::string LoadSessionAuthTypeFromDisk();
  static std::string LoadSessionUserIdFromDisk();
  // The in-memory refresh token, or the saved one when that is empty.
  std::string GetJwt() const;
  // Whether the refresh token belongs to an anonymous player: no token,
  // no readable claims, no issuer, or the anonymous issuer exactly.
  bool PlayerIsAnonymous() const;

  // The metadata the session start sends, built on first use in a run.
  static const SessionMetaDataRecord& SessionMetaData();
  // Fills in what the display reports (its graphics quality level's name,
  // whether the saved display mode is fullscreen) as the metadata is built;
  // the application installs it. None: both keep their defaults.
  static inline std::function<void(SessionMetaDataRecord&)> DescribeDisplay;
  // Sets an attribute of the crash reports; the application installs it.
  // None: the crash reports are not told.
  static inline std::function<void(const std::string& key, std::string value)> SetCrashReportAttribute;
  static void InitSessionMetaData();
  static void ResetSessionMetaDataForTesting();

  // ---- sign-in flows (routines; read success and errorInfo after) ----
  engine::Routine AuthenticateAnonymously(std::string installId, GrantCallback onSuccess);
  engine::Routine AuthenticateFromSavedSession(GrantCallback onSuccess);
  engine::Routine Authenticate(std::string username, std::string password);
  engine::Routine Authenticate(std::string username, std::string password, GrantCallback onSuccess,
                               bool storeDetails);
  engine::Routine Authenticate(std::string code, GrantCallback onSuccess, bool storeDetails);
  engine::Routine AuthenticateWithNativeAuth(Corvane::Account::SocialToken token,
                                             std::function<void(bool)> wasUnlinkedAccount,
                                             OptionalGrantCallback onSuccess);
  engine::Routine AuthenticateWithGoogleIdToken(std::string idToken, std::function<void()> wasUnlinkedAccount,
                                                GrantCallback onSuccess);
  engine::Routine CreateAccountWithGoogleIdToken(std::string idToken, std::string installId,
                                                 std::string displayName, GrantCallback onSuccess);
  engine::Routine LinkGoogleIdToken(std::string idToken);
  engine::Routine UnlinkSocialAccount();
  // Refresh grant with the in-memory refresh token; throws the call's
  // WebException on failure; stores nothing.
  engine::Routine ReAuthenticate(GrantCallback callback);
  engine::Routine UpdateSessionDetails(PasswordGrantResponse grant, std::string authType);
  engine::Routine StoreSessionDetails(PasswordGrantResponse response, std::string authType);

  // ---- remedies for the gateway client (built unstarted, main thread) ----
  // Each fails with "the gateway client is gone" when the client ends
  // before its call does, and then touches nothing of it.
  // 401: a refresh grant; the new tokens go to memory only. A failed or
  // empty grant sets the re-auth-required flag and fails the remedy.
  Tolvar::WebManager::WebCallBasePtr ReAuthenticateInBackground();
  // 440: a new gateway session; its id replaces SessionId. A refused start
  // fails the remedy and keeps the old id.
  Tolvar::WebManager::WebCallBasePtr RefreshSessionInBackground();
  // 409: goes offline and shows the session-conflict dialog from the HUD.
  Tolvar::WebManager::WebCallBasePtr HandleSessionConflict();

  // Main thread.
  bool success = false;
  std::string errorInfo;
  std::string displayNameError;

 private:
  // Stores grant under authType when it carries an access token; otherwise
  // fails the flow ("the identity service sent no access token").
  bool AcceptGrant(const PasswordGrantResponse& grant);
  // Runs a grant call (none: the build failed and errorInfo says why): its
  // error goes to errorInfo; a grant with an access token is stored under
  // storeAs when given, then success is set and onSuccess called.
  engine::Routine RunGrant(std::shared_ptr<Tolvar::WebManager::WebCall<PasswordGrantResponse>> call,
                           std::optional<std::string> storeAs, GrantCallback onSuccess);
  void Reset();
  static void InitSessionMetaDataLocked();

  SessionService* _ss;
  // The gateway client's: a flow copies it before its first wait and checks
  // it after each, since this object goes with the client.
  std::shared_ptr<const Corvane::GatewayClientLifetime> _lifetime;
  mutable std::mutex _mu;
  std::shared_ptr<const SessionState> _state;
};

}  // namespace Mirelle::Session
