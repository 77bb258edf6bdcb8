#pragma once

#include <cstdint>
#include <exception>
#include <optional>

namespace platform::net {
enum class HttpFailure;
}

namespace Tolvar::WebManager {

// What kind of failure ended a call's last attempt, kept beside its text so
// that the call decides on the kind and never on the wording.
enum class WebFailureKind : int32_t {
  None = 0,  // the attempt did not fail
  Http,      // the exchange gave no reply; WebFailure::Http says why
  Json,      // the reply's body is no document of the expected type
  Handler,   // a handler's verdict on the reply (an error status, a remedy)
  Other,     // any other fault of the attempt, or the call never ran
  Stopped,   // the call's routine was stopped, or refused to start because the
             // application shuts down: no verdict of the server
  NoData,    // an answer that holds not what was asked for (no entry of the
             // id, an empty list where one is needed); named by the callers
             // that read answers, never by a call
};

struct WebFailure {
  WebFailureKind Kind = WebFailureKind::None;
  // Set exactly when Kind is Http.
  std::optional<platform::net::HttpFailure> Http;
};

// The kind of the exception e (an HttpError, a JsonError or anything else).
WebFailure FailureOf(const std::exception_ptr& e);

// The network failures that a disconnect-handling context retries without
// limit: name lookup, connect, malformed replies and time-outs. Cut
// connections and TLS failures use up attempts.
bool IsDisconnectFailure(const WebFailure& failure);

}  // namespace Tolvar::WebManager
