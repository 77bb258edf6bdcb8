#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionRecords.h"
#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/WebCall.h"

namespace Mirelle::Session {

// Reads the social-token login's reply: a 401 carries the error text
// ("UNLINKED SOCIAL CREDENTIALS" when the platform account is linked to no
// account); 2xx carries the grant; any other status fails as the plain
// status fallback says (retried from 500). A body that does not parse fails
// with "could not parse result". Runs on the attempt's thread; read
// UnlinkedCredentials after the call has ended.
class ExternalLoginResponseReader final
    : public Tolvar::WebManager::IWebResponseReader<PasswordGrantResponse> {
 public:
  void UpdateRequest(Tolvar::WebManager::WebRequest& request) override;
  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr stream,
                                                       PasswordGrantResponse& result) override;
  std::atomic<bool> UnlinkedCredentials{false};
};

// Reads the registration's reply: a 400 carries the display-name error code
// (DisplayNameError); 2xx the tokens; others fail as the status fallback
// says. A body that does not parse fails with "could not parse result".
class RegistrationResponseReader final : public Tolvar::WebManager::IWebResponseReader<RegisterResponse> {
 public:
  void UpdateRequest(Tolvar::WebManager::WebRequest& request) override;
  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr stream,
                                                       RegisterResponse& result) override;
  // Written on the attempt's thread; read after the call has ended.
  std::string DisplayNameError;
};

// The client of the publisher's identity service (grants, registration,
// social login, link and unlink) and of the gateway's session start. It
// names path keys of the gateway configuration, never URLs, builds each call
// unstarted with its exact headers and reply handling, and owns the one
// Authenticator of the run.
//
// Identity calls carry the configuration headers and "authorization: Basic
// <client credentials>", never the session headers; link and unlink carry
// only "Authorization: Bearer <access token>". Header set-up runs on each
// attempt's thread and reads the authenticator's snapshot there.
class SessionService {
 public:
  using Builder = Corvane::MirelleWebManager::Builder;
  template <class T>
  using CallPtr = std::shared_ptr<Tolvar::WebManager::WebCall<T>>;

  static constexpr const char* ZhetTokenUrlKey = "brennicTokenApi";
  static constexpr const char* ZhetRegisterUrlKey = "brennicRegisterApi";
  static constexpr const char* ZhetSocialTokenUrlKey = "brennicSocialTokenFormat";
  static constexpr const char* ZhetSocialLinkUrlKey = "brennicSocialLinkFormat";
  static constexpr const char* ZhetSocialUnlinkUrlKey = "brennicSocialUnlinkFormat";

  explicit SessionService(Corvane::MirelleWebManager& manager);
  ~SessionService();

  Authenticator& GetAuthenticator() { return *_authenticator; }
  const Authenticator& GetAuthenticator() const { return *_authenticator; }

  CallPtr<PasswordGrantResponse> ZhetLoginAnon(LoginAnonRequest request);
  CallPtr<PasswordGrantResponse> ZhetLoginAuthorization(LoginAuthorizationRequest request);
  CallPtr<PasswordGrantResponse> ZhetLogin(LoginRequest request);
  CallPtr<PasswordGrantResponse> ZhetRefreshToken(RefreshRequest request);
  // Social-token login at "brennicSocialTokenFormat" with the social type.
  CallPtr<PasswordGrantResponse> ZhetLogin(const std::string& socialType, ExternalLoginRequest request,
                                           std::shared_ptr<ExternalLoginResponseReader> reader);
  CallPtr<RegisterResponse> ZhetRegister(ExternalRegisterRequest request,
                                         std::shared_ptr<RegistrationResponseReader> reader);
  CallPtr<RegisterResponse> ZhetRegister(ExternalRegisterRequest request);
  // Social link under the current access token; no reply body is read.
  CallPtr<SocialUnlinkResponse> ZhetLink(const std::string& socialType, ExternalLoginRequest request);
  // Social unlink of authType; the body is an empty JSON string ("").
  CallPtr<SocialUnlinkResponse> ZhetSocialUnlink(const std::string& authType);

  // The gateway's session start at "sessions_start", with the standard
  // headers, handler chain and envelope reader.
  CallPtr<Corvane::ApiResponse<SessionResponse>> StartSession(SessionStartRequest request);

  // "X-ZhetAccessToken" and "X-Session-ID" (empty before the first session).
  void AddSessionHeader(Tolvar::WebManager::WebRequest& request) const;
  // "authorization: Basic <ZhetClientCreds>" of the configuration in force.
  void AddZhetBasicAuth(Tolvar::WebManager::WebRequest& request) const;

  // A builder for Paths[key] (formatted with formatArgs when given), with the
  // configuration headers and then the Basic authorization.
  std::shared_ptr<Builder> GetZhetRequestBuilder(const std::string& key,
                                                 std::vector<std::string> formatArgs = {});
  // A builder for path itself, with the configuration headers.
  std::shared_ptr<Builder> GetRequestBuilder(std::string path);

  void SetReauthRequired();
  void ResetReauthRequired();

  std::string PersonaId() const { return _authenticator->PersonaId(); }
  std::string SessionToken() const { return _authenticator->SessionToken(); }
  std::string RefreshToken() const { return _authenticator->RefreshToken(); }
  std::string SessionId() const { return _authenticator->SessionId(); }
  std::string AuthType() const { return _authenticator->AuthType(); }

  Corvane::MirelleWebManager& WebManager() { return *_manager; }

 private:
  template <class T>
  CallPtr<T> Finish(const std::shared_ptr<Builder>& builder,
                    std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer,
                    std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader,
                    std::vector<Tolvar::WebManager::WebResponseHandlerPtr> handlers);
  CallPtr<PasswordGrantResponse> Grant(std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer);
  std::shared_ptr<Builder> GetBearerBuilder(const std::string& key, const std::string& formatArg);

  Corvane::MirelleWebManager* _manager;
  std::unique_ptr<Authenticator> _authenticator;
};

}  // namespace Mirelle::Session
