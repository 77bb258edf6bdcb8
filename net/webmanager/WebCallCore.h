#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "net/webmanager/WebCallBase.h"
#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebInterfaces.h"
#include "net/webmanager/WebTransport.h"

namespace Tolvar::WebManager {

class GZipHandler;

// What every web call does whatever its response type: the attempt loop with
// its admission, disconnect and remedy rules, the request each attempt
// builds, the exchange and the handler chain. WebCall<TResponse> adds only
// the typed parts (its reader, its response and its events), so the routine
// is compiled once rather than once per response type.
//
// Each attempt's request build, modifiers, writer, exchange, handlers and
// reader run on the executor's blocking pool (WebCallAttempt) into a result record
// of the attempt's own; the calling routine polls it once per frame and
// copies the record into the call's fields on the main thread, so the public
// fields are only ever written there, and a stopped routine's attempt is
// discarded. Throttled calls (every Call()) are admitted one at a time. A
// remedy that a handler names runs before the next attempt; the first remedy
// of a kind buys an uncounted retry, a later one of the same kind a counted
// one, so a remedy that never helps cannot hold a call for ever.
//
// A call whose routine is stopped before it ends (its host destroyed, as the
// persistent caller is at shutdown) ends as a failure of kind Stopped, with
// error kWebCallStopped and no event raised, so that whoever waits on it
// never mistakes it for an empty success or for a verdict of the server.
// Once the application shuts down no call starts and no attempt is begun,
// and an attempt the executor refuses once it has shut down never runs:
// they end the same way.
class WebCallCore : public WebCallBase {
 public:
  WebCache* Cache = &WebCall<>::DefaultCache();
  std::shared_ptr<IWebCallContext> Context;
  std::function<std::shared_ptr<IWebCallContext>()> GetContext;
  // The exchange of this call's attempts; none: the registry's
  // (WebCall<>::Transport()). Set before the call starts.
  std::shared_ptr<const IWebTransport> Transport;

  engine::Routine Call() override;
  engine::Routine Call(bool throttle) override;

  bool TryGetContext();
  // Drops the cached value of this call's request.
  void ClearCache();

  const std::vector<WebResponseHandlerPtr>& Handlers() const { return _handlers; }

 protected:
  // What one attempt produced, written by its thread alone and applied to
  // the call on the main thread. The typed call derives its own with the
  // response read.
  struct AttemptResult {
    virtual ~AttemptResult() = default;
    bool isError = false;
    std::optional<std::string> error;
    WebFailure failure;
    // The handlers and the reader judged a reply (the remedy fields are set).
    bool judged = false;
    bool finished = false;
    WebCallBasePtr remedyCall;
    WebRemedy remedy = WebRemedy::None;
    bool shouldHang = false;
    // The reply read is the call's response; a finished attempt without it
    // (its judging failed) leaves the call an empty one.
    bool keepsReply = false;
  };

  // reader is the typed call's response reader as a request modifier (or
  // null): it amends every attempt's request after the handlers.
  WebCallCore(std::shared_ptr<IRequestDefinition> requestDefinition,
              std::shared_ptr<IWebRequestWriter> writer, std::shared_ptr<IWebRequestModifier> reader,
              std::vector<WebResponseHandlerPtr> handlers);
  ~WebCallCore() override;

  // The typed parts. NewResult makes an attempt's empty record; ReadReply
  // reads a reply the handlers let through into it (on the attempt's
  // thread); TakeResponse makes a finished attempt's response the call's
  // and RaiseEnded raises OnError or OnComplete (main thread).
  virtual std::shared_ptr<AttemptResult> NewResult() const = 0;
  virtual WebHandlerResultPtr ReadReply(const WebResponse& response, WebStreamPtr& stream,
                                        AttemptResult& out) = 0;
  virtual void TakeResponse(AttemptResult& result) = 0;
  virtual void RaiseEnded() = 0;

 private:
  std::shared_ptr<WebCallCore> Self();
  static engine::Routine RunOnPersistentCaller(std::shared_ptr<WebCallCore> self);
  static engine::Routine AttemptLoop(std::shared_ptr<WebCallCore> self, bool throttle);
  void Apply(AttemptResult& result);
  WebRequest GenerateWebRequest();
  void ExecuteWebCall(AttemptResult& out);
  void HandleResponse(const WebResponse& response, WebStreamPtr& stream, AttemptResult& out);

  std::shared_ptr<IRequestDefinition> _requestDefinition;
  std::shared_ptr<IWebRequestWriter> _writer;
  std::shared_ptr<IWebRequestModifier> _reader;
  std::vector<WebResponseHandlerPtr> _handlers;
  std::shared_ptr<GZipHandler> _gZipHandler;
  bool _finished = false;
  WebCallBasePtr _remedyCall;
  WebRemedy _remedy = WebRemedy::None;
  bool _shouldHang = false;
};

}  // namespace Tolvar::WebManager
