#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "net/webmanager/GZipHandler.h"
#include "net/webmanager/WebCallAdmission.h"
#include "net/webmanager/WebCallAttempt.h"
#include "net/webmanager/WebCallBase.h"
#include "net/webmanager/WebCallEvent.h"
#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebInterfaces.h"
#include "net/webmanager/WrappingWebCall.h"

namespace Tolvar::WebManager {

// One exchange with the gateway, run in attempts. Build it (usually through
// the game web manager), optionally subscribe to OnComplete / OnError, yield
// on Call(), then read IsError, Error and Response.
//
// Each attempt's request build, modifiers, writer, exchange, handlers and
// reader run on a thread of their own (WebCallAttempt) into a result record
// of the attempt's own; the calling routine polls it once per frame and
// copies the record into the call's fields on the main thread, so the public
// fields are only ever written there, and a stopped routine's attempt is
// discarded. Throttled calls (every Call()) are admitted one at a time. A
// remedy that a handler names runs before the next attempt; the first remedy
// of a kind buys an uncounted retry, a later one of the same kind a counted
// one, so a remedy that never helps cannot hold a call for ever.
template <class TResponse>
class WebCall : public WebCallBase {
 public:
  using Ptr = std::shared_ptr<WebCall>;

  WebCall(std::shared_ptr<IRequestDefinition> requestDefinition, std::shared_ptr<IWebRequestWriter> writer,
          std::shared_ptr<IWebResponseReader<TResponse>> reader, std::vector<WebResponseHandlerPtr> handlers)
      : _requestDefinition(std::move(requestDefinition)),
        _writer(std::move(writer)),
        _reader(std::move(reader)),
        _gZipHandler(std::make_shared<GZipHandler>()) {
    _handlers.reserve(handlers.size() + 1);
    _handlers.push_back(_gZipHandler);
    for (auto& h : handlers) _handlers.push_back(std::move(h));
  }

  static Ptr Create(std::shared_ptr<IRequestDefinition> requestDefinition,
                    std::shared_ptr<IWebRequestWriter> writer,
                    std::shared_ptr<IWebResponseReader<TResponse>> reader,
                    std::vector<WebResponseHandlerPtr> handlers) {
    return std::make_shared<WebCall>(std::move(requestDefinition), std::move(writer), std::move(reader),
                                     std::move(handlers));
  }

  WebCallEvent<WebCall> OnComplete;
  WebCallEvent<WebCall> OnError;
  WebCache* Cache = &WebCall<>::DefaultCache();
  TResponse Response{};
  std::shared_ptr<IWebCallContext> Context;
  std::function<std::shared_ptr<IWebCallContext>()> GetContext;

  engine::Routine Call() override { return RunOnPersistentCaller(Self()); }
  engine::Routine Call(bool throttle) override { return AttemptLoop(Self(), throttle); }

  bool TryGetContext() {
    if (GetContext) {
      Context = GetContext();
    } else if (WebCall<>::GetDefaultContext) {
      Context = WebCall<>::GetDefaultContext();
    } else {
      Context = nullptr;
    }
    return Context != nullptr;
  }

  // Drops the cached value of this call's request.
  void ClearCache() {
    WebRequest request = GenerateWebRequest();
    auto lock = Cache->GetRequestLock(request);
    std::lock_guard monitor(lock->Monitor());
    Cache->Clear(lock);
  }

  const std::vector<WebResponseHandlerPtr>& Handlers() const { return _handlers; }

 private:
  // What one attempt produced, written by its thread alone and applied to
  // the call on the main thread.
  struct Outcome {
    bool isError = false;
    std::optional<std::string> error;
    WebFailure failure;
    // The handlers and the reader judged a reply (the remedy fields are set).
    bool judged = false;
    bool finished = false;
    TResponse response{};
    WebCallBasePtr remedyCall;
    WebRemedy remedy = WebRemedy::None;
    bool shouldHang = false;
  };

  Ptr Self() { return std::static_pointer_cast<WebCall>(shared_from_this()); }

  static engine::Routine RunOnPersistentCaller(Ptr self) {
    std::shared_ptr<IRoutineRunner> runner = WebCall<>::PersistentCallerBehaviour;
    engine::RoutineHandle handle;
    if (runner) handle = runner->StartRoutine(self->Call(true));
    if (!handle) {
      self->IsError = true;
      self->Error = kWebCallNotRun;
      self->Failure = WebFailure{WebFailureKind::Other, std::nullopt};
      co_return;
    }
    co_await handle;
  }

  static engine::Routine AttemptLoop(Ptr self, bool throttle) {
    if (!self->TryGetContext()) {
      // A remedy holds every throttled call back while it runs, so its wait
      // for a context stalls the whole gateway client: say so once.
      if (!throttle) {
        Tolvar::Log::Error(
            "WebCall",
            "A remedy call waits for a web context and none is installed; every gateway call waits "
            "behind it until one is");
      }
      do {
        co_await engine::NextFrame{};
      } while (!self->TryGetContext());
    }
    std::optional<WebCallAdmission> admission;
    if (throttle) {
      while (WebCall<>::IsRunningBackgroundCall() || WebCall<>::RunningThrottledCalls > 0) {
        co_await engine::NextFrame{};
      }
      admission.emplace();
    }
    int32_t attempt = 0;
    bool disconnectShown = false;
    // Only the first remedy of a kind earns an uncounted retry: a gateway
    // that answers the same failure after every remedy then ends the call
    // through its attempt limit.
    WebRemedyRuns remedied;
    for (;;) {
      ++attempt;
      {
        auto outcome = std::make_shared<Outcome>();
        WebCallAttempt task([self, outcome] { self->ExecuteWebCall(*outcome); }, throttle);
        while (!task.Done()) co_await engine::NextFrame{};
        if (task.Fault()) {
          Tolvar::Log::Exception("WebCall", task.Fault());
        } else {
          self->Apply(std::move(*outcome));
          if (self->IsError) {
            if (throttle && WebCall<>::IsRunningBackgroundCall()) {
              while (WebCall<>::IsRunningBackgroundCall()) co_await engine::NextFrame{};
              --attempt;
            } else if (self->Context->HandleDisconnectsInternally() && IsDisconnectFailure(self->Failure)) {
              if (!disconnectShown) {
                disconnectShown = true;
                self->Context->StartDisconnect();
              }
              --attempt;
              engine::Yield delay = self->Context->DelayForNextAttempt();
              co_await delay;
            } else if (throttle && self->_remedyCall) {
              WebCallBasePtr remedy = self->_remedyCall;
              const int32_t runs = remedied.Count(self->_remedy);
              if (runs == 2) {
                Tolvar::Log::Warn("WebCall",
                                  "The remedy for \"" + self->ErrorText() +
                                      "\" did not help: the gateway gave the same failure again; further "
                                      "retries of this call count as attempts");
              }
              {
                WebBackgroundCall background;
                engine::Routine remedyRun = remedy->Call(false);
                co_await remedyRun;
              }
              if (remedy->IsError) {
                self->_finished = true;
                // A hold whose remedy failed (its client is gone) ends the call.
                self->_shouldHang = false;
              } else if (runs == 1) {
                --attempt;
              }
              while (self->_shouldHang) co_await engine::NextFrame{};
            }
          }
        }
      }
      self->_gZipHandler->Dispose();
      if (!self->_finished && attempt < self->_requestDefinition->MaxRetries()) continue;
      break;
    }
    admission.reset();
    if (disconnectShown) self->Context->EndDisconnect();
    if (self->IsError) {
      self->OnError.Raise(*self);
    } else {
      self->OnComplete.Raise(*self);
    }
  }

  // Main thread: an ended attempt's result becomes the call's.
  void Apply(Outcome&& outcome) {
    IsError = outcome.isError;
    Error = std::move(outcome.error);
    Failure = outcome.failure;
    if (outcome.judged) {
      _remedyCall = std::move(outcome.remedyCall);
      _remedy = outcome.remedy;
      if (outcome.shouldHang) _shouldHang = true;
    }
    if (outcome.finished) {
      _finished = true;
      Response = std::move(outcome.response);
    }
  }

  WebRequest GenerateWebRequest() {
    WebRequest request = _requestDefinition->BuildRequest();
    for (auto& h : _handlers) {
      if (auto* modifier = dynamic_cast<IWebRequestModifier*>(h.get())) modifier->UpdateRequest(request);
    }
    if (_reader) _reader->UpdateRequest(request);
    if (_writer) _writer->UpdateRequest(request);
    return request;
  }

  // One attempt's work, on its own thread: writes only into out.
  void ExecuteWebCall(Outcome& out) {
    try {
      WebRequest request = GenerateWebRequest();
      if (_writer) {
        std::string body;
        _writer->WriteRequestBody(body);
        request.body = std::move(body);
      }
      WebResponse response = WebCall<>::Transport()->Send(request);
      WebStreamPtr stream = std::make_shared<MemoryStream>(std::move(response.body));
      response.body.clear();
      HandleResponse(response, stream, out);
    } catch (const std::exception& e) {
      out.isError = true;
      out.error = e.what();
      out.failure = FailureOf(std::current_exception());
    } catch (...) {
      out.isError = true;
      out.error = "unknown error";
      out.failure = WebFailure{WebFailureKind::Other, std::nullopt};
    }
  }

  void HandleResponse(const WebResponse& response, WebStreamPtr& stream, Outcome& out) {
    try {
      WebHandlerResultPtr verdict = WebHandlerResult::CachedContinue();
      for (auto& h : _handlers) {
        verdict = h->ReadResponse(response, stream);
        if (verdict->State != WebHandlerState::Continue) break;
      }
      TResponse value{};
      if (verdict->State == WebHandlerState::Continue) {
        if (_reader) {
          verdict = _reader->ReadResponse(response, stream, value);
        } else {
          verdict = WebHandlerResult::Success();
        }
      }
      out.judged = true;
      out.shouldHang = verdict->State == WebHandlerState::Hang;
      out.remedyCall = verdict->RemedyCall;
      out.remedy = verdict->Remedy;
      switch (verdict->State) {
        case WebHandlerState::Fail:
        case WebHandlerState::FailDontRetry:
        case WebHandlerState::FailWithRemedy:
        case WebHandlerState::Hang:
          out.isError = true;
          out.error = verdict->Error;
          out.failure = WebFailure{WebFailureKind::Handler, std::nullopt};
          break;
        case WebHandlerState::Success:
        case WebHandlerState::Continue:
          out.isError = false;
          break;
      }
      out.finished =
          verdict->State == WebHandlerState::Success || verdict->State == WebHandlerState::FailDontRetry;
      if (out.finished) out.response = std::move(value);
    } catch (...) {
      out.isError = true;
      out.error = Tolvar::Log::ExceptionText(std::current_exception());
      out.failure = FailureOf(std::current_exception());
      out.finished = true;
    }
  }

  std::shared_ptr<IRequestDefinition> _requestDefinition;
  std::shared_ptr<IWebRequestWriter> _writer;
  std::vector<WebResponseHandlerPtr> _handlers;
  std::shared_ptr<IWebResponseReader<TResponse>> _reader;
  std::shared_ptr<GZipHandler> _gZipHandler;
  bool _finished = false;
  WebCallBasePtr _remedyCall;
  WebRemedy _remedy = WebRemedy::None;
  bool _shouldHang = false;
};

// Raised by the unwrapping helpers for a failed call.
class WebException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WebCallExtension {
  template <class T>
  static T ResponseOrThrow(const WebCall<T>& call) {
    if (call.IsError) throw WebException(call.ErrorText());
    return call.Response;
  }
  template <class T>
  static T ResponseOrThrow(const std::shared_ptr<WebCall<T>>& call) {
    return ResponseOrThrow(*call);
  }
};

}  // namespace Tolvar::WebManager
