#pragma once

#include "platform/promise/Promise.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/Model/LoginRequest.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Calls of the token endpoint with the client credentials ("Basic ").
class Login {
 public:
  // POSTs the request to the token endpoint.
  static platform::promise::Promise<Model::LoginResponse> Do(const Config::Configuration& configuration,
                                                            const Model::LoginRequest& request);
  // POSTs a refresh; the reply as credentials.
  static platform::promise::Promise<Model::Credentials> Refresh(const Config::Configuration& configuration,
                                                               const Model::RefreshTokenRequest& request);
};

}  // namespace Brennic::Platform::Sdk::AuthManagement
