#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/Model/LoginRequest.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Access tokens from the player's refresh token. The first call refreshes;
// later calls reuse the token until it expires. The platform rotates the
// refresh token: each refresh sends the one the previous reply returned. One
// refresh runs at a time: calls that arrive meanwhile share its outcome.
class InternalAuth : public AuthManager {
 public:
  InternalAuth(Config::Configuration configuration, std::string refreshToken);

  Promise<std::string> GetUnexpiredJwt() override;
  Promise<std::string> GetRefreshToken() override;

  // One refresh at the token endpoint (no caching, no sharing).
  Promise<Model::Credentials> RefreshJwt(const Model::RefreshTokenRequest& request) const;

  // The held state, for hosts that persist the rotating refresh token.
  std::string RefreshToken() const;
  std::optional<Model::Credentials> Credentials() const;

 private:
  struct State {
    std::mutex mu;
    std::string refreshToken;
    std::optional<Model::Credentials> credentials;
    std::optional<Promise<Model::Credentials>> refreshing;
  };

  // Unexpired credentials: the held ones, or those of a (shared) refresh.
  Promise<Model::Credentials> Current();

  Config::Configuration configuration_;
  std::shared_ptr<State> state_;
};

}  // namespace Brennic::Platform::Sdk::AuthManagement
