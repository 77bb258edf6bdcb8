#pragma once

#include <string>

namespace Brennic::Platform::Sdk::Orrin {

// A reply of the launcher's account-connection service; for an auth ticket,
// message carries the ticket.
struct IPC_Response {
  IPC_Response() = default;
  IPC_Response(std::string code, std::string message, std::string jsonBody)
      : code(std::move(code)), message(std::move(message)), jsonBody(std::move(jsonBody)) {}

  std::string code;
  std::string message;
  std::string jsonBody;
};

}  // namespace Brennic::Platform::Sdk::Orrin
