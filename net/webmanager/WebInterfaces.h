#pragma once

// The exchangeable pieces of a web call: how each attempt's request is made
// and adjusted, how its body is written, how the reply is judged and read,
// and the context that paces retries after network failures.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Enumerator.h"
#include "net/webmanager/WebHandlerResult.h"
#include "net/webmanager/WebStream.h"
#include "platform/net/HttpMessage.h"

namespace Tolvar::WebManager {

using WebRequest = platform::net::HttpRequest;
using WebResponse = platform::net::HttpResponse;

class IRequestDefinition {
 public:
  virtual ~IRequestDefinition() = default;
  // A new request for one attempt. Runs on the attempt's thread.
  virtual WebRequest BuildRequest() = 0;
  virtual bool ShouldCache() const = 0;
  // The total number of attempts.
  virtual int32_t MaxRetries() const = 0;
  // Milliseconds.
  virtual int32_t Timeout() const = 0;
};

class IWebRequestModifier {
 public:
  virtual ~IWebRequestModifier() = default;
  virtual void UpdateRequest(WebRequest& request) = 0;
};

class IWebResponseHandler {
 public:
  virtual ~IWebResponseHandler() = default;
  // May replace stream: later handlers and the reader read the new one.
  virtual WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr& stream) = 0;
};

template <class TResponse>
class IWebResponseReader : public IWebRequestModifier {
 public:
  virtual WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr stream,
                                           TResponse& value) = 0;
};

class IWebRequestWriter : public IWebRequestModifier {
 public:
  virtual void WriteRequestBody(std::string& stream) = 0;
};

class IWebCallContext {
 public:
  virtual ~IWebCallContext() = default;
  virtual bool HandleDisconnectsInternally() = 0;
  virtual void StartDisconnect() = 0;
  // The wait before the next attempt after a network failure; an empty
  // yield means one frame.
  virtual engine::Yield DelayForNextAttempt() = 0;
  virtual void EndDisconnect() = 0;
  virtual bool IsMainThread() = 0;
};

using WebResponseHandlerPtr = std::shared_ptr<IWebResponseHandler>;

}  // namespace Tolvar::WebManager
