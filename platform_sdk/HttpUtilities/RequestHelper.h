#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/HttpMessage.h"

namespace Brennic::Platform::Sdk::HttpUtilities {

// The settings of one platform request.
struct RequestHelper {
  std::string Uri;
  std::string Method = "GET";
  std::chrono::milliseconds Timeout{10000};
  platform::net::HttpHeaders Headers;
  std::string ContentType = "application/json";
  // Statuses of 400 and above are failures of the exchange (not ignored).
  bool IgnoreHttpException = false;
  // Request and reply logging of the client (always redacted).
  bool EnableDebug = false;
  bool ChunkedTransfer = false;
  bool UseHttpContinue = true;
  // Exchanges repeated after a failure, and the pause before each.
  int32_t Retries = 3;
  std::chrono::milliseconds RetryDelay{1000};
  // Redirects followed at most; the reply to the last one is returned as is.
  int32_t Redirects = 32;
  // The JSON body, when the request has one.
  std::optional<std::string> BodyString;
};

// The reply of a request whose exchange succeeded (status below 400).
struct ResponseHelper {
  int64_t StatusCode = 0;
  std::string Text;
  // The client's error text for a status of 300 and above
  // ("HTTP/1.1 302 Found"), empty otherwise.
  std::string Error;
  platform::net::HttpHeaders Headers;
  // Where the reply came from after redirects.
  std::string Url;
};

}  // namespace Brennic::Platform::Sdk::HttpUtilities
