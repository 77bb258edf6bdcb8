#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "net/webmanager/GZipHandler.h"
#include "net/webmanager/WebCallBase.h"
#include "net/webmanager/WebCallEvent.h"
#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebInterfaces.h"

namespace Tolvar::WebManager {

// The error texts of network failures that a disconnect-handling context
// retries without limit (the HTTP client's texts for name lookup, connect,
// protocol and time-out failures).
bool IsDisconnectError(const std::string& error);

// One exchange with the gateway, run in attempts. Build it (usually through
// the game web manager), optionally subscribe to OnComplete / OnError, yield
// on Call(), then read IsError, Error and Response.
//
// Each attempt's request build, modifiers, writer, exchange, handlers and
// reader run on a thread of their own; the calling routine polls it once per
// frame. Throttled calls (every Call()) are admitted one at a time. A remedy
// that a handler names runs before the next attempt; the first remedy for a
// failure buys an uncounted retry, a later one for the same failure a counted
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
  // Counts a throttled call as admitted for as long as its routine lives.
  struct Admission {
    Admission() { ++WebCall<>::RunningThrottledCalls; }
    ~Admission() { --WebCall<>::RunningThrottledCalls; }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;
  };
  // How often a call has run the remedy for one failure.
  struct RemedyRuns {
    std::string failure;
    int32_t runs = 0;
    // Counts one more run of the remedy for failure; returns the runs so far.
    static int32_t Count(std::vector<RemedyRuns>& all, const std::string& failure) {
      auto found =
          std::find_if(all.begin(), all.end(), [&](const RemedyRuns& r) { return r.failure == failure; });
      if (found == all.end()) found = all.insert(all.end(), RemedyRuns{failure, 0});
      return ++found->runs;
    }
  };
  struct BackgroundCall {
    BackgroundCall() { WebCall<>::IncrementBackgroundCalls(); }
    ~BackgroundCall() { WebCall<>::DecrementBackgroundCalls(); }
    BackgroundCall(const BackgroundCall&) = delete;
    BackgroundCall& operator=(const BackgroundCall&) = delete;
  };

  // One attempt on its own thread. The thread holds the call, so a stopped
  // routine may drop the attempt while the exchange still runs.
  class Attempt {
   public:
    Attempt(Ptr call, bool throttle) : state_(std::make_shared<State>()) {
      thread_ = std::thread([state = state_, call = std::move(call), throttle] {
        try {
          if (throttle) {
            WebCall<>::RunningCallSemaphore().acquire();
            try {
              call->ExecuteWebCall();
            } catch (...) {
              WebCall<>::RunningCallSemaphore().release();
              throw;
            }
            WebCall<>::RunningCallSemaphore().release();
          } else {
            call->ExecuteWebCall();
          }
        } catch (...) {
          state->fault = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
      });
    }
    ~Attempt() {
      if (!thread_.joinable()) return;
      if (Done()) {
        thread_.join();
      } else {
        thread_.detach();
      }
    }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
    bool Done() const { return state_->done.load(std::memory_order_acquire); }
    std::exception_ptr Fault() const { return state_->fault; }

   private:
    struct State {
      std::atomic<bool> done{false};
      std::exception_ptr fault;
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
  };

  Ptr Self() { return std::static_pointer_cast<WebCall>(shared_from_this()); }

  static engine::Routine RunOnPersistentCaller(Ptr self) {
    std::shared_ptr<IRoutineRunner> runner = WebCall<>::PersistentCallerBehaviour;
    engine::RoutineHandle handle;
    if (runner) handle = runner->StartRoutine(self->Call(true));
    if (!handle) {
      self->IsError = true;
      self->Error = kWebCallNotRun;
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
    std::unique_ptr<Admission> admission;
    if (throttle) {
      while (WebCall<>::IsRunningBackgroundCall() || WebCall<>::RunningThrottledCalls > 0) {
        co_await engine::NextFrame{};
      }
      admission = std::make_unique<Admission>();
    }
    int32_t attempt = 0;
    bool disconnectShown = false;
    // The kinds of remedy this call has run, each identified by the failure
    // it mends (the verdict's text). Only the first remedy of a kind earns an
    // uncounted retry: a gateway that answers the same failure after every
    // remedy then ends the call through its attempt limit.
    std::vector<RemedyRuns> remedied;
    for (;;) {
      ++attempt;
      {
        Attempt task(self, throttle);
        while (!task.Done()) co_await engine::NextFrame{};
        if (task.Fault()) {
          Tolvar::Log::Exception("WebCall", task.Fault());
        } else if (!self->IsError || !self->Error) {
        } else if (throttle && WebCall<>::IsRunningBackgroundCall()) {
          while (WebCall<>::IsRunningBackgroundCall()) co_await engine::NextFrame{};
          --attempt;
        } else if (self->Context->HandleDisconnectsInternally() && IsDisconnectError(*self->Error)) {
          if (!disconnectShown) {
            disconnectShown = true;
            self->Context->StartDisconnect();
          }
          --attempt;
          engine::Yield delay = self->Context->DelayForNextAttempt();
          co_await delay;
        } else if (throttle && self->_remedyCall) {
          WebCallBasePtr remedy = self->_remedyCall;
          const int32_t runs = RemedyRuns::Count(remedied, self->ErrorText());
          if (runs == 2) {
            Tolvar::Log::Warn("WebCall",
                              "The remedy for \"" + self->ErrorText() +
                                  "\" did not help: the gateway gave the same failure again; further "
                                  "retries of this call count as attempts");
          }
          {
            BackgroundCall background;
            engine::Routine remedyRun = remedy->Call(false);
            co_await remedyRun;
          }
          if (remedy->IsError) {
            self->_finished = true;
          } else if (runs == 1) {
            --attempt;
          }
          while (self->_shouldHang) co_await engine::NextFrame{};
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

  WebRequest GenerateWebRequest() {
    WebRequest request = _requestDefinition->BuildRequest();
    for (auto& h : _handlers) {
      if (auto* modifier = dynamic_cast<IWebRequestModifier*>(h.get())) modifier->UpdateRequest(request);
    }
    if (_reader) _reader->UpdateRequest(request);
    if (_writer) _writer->UpdateRequest(request);
    return request;
  }

  // One attempt's work, on its own thread.
  void ExecuteWebCall() {
    IsError = false;
    Error.reset();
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
      TResponse value{};
      if (HandleResponse(response, stream, value)) {
        _finished = true;
        Response = std::move(value);
      }
    } catch (const std::exception& e) {
      IsError = true;
      Error = e.what();
    } catch (...) {
      IsError = true;
      Error = "unknown error";
    }
  }

  bool HandleResponse(const WebResponse& response, WebStreamPtr& stream, TResponse& value) {
    try {
      WebHandlerResultPtr verdict = WebHandlerResult::CachedContinue();
      for (auto& h : _handlers) {
        verdict = h->ReadResponse(response, stream);
        if (verdict->State != WebHandlerState::Continue) break;
      }
      if (verdict->State == WebHandlerState::Continue) {
        if (_reader) {
          verdict = _reader->ReadResponse(response, stream, value);
        } else {
          value = TResponse{};
          verdict = WebHandlerResult::Success();
        }
      } else {
        value = TResponse{};
      }
      if (verdict->State == WebHandlerState::Hang) _shouldHang = true;
      _remedyCall = verdict->RemedyCall;
      switch (verdict->State) {
        case WebHandlerState::Fail:
        case WebHandlerState::FailDontRetry:
        case WebHandlerState::FailWithRemedy:
        case WebHandlerState::Hang:
          IsError = true;
          Error = verdict->Error;
          break;
        case WebHandlerState::Success:
        case WebHandlerState::Continue:
          IsError = false;
          break;
      }
      return verdict->State == WebHandlerState::Success || verdict->State == WebHandlerState::FailDontRetry;
    } catch (...) {
      IsError = true;
      Error = Tolvar::Log::ExceptionText(std::current_exception());
      value = TResponse{};
      return true;
    }
  }

  std::shared_ptr<IRequestDefinition> _requestDefinition;
  std::shared_ptr<IWebRequestWriter> _writer;
  std::vector<WebResponseHandlerPtr> _handlers;
  std::shared_ptr<IWebResponseReader<TResponse>> _reader;
  std::shared_ptr<GZipHandler> _gZipHandler;
  bool _finished = false;
  WebCallBasePtr _remedyCall;
  bool _shouldHang = false;
};

// A call whose work is any routine: the routine gets a setter for the error.
class WrappingWebCall final : public WebCallBase {
 public:
  using Func = std::function<engine::Routine(std::function<void(const std::string&)>)>;
  explicit WrappingWebCall(Func func) : Func_(std::move(func)) {}
  static std::shared_ptr<WrappingWebCall> Create(Func func) {
    return std::make_shared<WrappingWebCall>(std::move(func));
  }

  engine::Routine Call() override { return Run(); }
  engine::Routine Call(bool) override { return Run(); }
  void SetError(const std::string& error) {
    Error = error;
    IsError = !error.empty();
  }

 private:
  engine::Routine Run();
  Func Func_;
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
