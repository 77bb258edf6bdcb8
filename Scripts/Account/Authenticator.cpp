#include "Scripts/Account/Authenticator.h"

#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include "Scripts/Account/JwtTools.h"
#include "Scripts/Account/RefreshTokenFile.h"
#include "Scripts/Account/SessionService.h"
#include "common/Format.h"
#include "common/HandshakeKeys.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/routine/Waits.h"
#include "net/EnvironmentPlayerPrefs.h"
#include "net/GatewayClientLifetime.h"
#include "net/IGatewayDialogs.h"
#include "net/webmanager/WrappingWebCall.h"

namespace Mirelle::Session {

using namespace Tolvar::WebManager;

namespace {

constexpr const char* kAuthenticatorTag = "Auth";
constexpr const char* kNoAccessToken = "the identity service sent no access token";

std::string& AnonymousIssuer() {
  static std::string issuer = "https://identity.brennic.local/auth/oauth/anon";
  return issuer;
}

// Built once per run; the session start may first ask on an attempt thread.
std::mutex& MetaDataMutex() {
  static std::mutex mu;
  return mu;
}
std::unique_ptr<SessionMetaDataRecord>& MetaDataCache() {
  static std::unique_ptr<SessionMetaDataRecord> cache;
  return cache;
}

// The crash attribute of a session id: the first 12 hex digits of its
// SHA-256, enough to match reports of one session without holding the id.
std::string ShortHash(const std::string& value) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(value.data(), value.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 6 && i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

void SetCrashAttribute(const std::string& key, std::string value) {
  if (Authenticator::SetCrashReportAttribute) Authenticator::SetCrashReportAttribute(key, std::move(value));
}

using Lifetime = std::shared_ptr<const Corvane::GatewayClientLifetime>;

// After a flow's wait: true (and a log line) when the gateway client, and
// with it the authenticator, ended meanwhile; the flow must then return
// without touching either.
bool Gone(const Lifetime& lifetime) {
  if (lifetime->Alive()) return false;
  Tolvar::Log::Warn(kAuthenticatorTag,
                    std::string("A sign-in step was dropped: ") + Corvane::GatewayClientLifetime::kGone);
  return true;
}

// Builds a call; a configuration without the call's path key fails the flow
// instead of ending it with an exception.
template <class F>
auto TryBuild(F make, std::string& error) -> decltype(make()) {
  try {
    return make();
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace

std::string Authenticator::AnonymousUserIdentifier() { return AnonymousIssuer(); }
void Authenticator::SetAnonymousUserIdentifier(std::string issuer) { AnonymousIssuer() = std::move(issuer); }

std::unique_ptr<Authenticator> Authenticator::Alloc(SessionService& service) {
  return std::make_unique<Authenticator>(service);
}

Authenticator::Authenticator(SessionService& service)
    : _ss(&service),
      _lifetime(service.WebManager().Lifetime()),
      _state(std::make_shared<const SessionState>()) {}

std::shared_ptr<const SessionState> Authenticator::State() const {
  std::lock_guard lock(_mu);
  return _state;
}

void Authenticator::SetState(SessionState state) {
  auto next = std::make_shared<const SessionState>(std::move(state));
  std::lock_guard lock(_mu);
  _state = std::move(next);
}

void Authenticator::SetPersonaId(std::string value) {
  SessionState s = *State();
  s.PersonaId = value;
  SetState(std::move(s));
  SetCrashAttribute("quarn.personaId", std::move(value));
}

void Authenticator::SetAuthType(std::string value) {
  SessionState s = *State();
  s.AuthType = value;
  SetState(std::move(s));
  SetCrashAttribute("quarn.authType", std::move(value));
}

void Authenticator::SetSessionId(std::string value) {
  SessionState s = *State();
  s.SessionId = value;
  SetState(std::move(s));
  SetCrashAttribute("quarn.sessionId", ShortHash(value));
}

// ---- stored session --------------------------------------------------------

void Authenticator::RestoreSessionFromDisk() {
  SessionState s = *State();
  s.RefreshToken = LoadSessionFromDisk();
  SetState(std::move(s));
  SetAuthType(LoadSessionAuthTypeFromDisk());
  // Built here, on the main thread, before any session start needs it.
  SessionMetaData();
}

std::string Authenticator::LoadSessionFromDisk() { return RefreshTokenFile::Load(); }

std::string Authenticator::LoadSessionAuthTypeFromDisk() {
  return Corvane::EnvironmentPlayerPrefs::GetString(_authTypeKey, "");
}

std::string Authenticator::LoadSessionUserIdFromDisk() {
  return Corvane::EnvironmentPlayerPrefs::GetString(_thirdPartyIdKey, "");
}

std::string Authenticator::GetJwt() const {
  std::string token = RefreshToken();
  return token.empty() ? LoadSessionFromDisk() : token;
}

bool Authenticator::PlayerIsAnonymous() const {
  const std::optional<JwtData> data = JwtTools::GetJwtData(GetJwt());
  if (!data || data->Iss.empty()) return true;
  return data->Iss == AnonymousUserIdentifier();
}

const SessionMetaDataRecord& Authenticator::SessionMetaData() {
  std::lock_guard lock(MetaDataMutex());
  if (!MetaDataCache()) InitSessionMetaDataLocked();
  return *MetaDataCache();
}

void Authenticator::InitSessionMetaData() {
  std::lock_guard lock(MetaDataMutex());
  InitSessionMetaDataLocked();
}

// Called with the cache's mutex held.
void Authenticator::InitSessionMetaDataLocked() {
  try {
    auto m = std::make_unique<SessionMetaDataRecord>();
    struct utsname os {};
    const bool haveOs = ::uname(&os) == 0;
    m->appVersion = Corvane::MirelleWebManager::AppVersion();
    m->deviceInfo = haveOs ? std::string(os.sysname) + " " + os.machine : "unknown";
    m->graphicsDeviceName = "headless";
    m->graphicsDeviceType = "Null";
    m->graphicsMemorySize = 0;
    m->osName = std::string(engine::PlatformName(engine::Application::platform()));
    m->osVersion = haveOs ? std::string(os.sysname) + " " + os.release : "unknown";
    m->platform = "Android";
    m->processorCount = static_cast<int32_t>(std::thread::hardware_concurrency());
    m->processorFrequency = 0;
    m->processorType = haveOs ? os.machine : "unknown";
    m->protocolVersion = std::string(Corvane::SharedConstants::ProtocolVersion);
    m->screenResolution = Corvane::Format("{0}x{1}", engine::Screen::width(), engine::Screen::height());
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    m->systemMemorySize = pages > 0 && pageSize > 0
                              ? static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024))
                              : 0;
    if (DescribeDisplay) DescribeDisplay(*m);
    MetaDataCache() = std::move(m);
  } catch (const std::exception& e) {
    Tolvar::Log::Exception(kAuthenticatorTag, e);
    throw;
  }
}

void Authenticator::ResetSessionMetaDataForTesting() {
  std::lock_guard lock(MetaDataMutex());
  MetaDataCache().reset();
}

// ---- flows ---------------------------------------------------------------

void Authenticator::Reset() {
  success = false;
  errorInfo.clear();
}

bool Authenticator::AcceptGrant(const PasswordGrantResponse& grant) {
  if (!grant.AccessToken.empty()) return true;
  success = false;
  errorInfo = kNoAccessToken;
  return false;
}

engine::Routine Authenticator::RunGrant(std::shared_ptr<WebCall<PasswordGrantResponse>> call,
                                        std::optional<std::string> storeAs, GrantCallback onSuccess) {
  if (!call) co_return;
  const Lifetime lifetime = _lifetime;
  engine::Routine run = call->Call();
  co_await run;
  if (Gone(lifetime)) co_return;
  if (call->IsError) {
    errorInfo = call->ErrorText();
    co_return;
  }
  if (!AcceptGrant(call->Response)) co_return;
  if (storeAs) {
    engine::Routine store = StoreSessionDetails(call->Response, *storeAs);
    co_await store;
    if (Gone(lifetime)) co_return;
  }
  success = true;
  if (onSuccess) onSuccess(call->Response);
}

engine::Routine Authenticator::AuthenticateAnonymously(std::string installId, GrantCallback onSuccess) {
  Reset();
  auto call = TryBuild([&] { return _ss->ZhetLoginAnon(LoginAnonRequest{"persona", installId}); }, errorInfo);
  engine::Routine flow = RunGrant(call, std::string(AuthTypeZhet), std::move(onSuccess));
  co_await flow;
}

engine::Routine Authenticator::AuthenticateFromSavedSession(GrantCallback onSuccess) {
  const std::string authType = LoadSessionAuthTypeFromDisk();
  const std::string saved = LoadSessionFromDisk();
  if (authType == AuthTypeGameCenter && saved.empty()) {
    errorInfo = Harrowfen::Localization::LocalizationSource::GetText(LocGameCenterAuthChanged);
    co_return;
  }
  auto call = TryBuild(
      [&] {
        return _ss->ZhetRefreshToken(RefreshRequest{"refresh_token", saved});
      },
      errorInfo);
  engine::Routine flow = RunGrant(call, authType, std::move(onSuccess));
  co_await flow;
}

engine::Routine Authenticator::Authenticate(std::string username, std::string password,
                                            GrantCallback onSuccess, bool storeDetails) {
  Reset();
  auto call = TryBuild(
      [&] {
        return _ss->ZhetLogin(LoginRequest{"password", username, password});
      },
      errorInfo);
  engine::Routine flow = RunGrant(
      call, storeDetails ? std::optional<std::string>(AuthTypeZhet) : std::nullopt, std::move(onSuccess));
  co_await flow;
}

engine::Routine Authenticator::Authenticate(std::string code, GrantCallback onSuccess, bool storeDetails) {
  Reset();
  auto call = TryBuild(
      [&] {
        return _ss->ZhetLoginAuthorization(
            LoginAuthorizationRequest{"authorization_code", code, "skariths://auth"});
      },
      errorInfo);
  engine::Routine flow = RunGrant(
      call, storeDetails ? std::optional<std::string>(AuthTypeZhet) : std::nullopt, std::move(onSuccess));
  co_await flow;
}

engine::Routine Authenticator::Authenticate(std::string username, std::string password) {
  const Lifetime lifetime = _lifetime;
  auto kept = std::make_shared<std::optional<PasswordGrantResponse>>();
  engine::Routine flow = Authenticate(
      std::move(username), std::move(password), [kept](const PasswordGrantResponse& g) { *kept = g; }, false);
  co_await flow;
  if (Gone(lifetime)) co_return;
  if (*kept) {
    engine::Routine store = StoreSessionDetails(**kept, AuthTypeZhet);
    co_await store;
  }
}

engine::Routine Authenticator::AuthenticateWithGoogleIdToken(std::string idToken,
                                                             std::function<void()> wasUnlinkedAccount,
                                                             GrantCallback onSuccess) {
  Reset();
  auto reader = std::make_shared<ExternalLoginResponseReader>();
  auto call = TryBuild([&] { return _ss->ZhetLogin(AuthTypeGoogle, ExternalLoginRequest{idToken}, reader); },
                       errorInfo);
  engine::Routine flow = RunGrant(call, std::string(AuthTypeGoogle), std::move(onSuccess));
  co_await flow;
  if (call && call->IsError && reader->UnlinkedCredentials && wasUnlinkedAccount) wasUnlinkedAccount();
}

engine::Routine Authenticator::AuthenticateWithNativeAuth(Corvane::Account::SocialToken token,
                                                          std::function<void(bool)> wasUnlinkedAccount,
                                                          OptionalGrantCallback onSuccess) {
  Tolvar::Log::Warn(kAuthenticatorTag, Corvane::Format("Native login attempted, got result {0}",
                                                       token.IsValid() ? "True" : "False"));
  if (!token.IsValid()) co_return;
  auto unlinked = std::make_shared<bool>(false);
  auto grant = std::make_shared<std::optional<PasswordGrantResponse>>();
  engine::Routine flow = AuthenticateWithGoogleIdToken(
      token.Value(), [unlinked] { *unlinked = true; },
      [grant](const PasswordGrantResponse& g) { *grant = g; });
  co_await flow;
  if (wasUnlinkedAccount) wasUnlinkedAccount(*unlinked);
  if (onSuccess) onSuccess(*grant);
}

engine::Routine Authenticator::CreateAccountWithGoogleIdToken(std::string idToken, std::string installId,
                                                              std::string displayName,
                                                              GrantCallback onSuccess) {
  Reset();
  displayNameError.clear();
  auto reader = std::make_shared<RegistrationResponseReader>();
  ExternalRegisterRequest request{AuthTypeGoogle, idToken,
                                  installId.empty() ? std::nullopt : std::optional<std::string>(installId),
                                  true, displayName};
  auto call = TryBuild([&] { return _ss->ZhetRegister(request, reader); }, errorInfo);
  if (!call) co_return;
  const Lifetime lifetime = _lifetime;
  engine::Routine run = call->Call();
  co_await run;
  if (Gone(lifetime)) co_return;
  if (call->IsError) {
    errorInfo = call->ErrorText();
    displayNameError = reader->DisplayNameError;
    co_return;
  }
  if (!AcceptGrant(call->Response.Tokens)) co_return;
  engine::Routine store = StoreSessionDetails(call->Response.Tokens, AuthTypeGoogle);
  co_await store;
  if (Gone(lifetime)) co_return;
  if (onSuccess) onSuccess(call->Response.Tokens);
}

engine::Routine Authenticator::LinkGoogleIdToken(std::string idToken) {
  Reset();
  auto call =
      TryBuild([&] { return _ss->ZhetLink(AuthTypeGoogle, ExternalLoginRequest{idToken}); }, errorInfo);
  if (call) {
    const Lifetime lifetime = _lifetime;
    engine::Routine run = call->Call();
    co_await run;
    // Whether the link was made is not known then: the saved session stays.
    if (Gone(lifetime)) co_return;
    if (!call->IsError) {
      success = true;
      co_return;
    }
    errorInfo = call->ErrorText();
  }
  // The saved session no longer matches the account: the next launch signs
  // in afresh, while this run keeps its tokens.
  RefreshTokenFile::Delete();
  engine::PlayerPrefs::DeleteKey(Corvane::EnvironmentPlayerPrefs::StoredKey(_authTypeKey));
  engine::PlayerPrefs::Save();
}

engine::Routine Authenticator::UnlinkSocialAccount() {
  std::string error;
  auto call = TryBuild([&] { return _ss->ZhetSocialUnlink(AuthTypeSteam); }, error);
  if (!call) co_return;
  engine::Routine run = call->Call();
  co_await run;
}

engine::Routine Authenticator::ReAuthenticate(GrantCallback callback) {
  auto call = _ss->ZhetRefreshToken(RefreshRequest{"refresh_token", RefreshToken()});
  engine::Routine run = call->Call();
  co_await run;
  PasswordGrantResponse grant = WebCallExtension::ResponseOrThrow(call);
  if (grant.AccessToken.empty()) throw WebException(kNoAccessToken);
  if (callback) callback(grant);
}

engine::Routine Authenticator::UpdateSessionDetails(PasswordGrantResponse grant, std::string authType) {
  engine::Routine store = StoreSessionDetails(std::move(grant), std::move(authType));
  co_await store;
}

engine::Routine Authenticator::StoreSessionDetails(PasswordGrantResponse response, std::string authType) {
  if (response.AccessToken.empty()) {
    // Never a session without an access token.
    AcceptGrant(response);
    co_return;
  }
  SessionState s = *State();
  s.PersonaId = response.PersonaId;
  s.AccessToken = response.AccessToken;
  s.RefreshToken = response.RefreshToken;
  s.AuthType = authType;
  SetState(std::move(s));
  SetCrashAttribute("quarn.personaId", response.PersonaId);
  SetCrashAttribute("quarn.authType", authType);
  RefreshTokenFile::Save(response.RefreshToken);
  Corvane::EnvironmentPlayerPrefs::SetString(_authTypeKey, authType);
  _ss->ResetReauthRequired();
  success = true;
}

// ---- remedies --------------------------------------------------------------

namespace {

using SetError = std::function<void(const std::string&)>;

// The remedies run on the main thread and may outlive the gateway client
// (and with it this authenticator): each checks its lifetime after its call.
engine::Routine RunReAuth(std::shared_ptr<WebCall<PasswordGrantResponse>> call, Authenticator* auth,
                          SessionService* service, Lifetime lifetime, SetError setError) {
  engine::Routine run = call->Call(false);
  co_await run;
  if (!lifetime->Alive()) {
    setError(Corvane::GatewayClientLifetime::kGone);
    co_return;
  }
  if (call->IsError || call->Response.AccessToken.empty()) {
    // OnReAuthFailed: the player must sign in again.
    service->SetReauthRequired();
    setError(call->IsError && !call->ErrorText().empty() ? call->ErrorText() : std::string(kNoAccessToken));
    co_return;
  }
  // OnReAuthComplete: memory only; the next launch starts from the stored token.
  SessionState s = *auth->State();
  s.PersonaId = call->Response.PersonaId;
  s.AccessToken = call->Response.AccessToken;
  s.RefreshToken = call->Response.RefreshToken;
  auth->SetState(std::move(s));
  SetCrashAttribute("quarn.personaId", call->Response.PersonaId);
}

engine::Routine RunSessionStart(std::shared_ptr<WebCall<Corvane::ApiResponse<SessionResponse>>> call,
                                Authenticator* auth, Lifetime lifetime, SetError setError) {
  engine::Routine run = call->Call(false);
  co_await run;
  if (!lifetime->Alive()) {
    setError(Corvane::GatewayClientLifetime::kGone);
    co_return;
  }
  if (call->IsError) {
    setError(call->ErrorText().empty() ? std::string("session start failed") : call->ErrorText());
    co_return;
  }
  // OnSessionRefreshComplete. A refused start keeps the old id and fails the
  // remedy, so the waiting call ends instead of repeating on a dead session.
  if (!call->Response.Success || call->Response.Payload.sessionId.empty()) {
    setError("session start refused");
    co_return;
  }
  auth->SetSessionId(call->Response.Payload.sessionId);
}

engine::Routine RunSessionConflict(SetError) {
  Corvane::Net::IGatewayDialogs::Current().ShowSessionConflictDialog("HUD");
  co_await engine::NextFrame{};
}

}  // namespace

WebCallBasePtr Authenticator::ReAuthenticateInBackground() {
  auto call = _ss->ZhetRefreshToken(RefreshRequest{"refresh_token", RefreshToken()});
  Authenticator* self = this;
  SessionService* service = _ss;
  return WrappingWebCall::Create(
      [call, self, service, lifetime = _ss->WebManager().Lifetime()](SetError setError) {
        return RunReAuth(call, self, service, lifetime, std::move(setError));
      });
}

WebCallBasePtr Authenticator::RefreshSessionInBackground() {
  auto call = _ss->StartSession(SessionStartRequest{SessionMetaData()});
  Authenticator* self = this;
  return WrappingWebCall::Create([call, self, lifetime = _ss->WebManager().Lifetime()](SetError setError) {
    return RunSessionStart(call, self, lifetime, std::move(setError));
  });
}

WebCallBasePtr Authenticator::HandleSessionConflict() {
  return WrappingWebCall::Create([](SetError setError) { return RunSessionConflict(std::move(setError)); });
}

}  // namespace Mirelle::Session
