#pragma once

// Promises: a value (or none) that arrives later, or an error.
//
//   Promise<int> p;                       // pending
//   p.Then([](const int& v) { return v * 2; })      // Promise<int>
//    .Then([](const int& v) { return Lookup(v); })  // a returned Promise<U> is adopted
//    .Catch([](std::exception_ptr e) { ... })       // runs on rejection
//    .Finally([] { ... })                           // runs either way
//    .Done();                                       // unhandled rejections are reported
//   p.Resolve(21);
//
// A promise settles exactly once: the first Resolve or Reject wins and later
// ones return false and change nothing. A continuation that throws rejects
// the promise it returned with that exception. Continuations never run inside
// Resolve, Reject or Then: they go to the dispatcher (Dispatcher.h), which in
// the game runs them on the main thread. The continuations of one promise run
// in the order they were attached, together, as one dispatched task.
//
// Settling and attaching are safe from any thread.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/promise/Dispatcher.h"

namespace platform::promise {

template <class T>
class Promise;

namespace detail {

template <class T>
struct Stored {
  using type = T;
};
template <>
struct Stored<void> {
  using type = std::monostate;
};

template <class R>
struct PromiseOf {
  using type = Promise<R>;
  static constexpr bool adopts = false;
};
template <class U>
struct PromiseOf<Promise<U>> {
  using type = Promise<U>;
  static constexpr bool adopts = true;
};

enum class Status { Pending, Resolved, Rejected };

template <class T>
struct State {
  std::mutex mu;
  Status status = Status::Pending;
  std::optional<typename Stored<T>::type> value;
  std::exception_ptr error;
  std::vector<Task> continuations;
};

// Result type of calling f with the value of a Promise<T>.
template <class T, class F>
struct ResolvedResult {
  using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ResolvedResult<void, F> {
  using type = std::invoke_result_t<F&>;
};

}  // namespace detail

template <class T>
class Promise {
 public:
  using value_type = T;
  using Stored = typename detail::Stored<T>::type;

  Promise() : state_(std::make_shared<detail::State<T>>()) {}

  // A promise already resolved with value.
  template <class U = T>
    requires(!std::is_void_v<U>)
  static Promise Resolved(U value) {
    Promise p;
    p.Resolve(std::move(value));
    return p;
  }
  template <class U = T>
    requires std::is_void_v<U>
  static Promise Resolved() {
    Promise p;
    p.Resolve();
    return p;
  }
  static Promise Rejected(std::exception_ptr error) {
    Promise p;
    p.Reject(std::move(error));
    return p;
  }
  template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
  static Promise Rejected(E&& error) {
    return Rejected(std::make_exception_ptr(std::forward<E>(error)));
  }

  // Settles with a value. False when the promise was already settled.
  template <class U = T>
    requires(!std::is_void_v<U>)
  bool Resolve(U value) const {
    return Settle(detail::Status::Resolved, Stored(std::move(value)), nullptr);
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool Resolve() const {
    return Settle(detail::Status::Resolved, Stored{}, nullptr);
  }
  // Settles with an error (a null error becomes std::logic_error). False when
  // the promise was already settled.
  bool Reject(std::exception_ptr error) const {
    if (!error) error = std::make_exception_ptr(std::logic_error("promise rejected without an error"));
    return Settle(detail::Status::Rejected, std::nullopt, std::move(error));
  }
  template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
  bool Reject(E&& error) const {
    return Reject(std::make_exception_ptr(std::forward<E>(error)));
  }

  bool IsPending() const { return status() == detail::Status::Pending; }
  bool IsResolved() const { return status() == detail::Status::Resolved; }
  bool IsRejected() const { return status() == detail::Status::Rejected; }

  // The value of a resolved promise; std::logic_error otherwise.
  const Stored& Value() const {
    std::lock_guard lock(state_->mu);
    if (state_->status != detail::Status::Resolved) throw std::logic_error("promise is not resolved");
    return *state_->value;
  }
  // The error of a rejected promise; null otherwise.
  std::exception_ptr Error() const {
    std::lock_guard lock(state_->mu);
    return state_->error;
  }

  // Runs onResolved with the value once resolved. Its result settles the
  // returned promise: a value resolves it, a returned promise is adopted, a
  // throw rejects it. A rejection passes through unchanged.
  template <class F>
  auto Then(F onResolved) const {
    using R = typename detail::ResolvedResult<T, F>::type;
    using P = typename detail::PromiseOf<R>::type;
    P next;
    auto state = state_;
    OnSettled([state, next, f = std::move(onResolved)]() mutable {
      if (state->status == detail::Status::Rejected) {
        next.Reject(state->error);
        return;
      }
      RunInto<R>(next, [&]() -> R { return CallResolved(f, *state); });
    });
    return next;
  }

  // Like Then(onResolved), with onRejected (taking the exception_ptr) run on
  // rejection; both must give the same kind of result.
  template <class F, class G>
  auto Then(F onResolved, G onRejected) const {
    using R = typename detail::ResolvedResult<T, F>::type;
    static_assert(std::is_same_v<R, std::invoke_result_t<G&, std::exception_ptr>>,
                  "both handlers of Then must return the same type");
    using P = typename detail::PromiseOf<R>::type;
    P next;
    auto state = state_;
    OnSettled([state, next, f = std::move(onResolved), g = std::move(onRejected)]() mutable {
      if (state->status == detail::Status::Rejected) {
        RunInto<R>(next, [&]() -> R { return g(state->error); });
      } else {
        RunInto<R>(next, [&]() -> R { return CallResolved(f, *state); });
      }
    });
    return next;
  }

  // Runs onRejected (taking the exception_ptr) on rejection. When it returns
  // a T (or a Promise<T>) the returned Promise<T> takes the recovered value,
  // and a resolution passes through. When it returns nothing the result is a
  // Promise<void> that resolves once either has happened.
  template <class G>
  auto Catch(G onRejected) const {
    using R = std::invoke_result_t<G&, std::exception_ptr>;
    using P = typename detail::PromiseOf<R>::type;
    using U = typename P::value_type;
    static_assert(std::is_void_v<U> || std::is_same_v<U, T>, "Catch must recover a value of the promise's type");
    P next;
    auto state = state_;
    OnSettled([state, next, g = std::move(onRejected)]() mutable {
      if (state->status == detail::Status::Rejected) {
        RunInto<R>(next, [&]() -> R { return g(state->error); });
      } else if constexpr (std::is_void_v<U>) {
        next.Resolve();
      } else {
        next.Resolve(*state->value);
      }
    });
    return next;
  }

  // Runs f once settled, either way; the returned promise then settles as
  // this one did (or with f's exception when f throws).
  template <class F>
  Promise Finally(F f) const {
    Promise next;
    auto state = state_;
    OnSettled([state, next, f = std::move(f)]() mutable {
      try {
        f();
      } catch (...) {
        next.Reject(std::current_exception());
        return;
      }
      next.Adopt(*state);
    });
    return next;
  }

  // Ends a chain: a rejection that reaches here is reported to the unhandled
  // rejection handler.
  void Done() const {
    auto state = state_;
    OnSettled([state] {
      if (state->status == detail::Status::Rejected) ReportUnhandledRejection(state->error);
    });
  }
  template <class F>
  void Done(F onResolved) const {
    Then(std::move(onResolved)).Done();
  }
  template <class F, class G>
  void Done(F onResolved, G onRejected) const {
    Then(std::move(onResolved), std::move(onRejected)).Done();
  }

  // Settles target the way this promise settles.
  void Forward(const Promise& target) const {
    auto state = state_;
    OnSettled([state, target] { target.Adopt(*state); });
  }

 private:
  template <class U>
  friend class Promise;

  detail::Status status() const {
    std::lock_guard lock(state_->mu);
    return state_->status;
  }

  bool Settle(detail::Status status, std::optional<Stored> value, std::exception_ptr error) const {
    std::vector<Task> continuations;
    {
      std::lock_guard lock(state_->mu);
      if (state_->status != detail::Status::Pending) return false;
      state_->status = status;
      state_->value = std::move(value);
      state_->error = std::move(error);
      continuations.swap(state_->continuations);
    }
    if (!continuations.empty()) {
      Dispatch([continuations = std::move(continuations)] {
        for (const auto& c : continuations) c();
      });
    }
    return true;
  }

  // Copies a settled state into this promise.
  void Adopt(const detail::State<T>& settled) const {
    if (settled.status == detail::Status::Rejected) {
      Reject(settled.error);
    } else {
      Settle(detail::Status::Resolved, settled.value, nullptr);
    }
  }

  void OnSettled(Task task) const {
    {
      std::lock_guard lock(state_->mu);
      if (state_->status == detail::Status::Pending) {
        state_->continuations.push_back(std::move(task));
        return;
      }
    }
    Dispatch(std::move(task));
  }

  template <class F>
  static decltype(auto) CallResolved(F& f, const detail::State<T>& state) {
    if constexpr (std::is_void_v<T>) {
      return f();
    } else {
      return f(*state.value);
    }
  }

  // Runs body and settles next with its outcome.
  template <class R, class P, class Body>
  static void RunInto(const P& next, Body&& body) {
    try {
      if constexpr (std::is_void_v<R>) {
        body();
        next.Resolve();
      } else if constexpr (detail::PromiseOf<R>::adopts) {
        R inner = body();
        inner.Forward(next);
      } else {
        next.Resolve(body());
      }
    } catch (...) {
      next.Reject(std::current_exception());
    }
  }

  std::shared_ptr<detail::State<T>> state_;
};

// Resolves with every value, in the order of the promises, once all have
// resolved; rejects with the first rejection to arrive. No promises: resolved
// at once.
template <class T>
  requires(!std::is_void_v<T>)
Promise<std::vector<T>> All(const std::vector<Promise<T>>& promises) {
  Promise<std::vector<T>> result;
  if (promises.empty()) {
    result.Resolve(std::vector<T>{});
    return result;
  }
  struct Gather {
    std::mutex mu;
    std::vector<std::optional<T>> values;
    std::size_t remaining = 0;
  };
  auto gather = std::make_shared<Gather>();
  gather->values.resize(promises.size());
  gather->remaining = promises.size();
  for (std::size_t i = 0; i < promises.size(); ++i) {
    promises[i]
        .Then(
            [gather, result, i](const T& v) {
              std::vector<T> all;
              {
                std::lock_guard lock(gather->mu);
                gather->values[i] = v;
                if (--gather->remaining != 0) return;
                all.reserve(gather->values.size());
                for (auto& slot : gather->values) all.push_back(std::move(*slot));
              }
              result.Resolve(std::move(all));
            },
            [result](std::exception_ptr e) { result.Reject(e); });
  }
  return result;
}

Promise<void> All(const std::vector<Promise<void>>& promises);

}  // namespace platform::promise
