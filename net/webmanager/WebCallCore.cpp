#include "net/webmanager/WebCallCore.h"

#include <exception>
#include <mutex>
#include <utility>

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/routine/Waits.h"
#include "net/webmanager/GZipHandler.h"
#include "net/webmanager/WebCache.h"
#include "net/webmanager/WebCallAdmission.h"
#include "net/webmanager/WebCallAttempt.h"

namespace Tolvar::WebManager {

namespace {

void MarkStopped(WebCallBase& call) {
  call.IsError = true;
  call.Error = kWebCallStopped;
  call.Failure = WebFailure{WebFailureKind::Stopped, std::nullopt};
}

// Lives in the attempt loop's frame: unless the loop reached its end, the
// call ends as stopped when the frame goes, which is when the scheduler
// stops the routine (its host destroyed, as at shutdown) or the loop gives
// up because the application shuts down. Whatever the last attempt left in
// the call's fields (an error on its way to a retry, or none yet) is no
// outcome then.
class StopMark {
 public:
  explicit StopMark(WebCallBase& call) : _call(call) {}
  StopMark(const StopMark&) = delete;
  StopMark& operator=(const StopMark&) = delete;
  ~StopMark() {
    if (!_ended) MarkStopped(_call);
  }
  void Ended() { _ended = true; }

 private:
  WebCallBase& _call;
  bool _ended = false;
};

}  // namespace

WebCallCore::WebCallCore(std::shared_ptr<IRequestDefinition> requestDefinition,
                         std::shared_ptr<IWebRequestWriter> writer,
                         std::shared_ptr<IWebRequestModifier> reader,
                         std::vector<WebResponseHandlerPtr> handlers)
    : _requestDefinition(std::move(requestDefinition)),
      _writer(std::move(writer)),
      _reader(std::move(reader)),
      _gZipHandler(std::make_shared<GZipHandler>()) {
  _handlers.reserve(handlers.size() + 1);
  _handlers.push_back(_gZipHandler);
  for (auto& h : handlers) _handlers.push_back(std::move(h));
}

WebCallCore::~WebCallCore() = default;

engine::Routine WebCallCore::Call() { return RunOnPersistentCaller(Self()); }
engine::Routine WebCallCore::Call(bool throttle) { return AttemptLoop(Self(), throttle); }

bool WebCallCore::TryGetContext() {
  if (GetContext) {
    Context = GetContext();
  } else if (WebCall<>::GetDefaultContext) {
    Context = WebCall<>::GetDefaultContext();
  } else {
    Context = nullptr;
  }
  return Context != nullptr;
}

void WebCallCore::ClearCache() {
  WebRequest request = GenerateWebRequest();
  auto lock = Cache->GetRequestLock(request);
  std::lock_guard monitor(lock->Monitor());
  Cache->Clear(lock);
}

std::shared_ptr<WebCallCore> WebCallCore::Self() {
  return std::static_pointer_cast<WebCallCore>(shared_from_this());
}

engine::Routine WebCallCore::RunOnPersistentCaller(std::shared_ptr<WebCallCore> self) {
  // Once the application shuts down nothing new goes out: the persistent
  // caller is on its way out, and a reply could reach no one.
  if (engine::Application::isQuitting()) {
    MarkStopped(*self);
    co_return;
  }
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

engine::Routine WebCallCore::AttemptLoop(std::shared_ptr<WebCallCore> self, bool throttle) {
  StopMark stopMark(*self);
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
    if (engine::Application::isQuitting()) co_return;
    ++attempt;
    {
      std::shared_ptr<AttemptResult> outcome = self->NewResult();
      WebCallAttempt task([self, outcome] { self->ExecuteWebCall(*outcome); }, throttle);
      while (!task.Done()) co_await engine::NextFrame{};
      // The executor has shut down: the attempt never ran, and the call ends
      // as stopped.
      if (task.Refused()) co_return;
      if (task.Fault()) {
        Tolvar::Log::Exception("WebCall", task.Fault());
      } else {
        self->Apply(*outcome);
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
  stopMark.Ended();
  self->RaiseEnded();
}

void WebCallCore::Apply(AttemptResult& result) {
  IsError = result.isError;
  Error = std::move(result.error);
  Failure = result.failure;
  if (result.judged) {
    _remedyCall = std::move(result.remedyCall);
    _remedy = result.remedy;
    if (result.shouldHang) _shouldHang = true;
  }
  if (result.finished) {
    _finished = true;
    TakeResponse(result);
  }
}

WebRequest WebCallCore::GenerateWebRequest() {
  WebRequest request = _requestDefinition->BuildRequest();
  for (auto& h : _handlers) {
    if (auto* modifier = dynamic_cast<IWebRequestModifier*>(h.get())) modifier->UpdateRequest(request);
  }
  if (_reader) _reader->UpdateRequest(request);
  if (_writer) _writer->UpdateRequest(request);
  return request;
}

void WebCallCore::ExecuteWebCall(AttemptResult& out) {
  try {
    WebRequest request = GenerateWebRequest();
    if (_writer) {
      std::string body;
      _writer->WriteRequestBody(body);
      request.body = std::move(body);
    }
    const std::shared_ptr<const IWebTransport> transport = Transport ? Transport : WebCall<>::Transport();
    WebResponse response = transport->Send(request);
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

void WebCallCore::HandleResponse(const WebResponse& response, WebStreamPtr& stream, AttemptResult& out) {
  try {
    WebHandlerResultPtr verdict = WebHandlerResult::CachedContinue();
    for (auto& h : _handlers) {
      verdict = h->ReadResponse(response, stream);
      if (verdict->State != WebHandlerState::Continue) break;
    }
    if (verdict->State == WebHandlerState::Continue) verdict = ReadReply(response, stream, out);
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
    out.keepsReply = out.finished;
  } catch (...) {
    out.isError = true;
    out.error = Tolvar::Log::ExceptionText(std::current_exception());
    out.failure = FailureOf(std::current_exception());
    out.finished = true;
  }
}

}  // namespace Tolvar::WebManager
