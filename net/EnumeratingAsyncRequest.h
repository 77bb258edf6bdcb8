#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/Log.h"
#include "engine/routine/Routine.h"
#include "net/AsyncRequest.h"
#include "net/RequestFault.h"
#include "net/webmanager/RoutineRunner.h"

namespace Corvane {

// A request whose result a producing routine sets. Any exception in the
// producer while it makes its routine, in the producing routine, or in any
// routine it yields at any depth, ends the whole chain and becomes the
// request's fault; the request then completes. A wrapper routine destroyed
// before it ended (its host was disabled or destroyed, or a deferred one was
// dropped unrun) ends the request faulted with a RequestFault of kind
// Stopped, so nothing waits on it for ever; a wrapper that is held and
// started again (ResumingAsyncRequest) is not destroyed and goes on.
template <class T>
class EnumeratingAsyncRequest : public AsyncRequest<T>,
                                public std::enable_shared_from_this<EnumeratingAsyncRequest<T>> {
 public:
  using Setter = std::function<void(T)>;
  // Takes the result setter and returns the producing routine.
  using Producer = std::function<engine::Routine(Setter)>;
  using Ptr = std::shared_ptr<EnumeratingAsyncRequest>;

  EnumeratingAsyncRequest() = default;

  // A new request whose wrapper routine runs on owner from now on.
  static Ptr Start(Tolvar::WebManager::IRoutineRunner& owner, Producer routine) {
    auto request = std::make_shared<EnumeratingAsyncRequest>();
    owner.StartRoutine(InternalRoutine(request, std::move(routine)));
    return request;
  }
  // A new request (through request) and its wrapper routine, not started.
  static engine::Routine Defer(Producer routine, Ptr& request) {
    request = std::make_shared<EnumeratingAsyncRequest>();
    return InternalRoutine(request, std::move(routine));
  }

  bool IsExecuting = true;

  bool MoveNext() override { return IsExecuting; }
  bool IsFaulted() const override { return static_cast<bool>(_e); }
  std::exception_ptr RequestException() const override { return _e; }
  void SetResult(T value) { _result = std::move(value); }

  // The fault is logged under "NestedException" and thrown again; reading
  // before the end is an error.
  T Result() const override {
    if (_e) {
      Tolvar::Log::Exception("NestedException", _e);
      std::rethrow_exception(_e);
    }
    if (IsExecuting) throw std::logic_error("Result of async task read before task is complete");
    return _result;
  }

 protected:
  // Steps one routine level by hand, catching its exceptions into the
  // request; nested enumerators get a walker of their own.
  class Walker final : public engine::Enumerator {
   public:
    Walker(engine::EnumPtr iter, std::shared_ptr<EnumeratingAsyncRequest> request)
        : _iter(std::move(iter)), _request(std::move(request)) {}
    bool MoveNext() override {
      if (_ended) return false;
      if (!_iter) {  // a producer that made no routine has nothing to run
        _ended = true;
        return false;
      }
      bool more = false;
      try {
        more = _iter->MoveNext();
      } catch (...) {
        _request->_e = std::current_exception();
      }
      if (!more || _request->_e) {
        _ended = true;
        _current = engine::Yield{};
        return false;
      }
      const engine::Yield& y = _iter->Current();
      if (const engine::EnumPtr* nested = engine::NestedOf(y)) {
        _current = engine::EnumPtr(std::make_shared<Walker>(*nested, _request));
      } else {
        _current = y;
      }
      return true;
    }
    const engine::Yield& Current() const override { return _current; }

   private:
    engine::EnumPtr _iter;
    std::shared_ptr<EnumeratingAsyncRequest> _request;
    engine::Yield _current;
    bool _ended = false;
  };

  static engine::Routine InternalRoutine(std::shared_ptr<EnumeratingAsyncRequest> self, Producer routine) {
    return Wrapper(std::make_shared<EndGuard>(std::move(self)), std::move(routine));
  }

  // Owned by the wrapper's frame alone: its destruction with the frame ends
  // a request that is still executing.
  struct EndGuard {
    explicit EndGuard(std::shared_ptr<EnumeratingAsyncRequest> r) : request(std::move(r)) {}
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;
    ~EndGuard() {
      if (!request->IsExecuting) return;
      request->_e = std::make_exception_ptr(RequestFault::Stopped("The request was stopped before it ended"));
      request->IsExecuting = false;
    }
    std::shared_ptr<EnumeratingAsyncRequest> request;
  };

  static engine::Routine Wrapper(std::shared_ptr<EndGuard> guard, Producer routine) {
    const std::shared_ptr<EnumeratingAsyncRequest>& self = guard->request;
    std::weak_ptr<EnumeratingAsyncRequest> weak = self;
    Setter setter = [weak](T value) {
      if (auto r = weak.lock()) r->SetResult(std::move(value));
    };
    // A producer that throws before its routine exists faults the request
    // like a throw inside the routine: waiters must not hang on it.
    engine::Routine produced;
    try {
      produced = routine(std::move(setter));
    } catch (...) {
      self->_e = std::current_exception();
    }
    if (!self->_e) {
      engine::EnumPtr walker = std::make_shared<Walker>(engine::EnumPtr(produced), self);
      co_await walker;
    }
    self->IsExecuting = false;
    // An ended frame lives on until its routine object goes, and a resuming
    // request holds its own wrapper's routine: once over, the frame lets the
    // request go, or the two would keep each other alive when the owner
    // stops before the request drops its wrapper.
    guard.reset();
  }

  std::exception_ptr _e;
  T _result{};
};

}  // namespace Corvane
