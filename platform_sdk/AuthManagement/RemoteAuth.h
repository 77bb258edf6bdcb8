#pragma once

#include "platform_sdk/AuthManagement/AuthManager.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Tokens supplied by the host on every call; nothing is cached.
class RemoteAuth : public AuthManager {
 public:
  explicit RemoteAuth(GetUnexpiredCredentials getCredentials) : GetCredentials(std::move(getCredentials)) {}

  Promise<std::string> GetUnexpiredJwt() override {
    return GetCredentials().Then([](const Model::Credentials& c) { return c.Jwt; });
  }
  Promise<std::string> GetRefreshToken() override {
    return GetCredentials().Then([](const Model::Credentials& c) { return c.RefreshToken; });
  }

  GetUnexpiredCredentials GetCredentials;
};

}  // namespace Brennic::Platform::Sdk::AuthManagement
