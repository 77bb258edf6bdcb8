/*
 * Runs any routine as a web call and passes it a setter through which it reports its error. A
 * deferred remedy is such a routine: it builds the inner call when it runs, awaits it and copies
 * its error outward.
 */
#include "net/webmanager/WrappingWebCall.h"

#include <exception>

namespace Tolvar::WebManager {

namespace {

engine::Routine RunDeferred(std::function<std::shared_ptr<WebCallBase>()> make,
                            std::function<void(const std::string&)> setError) {
  std::shared_ptr<WebCallBase> call;
  try {
    call = make();
  } catch (const std::exception& e) {
    setError(e.what());
    co_return;
  }
  if (!call) {
    setError("no remedy to run");
    co_return;
  }
  engine::Routine run = call->Call(false);
  co_await run;
  if (call->IsError) {
    // SetError treats an empty text as success, so a failure without a text gets one here.
    setError(call->ErrorText().empty() ? std::string("the remedy failed") : call->ErrorText());
  }
}

}  // namespace

std::shared_ptr<WrappingWebCall> WrappingWebCall::Deferred(
    std::function<std::shared_ptr<WebCallBase>()> make) {
  return Create([make = std::move(make)](std::function<void(const std::string&)> setError) {
    // make is copied, so the remedy can run again; the coroutine keeps its own copy.
    return RunDeferred(make, std::move(setError));
  });
}

void WrappingWebCall::SetError(const std::string& error) {
  Error = error;
  IsError = !error.empty();
  Failure = IsError ? WebFailure{WebFailureKind::Other, std::nullopt} : WebFailure{};
}

engine::Routine WrappingWebCall::Run() {
  // A weak pointer, so that a routine holding the setter does not keep the call alive.
  std::weak_ptr<WebCallBase> weak = weak_from_this();
  return _func([weak](const std::string& error) {
    if (auto self = weak.lock()) static_cast<WrappingWebCall&>(*self).SetError(error);
  });
}

}  // namespace Tolvar::WebManager
