#include "tools/identity/IdentityServer.h"

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace identity {
namespace {

gateway::ScriptedReply Error(int status, int code, const std::string& text) {
  boost::json::object body{{"code", code}, {"grpcCode", 16}, {"error", text}};
  return gateway::ScriptedReply::Json(boost::json::serialize(body), status);
}

using gateway::store::Text;

}  // namespace

IdentityServer::IdentityServer(TokenPolicy policy, std::string firstRefreshToken)
    : IdentityServer(std::move(policy), std::move(firstRefreshToken), gateway::MakeSelfSignedCertificate()) {}

IdentityServer::IdentityServer(TokenPolicy policy, std::string firstRefreshToken,
                               gateway::TestCertificate certificate)
    : certificate_(std::move(certificate)), state_(std::make_shared<State>()) {
  state_->policy = std::move(policy);
  state_->currentRefresh = std::move(firstRefreshToken);
  gateway::GatewayServerOptions options;
  options.certificatePem = certificate_.certificatePem;
  options.privateKeyPem = certificate_.privateKeyPem;
  server_ = std::make_unique<gateway::GatewayServer>(options);
  auto state = state_;
  server_->SetHandler("/auth/oauth/token",
                      [state](const gateway::RecordedRequest& request) { return Token(*state, request); });
}

gateway::ScriptedReply IdentityServer::Token(State& state, const gateway::RecordedRequest& request) {
  std::lock_guard lock(state.mu);
  if (request.method != "POST") return Error(405, 405, "METHOD NOT ALLOWED");
  if (request.Header("Authorization") != "Basic " + state.policy.clientCredentialBase64) {
    return Error(401, 401, "INVALID CLIENT");
  }
  boost::system::error_code ec;
  boost::json::value body = boost::json::parse(request.body, ec);
  if (ec || !body.is_object()) return Error(400, 400, "MALFORMED REQUEST");
  const auto& o = body.get_object();
  const std::string grant = Text(o, "grant_type");
  if (grant == "refresh_token") {
    const std::string sent = Text(o, "refresh_token");
    state.refreshesSent.push_back(sent);
    if (sent != state.currentRefresh) return Error(401, 401, "INVALID REFRESH TOKEN");
    ++state.refreshGrants;
  } else if (grant == "password") {
    if (Text(o, "username") != state.policy.username || Text(o, "password") != state.policy.password) {
      return Error(401, 401, "INVALID CREDENTIALS");
    }
    ++state.passwordGrants;
  } else if (grant == "exchange") {
    if (state.policy.ticket.empty() || Text(o, "ticket") != state.policy.ticket) {
      return Error(401, 401, "INVALID TICKET");
    }
    ++state.exchangeGrants;
  } else {
    return Error(400, 400, "UNSUPPORTED GRANT");
  }
  const std::string n = std::to_string(state.next++);
  const std::string access = "access-" + n;
  state.currentRefresh = "refresh-" + n;
  state.accessIssued.push_back(access);
  boost::json::object reply{{"access_token", access},
                            {"refresh_token", state.currentRefresh},
                            {"expires_in", state.policy.expiresIn},
                            {"token_type", "bearer"},
                            {"client_id", "client"},
                            {"game_id", "game"},
                            {"domain_id", "domain"},
                            {"persona_id", "persona-self"},
                            {"account_id", "account-self"},
                            {"display_name", "Self"}};
  return gateway::ScriptedReply::Json(boost::json::serialize(reply));
}

std::string IdentityServer::host() const { return "127.0.0.1:" + std::to_string(server_->port()); }
std::string IdentityServer::localhostHost() const { return "localhost:" + std::to_string(server_->port()); }

int32_t IdentityServer::GrantCount(const std::string& grantType) const {
  std::lock_guard lock(state_->mu);
  if (grantType == "refresh_token") return state_->refreshGrants;
  if (grantType == "password") return state_->passwordGrants;
  if (grantType == "exchange") return state_->exchangeGrants;
  return 0;
}

std::vector<std::string> IdentityServer::RefreshTokensSent() const {
  std::lock_guard lock(state_->mu);
  return state_->refreshesSent;
}

std::string IdentityServer::CurrentRefreshToken() const {
  std::lock_guard lock(state_->mu);
  return state_->currentRefresh;
}

std::vector<std::string> IdentityServer::AccessTokensIssued() const {
  std::lock_guard lock(state_->mu);
  return state_->accessIssued;
}

}  // namespace identity
