#pragma once

#include <exception>

#include "engine/routine/Enumerator.h"

namespace Corvane {

// The reading side of an asynchronous result.
template <class T>
class IAsyncRequest {
 public:
  virtual ~IAsyncRequest() = default;
  virtual bool IsFaulted() const = 0;
  virtual T Result() const = 0;
  // The fault of a faulted request (RequestFault::Of reads its kind); none
  // otherwise.
  virtual std::exception_ptr RequestException() const { return {}; }
};

// An asynchronous result a routine waits on by yielding it: the request is an
// enumerator whose step answers true while the work is still running. Its
// current value is always empty (one frame).
template <class T>
class AsyncRequest : public IAsyncRequest<T>, public engine::Enumerator {
 public:
  const engine::Yield& Current() const override {
    static const engine::Yield empty;
    return empty;
  }
  void Reset() {}
};

// A request complete from birth: yielding it costs no wait.
template <class T>
class SimpleAsyncRequest final : public AsyncRequest<T> {
 public:
  explicit SimpleAsyncRequest(T result) : Result_(std::move(result)) {}
  bool IsFaulted() const override { return false; }
  T Result() const override { return Result_; }
  bool MoveNext() override { return false; }

 private:
  T Result_;
};

}  // namespace Corvane
