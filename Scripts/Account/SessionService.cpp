#include "Scripts/Account/SessionService.h"

#include "common/Format.h"
#include "common/Log.h"
#include "net/GatewayConfigService.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ResponseReaders.h"
#include "platform/net/PercentEncoding.h"

namespace Mirelle::Session {

using namespace Tolvar::WebManager;

namespace {

constexpr const char* kSessionTag = "Auth";
constexpr const char* kCouldNotParse = "could not parse result";

// Reads the body as T; a body that is not T's JSON is "could not parse
// result", logged without the body (it may hold tokens).
template <class T>
WebHandlerResultPtr ReadBody(WebStreamPtr& stream, T& out) {
  try {
    std::string text = StreamUtils::ReadAll(*stream);
    out = text.empty() ? T{} : platform::json::Read<T>(text);
    return WebHandlerResult::Success();
  } catch (const std::exception& e) {
    Tolvar::Log::Exception(kSessionTag, e);
    out = T{};
    return WebHandlerResult::FailDontRetry(kCouldNotParse);
  }
}

}  // namespace

// ---- readers ---------------------------------------------------------------

void ExternalLoginResponseReader::UpdateRequest(WebRequest& request) {
  request.headers.Set("Accept", "application/json");
}

WebHandlerResultPtr ExternalLoginResponseReader::ReadResponse(const WebResponse& response,
                                                              WebStreamPtr stream,
                                                              PasswordGrantResponse& result) {
  if (response.status == 401) {
    ErrorResponse error;
    auto verdict = ReadBody(stream, error);
    result = {};
    if (verdict->State != WebHandlerState::Success) return verdict;
    UnlinkedCredentials = error.Error == Authenticator::kUnlinkedCredentials;
    return WebHandlerResult::FailDontRetry(error.Error);
  }
  if (response.status < 200 || response.status > 299) return BaseWebHandler::StatusFallback(response, stream);
  return ReadBody(stream, result);
}

void RegistrationResponseReader::UpdateRequest(WebRequest& request) {
  request.headers.Set("Accept", "application/json");
}

WebHandlerResultPtr RegistrationResponseReader::ReadResponse(const WebResponse& response, WebStreamPtr stream,
                                                             RegisterResponse& result) {
  if (response.status == 400) {
    ErrorResponse error;
    auto verdict = ReadBody(stream, error);
    result = {};
    if (verdict->State != WebHandlerState::Success) return verdict;
    DisplayNameError = error.Error;
    return WebHandlerResult::FailDontRetry(error.Error);
  }
  if (response.status < 200 || response.status > 299) return BaseWebHandler::StatusFallback(response, stream);
  return ReadBody(stream, result);
}

// ---- service ---------------------------------------------------------------

SessionService::SessionService(Corvane::MirelleWebManager& manager)
    : _manager(&manager), _authenticator(Authenticator::Alloc(*this)) {}

SessionService::~SessionService() = default;

template <class T>
SessionService::CallPtr<T> SessionService::Finish(const std::shared_ptr<Builder>& builder,
                                                  std::shared_ptr<IWebRequestWriter> writer,
                                                  std::shared_ptr<IWebResponseReader<T>> reader,
                                                  std::vector<WebResponseHandlerPtr> handlers) {
  auto call = WebCall<T>::Create(builder->Build(), std::move(writer), std::move(reader), std::move(handlers));
  std::weak_ptr<Corvane::MirelleWebManager> manager = _manager->weak_from_this();
  call->GetContext = [manager]() -> std::shared_ptr<IWebCallContext> {
    auto m = manager.lock();
    return m ? m->GetDefaultContext() : nullptr;
  };
  return call;
}

std::shared_ptr<SessionService::Builder> SessionService::GetZhetRequestBuilder(
    const std::string& key, std::vector<std::string> formatArgs) {
  auto config = _manager->GetConfig();
  if (!config) throw std::logic_error("identity call made before the configuration arrived");
  std::string url = config->Path(key);
  // Our own social types only, escaped all the same: they become part of a path.
  if (formatArgs.size() == 1) url = Corvane::Format(url, platform::net::PercentEncode(formatArgs[0]));
  auto builder = _manager->GetRequestBuilder(
      [url](Tolvar::WebManager::IWebManager<Corvane::GatewayConfig>&) { return url; });
  builder->Method(Method::POST);
  builder->InitAction([lifetime = _manager->Lifetime()](WebRequest& r) {
    lifetime->With([&](Corvane::MirelleWebManager& m) { m.ConfigService().AddConfigHeaders(r); });
  });
  builder->InitAction([lifetime = _manager->Lifetime()](WebRequest& r) {
    lifetime->With([&](Corvane::MirelleWebManager& m) { m.SessionService().AddZhetBasicAuth(r); });
  });
  return builder;
}

std::shared_ptr<SessionService::Builder> SessionService::GetRequestBuilder(std::string path) {
  auto builder = _manager->GetRequestBuilder(
      [path = std::move(path)](Tolvar::WebManager::IWebManager<Corvane::GatewayConfig>&) { return path; });
  builder->InitAction([lifetime = _manager->Lifetime()](WebRequest& r) {
    lifetime->With([&](Corvane::MirelleWebManager& m) { m.ConfigService().AddConfigHeaders(r); });
  });
  return builder;
}

std::shared_ptr<SessionService::Builder> SessionService::GetBearerBuilder(const std::string& key,
                                                                          const std::string& formatArg) {
  auto config = _manager->GetConfig();
  if (!config) throw std::logic_error("identity call made before the configuration arrived");
  const std::string url = Corvane::Format(config->Path(key), platform::net::PercentEncode(formatArg));
  auto builder = _manager->GetRequestBuilder(
      [url](Tolvar::WebManager::IWebManager<Corvane::GatewayConfig>&) { return url; });
  builder->Method(Method::POST);
  builder->InitAction([lifetime = _manager->Lifetime()](WebRequest& r) {
    lifetime->With([&](Corvane::MirelleWebManager& m) {
      r.headers.Add("Authorization", "Bearer " + m.SessionService().GetAuthenticator().SessionToken());
    });
  });
  return builder;
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::Grant(
    std::shared_ptr<IWebRequestWriter> writer) {
  return Finish<PasswordGrantResponse>(GetZhetRequestBuilder(ZhetTokenUrlKey), std::move(writer),
                                       std::make_shared<JsonResponseReader<PasswordGrantResponse>>(),
                                       {std::make_shared<BaseWebHandler>()});
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::ZhetLoginAnon(LoginAnonRequest request) {
  return Grant(std::make_shared<JsonRequestWriter>(std::move(request)));
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::ZhetLoginAuthorization(
    LoginAuthorizationRequest request) {
  return Grant(std::make_shared<JsonRequestWriter>(std::move(request)));
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::ZhetLogin(LoginRequest request) {
  return Grant(std::make_shared<JsonRequestWriter>(std::move(request)));
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::ZhetRefreshToken(RefreshRequest request) {
  return Grant(std::make_shared<JsonRequestWriter>(std::move(request)));
}

SessionService::CallPtr<PasswordGrantResponse> SessionService::ZhetLogin(
    const std::string& socialType, ExternalLoginRequest request,
    std::shared_ptr<ExternalLoginResponseReader> reader) {
  return Finish<PasswordGrantResponse>(GetZhetRequestBuilder(ZhetSocialTokenUrlKey, {socialType}),
                                       std::make_shared<JsonRequestWriter>(std::move(request)),
                                       std::move(reader), {});
}

SessionService::CallPtr<RegisterResponse> SessionService::ZhetRegister(
    ExternalRegisterRequest request, std::shared_ptr<RegistrationResponseReader> reader) {
  return Finish<RegisterResponse>(GetZhetRequestBuilder(ZhetRegisterUrlKey),
                                  std::make_shared<JsonRequestWriter>(std::move(request)), std::move(reader),
                                  {});
}

SessionService::CallPtr<RegisterResponse> SessionService::ZhetRegister(ExternalRegisterRequest request) {
  return Finish<RegisterResponse>(
      GetZhetRequestBuilder(ZhetRegisterUrlKey), std::make_shared<JsonRequestWriter>(std::move(request)),
      std::make_shared<JsonResponseReader<RegisterResponse>>(), {std::make_shared<BaseWebHandler>()});
}

SessionService::CallPtr<SocialUnlinkResponse> SessionService::ZhetLink(const std::string& socialType,
                                                                       ExternalLoginRequest request) {
  return Finish<SocialUnlinkResponse>(GetBearerBuilder(ZhetSocialLinkUrlKey, socialType),
                                      std::make_shared<JsonRequestWriter>(std::move(request)), nullptr,
                                      {std::make_shared<BaseWebHandler>()});
}

SessionService::CallPtr<SocialUnlinkResponse> SessionService::ZhetSocialUnlink(const std::string& authType) {
  // The body is a JSON string that is empty: two quotation marks.
  return Finish<SocialUnlinkResponse>(
      GetBearerBuilder(ZhetSocialUnlinkUrlKey, authType), std::make_shared<JsonRequestWriter>(std::string()),
      std::make_shared<JsonResponseReader<SocialUnlinkResponse>>(), {std::make_shared<BaseWebHandler>()});
}

SessionService::CallPtr<Corvane::ApiResponse<SessionResponse>> SessionService::StartSession(
    SessionStartRequest request) {
  auto builder =
      _manager->GetRequestBuilder(Corvane::MirelleWebManager::PathKey(&Corvane::GatewayConfig::SessionStart));
  builder->Method(Method::POST);
  return _manager->MirelleWebCall<Corvane::ApiResponse<SessionResponse>>(
      builder, std::make_shared<JsonRequestWriter>(std::move(request)));
}

void SessionService::AddSessionHeader(WebRequest& request) const {
  auto state = _authenticator->State();
  request.headers.Add("X-ZhetAccessToken", state->AccessToken);
  request.headers.Add("X-Session-ID", state->SessionId);
}

void SessionService::AddZhetBasicAuth(WebRequest& request) const {
  auto config = _manager->GetConfig();
  request.headers.Add("authorization", "Basic " + (config ? config->ZhetClientCreds : std::string()));
}

void SessionService::SetReauthRequired() { _manager->GetMirelleWebHandler()->ReAuthRequired = true; }

void SessionService::ResetReauthRequired() { _manager->GetMirelleWebHandler()->ReAuthRequired = false; }

}  // namespace Mirelle::Session
