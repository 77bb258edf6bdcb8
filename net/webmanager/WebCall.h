#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "net/webmanager/WebCallCore.h"
#include "net/webmanager/WebCallEvent.h"
#include "net/webmanager/WebFailure.h"
#include "net/webmanager/WebInterfaces.h"

namespace Tolvar::WebManager {

// One exchange with the gateway, run in attempts. Build it (usually through
// the game web manager), optionally subscribe to OnComplete / OnError, yield
// on Call(), then read IsError, Error and Response. The attempts themselves
// are WebCallCore's; this class adds the response type's reader, the
// response and the events.
template <class TResponse>
class WebCall : public WebCallCore {
 public:
  using Ptr = std::shared_ptr<WebCall>;

  WebCall(std::shared_ptr<IRequestDefinition> requestDefinition, std::shared_ptr<IWebRequestWriter> writer,
          std::shared_ptr<IWebResponseReader<TResponse>> reader, std::vector<WebResponseHandlerPtr> handlers)
      : WebCallCore(std::move(requestDefinition), std::move(writer), reader, std::move(handlers)),
        _reader(std::move(reader)) {}

  static Ptr Create(std::shared_ptr<IRequestDefinition> requestDefinition,
                    std::shared_ptr<IWebRequestWriter> writer,
                    std::shared_ptr<IWebResponseReader<TResponse>> reader,
                    std::vector<WebResponseHandlerPtr> handlers) {
    return std::make_shared<WebCall>(std::move(requestDefinition), std::move(writer), std::move(reader),
                                     std::move(handlers));
  }

  WebCallEvent<WebCall> OnComplete;
  WebCallEvent<WebCall> OnError;
  TResponse Response{};

 private:
  struct Result final : AttemptResult {
    TResponse response{};
  };

  std::shared_ptr<AttemptResult> NewResult() const override { return std::make_shared<Result>(); }

  WebHandlerResultPtr ReadReply(const WebResponse& response, WebStreamPtr& stream,
                                AttemptResult& out) override {
    // What the reader leaves behind when it throws is dropped with the
    // attempt's record (keepsReply stays false).
    if (!_reader) return WebHandlerResult::Success();
    return _reader->ReadResponse(response, stream, static_cast<Result&>(out).response);
  }

  void TakeResponse(AttemptResult& result) override {
    auto& typed = static_cast<Result&>(result);
    Response = typed.keepsReply ? std::move(typed.response) : TResponse{};
  }

  void RaiseEnded() override {
    if (IsError) {
      OnError.Raise(*this);
    } else {
      OnComplete.Raise(*this);
    }
  }

  std::shared_ptr<IWebResponseReader<TResponse>> _reader;
};

// A failure of the web layer told by its text alone.
class WebException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the unwrapping helpers for a failed call: the kind of the
// call's failure beside its text (what()), so that a catcher decides on the
// kind and never on the wording.
class WebCallException : public WebException {
 public:
  WebCallException(WebFailure failure, const std::string& text) : WebException(text), _failure(failure) {}
  const WebFailure& Failure() const noexcept { return _failure; }

 private:
  WebFailure _failure;
};

struct WebCallExtension {
  template <class T>
  static T ResponseOrThrow(const WebCall<T>& call) {
    if (call.IsError) throw WebCallException(call.Failure, call.ErrorText());
    return call.Response;
  }
  template <class T>
  static T ResponseOrThrow(const std::shared_ptr<WebCall<T>>& call) {
    return ResponseOrThrow(*call);
  }
};

}  // namespace Tolvar::WebManager
