#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/net/HttpMessage.h"
#include "platform/net/TlsContextFwd.h"

namespace platform::net {

// Why an exchange produced no reply. The texts of HttpError start with a
// fixed word per kind (see HttpClient::Send), which callers may match.
enum class HttpFailure {
  InvalidUrl,        // "InvalidUrl"
  InvalidRequest,    // "InvalidRequest": a header or the method cannot be sent as it stands
  InsecureRefused,   // "InsecureRequestRefused": plain http not allowed here
  NameResolution,    // "NameResolutionFailure"
  Connect,           // "ConnectFailure"
  SecureChannel,     // "SecureChannelFailure": TLS handshake or verification
  Send,              // "SendFailure": connection lost while sending
  Receive,           // "ReceiveFailure": connection lost before a full reply
  Protocol,          // "ServerProtocolViolation": malformed reply
  Timeout,           // "The operation has timed out"
  TooLarge,          // "ReplyTooLarge": reply over the body limit
  RedirectRefused,   // "RedirectRefused": a redirect that may not be followed (FollowRedirect)
};

class HttpError : public std::runtime_error {
 public:
  HttpError(HttpFailure failure, const std::string& text)
      : std::runtime_error(text), failure_(failure) {}
  HttpFailure failure() const { return failure_; }

 private:
  HttpFailure failure_;
};

// Plain http is available only in development builds; a shipping build
// (CORVANE_SHIPPING_BUILD defined) refuses it whatever the options say.
#ifdef CORVANE_SHIPPING_BUILD
inline constexpr bool kPlainHttpAvailable = false;
#else
inline constexpr bool kPlainHttpAvailable = true;
#endif

struct HttpClientOptions {
  // TLS settings for https; empty means TlsContext::Default().
  TlsContextPtr tls;
  // Allows http:// URLs (the local development gateway only).
  bool allowPlainHttp = false;
  // Largest reply body accepted, in bytes.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
};

// A blocking HTTP/1.1 client: one connection per exchange, run on the
// calling thread. Request headers go out in their order after "Host" (unless
// the request names its own); the reply's status, headers and raw body come
// back, whatever the status. Interim (1xx) replies before the final one are
// read past and dropped. Redirects are reported, never followed. Bodies
// are never decompressed. Certificates and host names are always verified.
// A request whose method or a header fails its check (HeaderProblem) is
// refused before any connection is made.
// Safe to use from several threads at once.
class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});

  // Runs one exchange. Any reply (also 4xx, 5xx and 3xx) is returned; no
  // reply throws HttpError.
  HttpResponse Send(const HttpRequest& request) const;

  const HttpClientOptions& options() const { return options_; }

 private:
  HttpClientOptions options_;
};

}  // namespace platform::net
