#pragma once

#include <functional>
#include <string>

#include "platform/promise/Promise.h"
#include "platform_sdk/Model/Credentials.h"
#include "platform_sdk/Orrin/IPC_Response.h"

namespace Brennic::Platform::Sdk::AuthManagement {

using platform::promise::Promise;

// Source of the access token every player call carries.
class AuthManager {
 public:
  virtual ~AuthManager() = default;
  virtual Promise<std::string> GetUnexpiredJwt() = 0;
  virtual Promise<std::string> GetRefreshToken() = 0;
};

// Hands out auth tickets (the launcher's account-connection client).
class AuthTicketSource {
 public:
  virtual ~AuthTicketSource() = default;
  virtual Promise<Orrin::IPC_Response> GetAuthTicket(const std::string& gameID) = 0;
};

// A host callback that supplies credentials.
using GetUnexpiredCredentials = std::function<Promise<Model::Credentials>()>;

}  // namespace Brennic::Platform::Sdk::AuthManagement
