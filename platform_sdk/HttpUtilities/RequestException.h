#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Brennic::Platform::Sdk::HttpUtilities {

// A request that failed after its retries: an HTTP error (a reply of status
// 400 or above) or a network error (no reply). The message never holds the
// reply's text; Response does.
class RequestException : public std::runtime_error {
 public:
  RequestException(bool isHttpError, bool isNetworkError, int64_t statusCode, std::string serverMessage,
                   std::string response, const std::string& message)
      : std::runtime_error(message),
        IsHttpError(isHttpError),
        IsNetworkError(isNetworkError),
        StatusCode(statusCode),
        ServerMessage(std::move(serverMessage)),
        Response(std::move(response)) {}

  bool IsHttpError;
  bool IsNetworkError;
  // The reply's status, 0 without a reply.
  int64_t StatusCode;
  // "HTTP/1.1 404 Not Found", or the network failure's text.
  std::string ServerMessage;
  // The reply's text, empty without a reply.
  std::string Response;
};

}  // namespace Brennic::Platform::Sdk::HttpUtilities
