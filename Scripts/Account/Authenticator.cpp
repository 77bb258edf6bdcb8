#include "Scripts/Account/Authenticator.h"

#include "Scripts/Account/SessionService.h"
#include "engine/routine/Waits.h"
#include "net/ApiResponse.h"
#include "net/GatewayAppHooks.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/RequestWriters.h"

namespace Mirelle::Session {

using namespace Tolvar::WebManager;

namespace {

// The identity service's token reply.
struct TokenReply {
  std::string access_token;
  std::string refresh_token;
  std::string persona_id;
};
BOOST_DESCRIBE_STRUCT(TokenReply, (), (access_token, refresh_token, persona_id))

struct SessionStartPayload {
  std::string SessionId;
};
BOOST_DESCRIBE_STRUCT(SessionStartPayload, (), (SessionId))
CORVANE_JSON(SessionStartPayload, CamelCase)

struct SessionStartRequest {
  std::string PersonaId;
  std::string Platform;
  std::string AppVersion;
};
BOOST_DESCRIBE_STRUCT(SessionStartRequest, (), (PersonaId, Platform, AppVersion))
CORVANE_JSON(SessionStartRequest, CamelCase)

using SetError = std::function<void(const std::string&)>;

engine::Routine RunTokenRefresh(std::shared_ptr<WebCall<TokenReply>> inner, Authenticator* auth,
                                SessionService* service, SetError setError) {
  engine::Routine run = inner->Call(false);
  co_await run;
  if (inner->IsError) {
    service->SetReauthRequired();
    auth->success = false;
    setError(inner->ErrorText().empty() ? std::string("token refresh failed") : inner->ErrorText());
    co_return;
  }
  SessionState state = *auth->State();
  state.AccessToken = inner->Response.access_token;
  state.RefreshToken = inner->Response.refresh_token;
  if (!inner->Response.persona_id.empty()) state.PersonaId = inner->Response.persona_id;
  auth->SetState(std::move(state));
  auth->success = true;
}

engine::Routine RunSessionStart(std::shared_ptr<WebCall<Corvane::ApiResponse<SessionStartPayload>>> inner,
                                Authenticator* auth, SetError setError) {
  engine::Routine run = inner->Call(false);
  co_await run;
  if (inner->IsError) {
    setError(inner->ErrorText().empty() ? std::string("session start failed") : inner->ErrorText());
    co_return;
  }
  if (!inner->Response.Success || inner->Response.Payload.SessionId.empty()) {
    setError("session start refused");
    co_return;
  }
  SessionState state = *auth->State();
  state.SessionId = inner->Response.Payload.SessionId;
  auth->SetState(std::move(state));
}

engine::Routine RunSessionConflict(SetError) {
  auto& show = Corvane::Net::GatewayAppHooks::Current().ShowSessionConflictDialog;
  if (show) show("HUD");
  co_await engine::NextFrame{};
}

}  // namespace

Authenticator::Authenticator(Corvane::MirelleWebManager& manager, SessionService& service)
    : _manager(&manager), _service(&service), _state(std::make_shared<const SessionState>()) {}

std::shared_ptr<const SessionState> Authenticator::State() const {
  std::lock_guard lock(_mu);
  return _state;
}

void Authenticator::SetState(SessionState state) {
  auto next = std::make_shared<const SessionState>(std::move(state));
  std::lock_guard lock(_mu);
  _state = std::move(next);
}

WebCallBasePtr Authenticator::ReAuthenticateInBackground() {
  auto builder = _manager->GetRequestBuilder(
      Corvane::MirelleWebManager::PathKey(&Corvane::GatewayConfig::BrennicTokenApi));
  auto config = _manager->GetConfig();
  if (!config) throw std::runtime_error("token refresh without a gateway configuration");
  builder->Method(Method::POST).MaxRetries(1);
  builder->Header("authorization", "Basic " + config->ZhetClientCreds);
  std::string body = "grant_type=refresh_token&refresh_token=" + EscapeUrlPart(State()->RefreshToken, false);
  auto inner = WebCall<TokenReply>::Create(builder->Build(), std::make_shared<Corvane::FormRequestWriter>(body),
                                           std::make_shared<JsonResponseReader<TokenReply>>(),
                                           {std::make_shared<BaseWebHandler>()});
  Authenticator* self = this;
  SessionService* service = _service;
  return WrappingWebCall::Create([inner, self, service](SetError setError) {
    return RunTokenRefresh(inner, self, service, std::move(setError));
  });
}

WebCallBasePtr Authenticator::RefreshSessionInBackground() {
  auto builder =
      _manager->GetRequestBuilder(Corvane::MirelleWebManager::PathKey(&Corvane::GatewayConfig::SessionStart));
  builder->Method(Method::POST).MaxRetries(1);
  Corvane::GatewayConfigService* configService = &_manager->ConfigService();
  SessionService* service = _service;
  builder->InitAction([configService](WebRequest& r) { configService->AddConfigHeaders(r); });
  builder->InitAction([service](WebRequest& r) { service->AddSessionHeader(r); });
  SessionStartRequest request{State()->PersonaId, "Android", Corvane::MirelleWebManager::AppVersion()};
  auto inner = WebCall<Corvane::ApiResponse<SessionStartPayload>>::Create(
      builder->Build(), std::make_shared<JsonRequestWriter>(request),
      std::make_shared<JsonResponseReader<Corvane::ApiResponse<SessionStartPayload>>>(),
      {std::make_shared<BaseWebHandler>()});
  Authenticator* self = this;
  return WrappingWebCall::Create(
      [inner, self](SetError setError) { return RunSessionStart(inner, self, std::move(setError)); });
}

WebCallBasePtr Authenticator::HandleSessionConflict() {
  return WrappingWebCall::Create([](SetError setError) { return RunSessionConflict(std::move(setError)); });
}

}  // namespace Mirelle::Session
