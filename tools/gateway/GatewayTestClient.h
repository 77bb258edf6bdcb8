#pragma once

#include <chrono>
#include <string>

#include "platform/net/HttpClient.h"

namespace gateway {

// One plain-HTTP request to a gateway the test started, with a short timeout.
inline platform::net::HttpResponse Post(const std::string& url, const std::string& body,
                                        const char* method = "POST") {
  platform::net::HttpClientOptions options;
  options.allowPlainHttp = true;
  platform::net::HttpRequest req;
  req.method = method;
  req.url = url;
  req.body = body;
  req.timeout = std::chrono::seconds(5);
  return platform::net::HttpClient(options).Send(req);
}

}  // namespace gateway
