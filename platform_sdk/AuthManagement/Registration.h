/*
 * Declares the one stateless call that creates an account; configuration supplies host, path and
 * client credentials, and the outcome arrives through the returned promise.
 */
#pragma once

#include "platform/promise/Promise.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/Model/RegisterUserRequest.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Registration of a new platform account.
class Registration {
 public:
  static platform::promise::Promise<Model::RegisterUserResponse> Register(const Config::Configuration& configuration,
                                                                         const Model::RegisterUserRequest& request);
};

}  // namespace Brennic::Platform::Sdk::AuthManagement
