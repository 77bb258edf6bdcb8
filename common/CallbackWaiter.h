#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Enumerator.h"

// A wait that ends when a success or a failure callback is called:
//
//   auto waiter = std::make_shared<CallbackWaiter<Profile, Error>>();
//   service.Fetch(waiter->SuccessFunction(), waiter->FailureFunction());
//   co_await waiter;
//   if (waiter->Success) use(waiter->Result); else report(waiter->Failure);
//
// Only the first call matters to the waiting routine; a later call overwrites
// the fields. Main thread only.
template <class T1, class T2>
class CallbackWaiter : public engine::KeepWaiting, public std::enable_shared_from_this<CallbackWaiter<T1, T2>> {
 public:
  bool Success = false;
  T1 Result{};
  T2 Failure{};

  void SuccessCallback(T1 result) {
    Result = std::move(result);
    Success = true;
    _keepWaiting = false;
  }
  void FailureCallback(T2 result) {
    Failure = std::move(result);
    Success = false;
    _keepWaiting = false;
  }

  // The callbacks as functions that keep the waiter alive until called.
  std::function<void(T1)> SuccessFunction() {
    auto self = this->shared_from_this();
    return [self](T1 r) { self->SuccessCallback(std::move(r)); };
  }
  std::function<void(T2)> FailureFunction() {
    auto self = this->shared_from_this();
    return [self](T2 f) { self->FailureCallback(std::move(f)); };
  }

  bool keepWaiting() override { return _keepWaiting; }

 private:
  bool _keepWaiting = true;
};
