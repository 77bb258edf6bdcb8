#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/TestCertificate.h"

namespace identity {

// What the token endpoint accepts and hands out.
struct TokenPolicy {
  // "Basic " + this is the only accepted client credential.
  std::string clientCredentialBase64;
  // Lifetime of each access token, in seconds ("expires_in").
  int32_t expiresIn = 3600;
  // Accepted by the password grant.
  std::string username;
  std::string password;
  // Accepted by the exchange grant.
  std::string ticket;
};

// A platform service on 127.0.0.1 over TLS with a self-signed certificate
// made when it starts (naming 127.0.0.1 and localhost). The token endpoint
// "/auth/oauth/token" is served by a model of the platform: each grant hands
// out a fresh access token "access-N" and a fresh refresh token "refresh-N",
// and only the latest refresh token is accepted (rotation). Every other path
// is scripted on gateway().
class IdentityServer {
 public:
  explicit IdentityServer(TokenPolicy policy, std::string firstRefreshToken);
  // Serves with the given certificate (two servers can share one).
  IdentityServer(TokenPolicy policy, std::string firstRefreshToken, gateway::TestCertificate certificate);

  // "127.0.0.1:<port>", the platform host the SDK is configured with.
  std::string host() const;
  // The same server named "localhost:<port>" (another host to a client).
  std::string localhostHost() const;
  uint16_t port() const { return server_->port(); }
  const std::string& certificatePem() const { return certificate_.certificatePem; }
  const gateway::TestCertificate& certificate() const { return certificate_; }

  gateway::GatewayServer& gateway() { return *server_; }

  // Grants served so far by kind ("refresh_token", "password", "exchange"),
  // and the refresh tokens the refreshes sent, in order.
  int32_t GrantCount(const std::string& grantType) const;
  std::vector<std::string> RefreshTokensSent() const;
  // The refresh token the next refresh must send.
  std::string CurrentRefreshToken() const;
  // Every access token handed out, in order.
  std::vector<std::string> AccessTokensIssued() const;

 private:
  struct State {
    mutable std::mutex mu;
    TokenPolicy policy;
    std::string currentRefresh;
    int32_t next = 1;
    std::vector<std::string> refreshesSent;
    std::vector<std::string> accessIssued;
    int32_t refreshGrants = 0, passwordGrants = 0, exchangeGrants = 0;
  };
  static gateway::ScriptedReply Token(State& state, const gateway::RecordedRequest& request);

  gateway::TestCertificate certificate_;
  std::unique_ptr<gateway::GatewayServer> server_;
  std::shared_ptr<State> state_;
};

}  // namespace identity
