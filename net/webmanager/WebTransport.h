#pragma once

#include <memory>

#include "net/webmanager/WebInterfaces.h"
#include "platform/net/HttpClient.h"

namespace Tolvar::WebManager {

// The blocking exchange of one web attempt: the request goes out, and any
// reply comes back, whatever its status; no reply throws
// platform::net::HttpError with the kind of failure. Runs on an attempt's
// thread; safe to use from several at once.
class IWebTransport {
 public:
  virtual ~IWebTransport() = default;
  virtual WebResponse Send(const WebRequest& request) const = 0;
};

// The exchange over the network, through an HTTP client.
class HttpTransport final : public IWebTransport {
 public:
  explicit HttpTransport(std::shared_ptr<const platform::net::HttpClient> client)
      : _client(client ? std::move(client) : std::make_shared<const platform::net::HttpClient>()) {}
  WebResponse Send(const WebRequest& request) const override { return _client->Send(request); }
  const platform::net::HttpClient& Client() const { return *_client; }

 private:
  std::shared_ptr<const platform::net::HttpClient> _client;
};

}  // namespace Tolvar::WebManager
