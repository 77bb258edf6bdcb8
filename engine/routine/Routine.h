#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routine/Enumerator.h"

namespace engine {

class Routine;
class RoutineFrame;
struct RoutinePromise;

// The awaiter every co_await / co_yield of a routine goes through: it always
// suspends (the driver decides whether to continue inline) and, on resume,
// rethrows an exception the scheduler routed back into this await.
struct RoutineAwait {
  RoutinePromise* promise = nullptr;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const;
};

namespace detail {
template <class T>
concept EngineWait =
    std::same_as<T, NextFrame> || std::same_as<T, EndOfFrame> || std::same_as<T, FixedStep> ||
    std::same_as<T, Seconds> || std::same_as<T, RealtimeSeconds> || std::same_as<T, Frames> ||
    std::same_as<T, RoutineHandle>;
template <class T>
struct IsEnumeratorPtr : std::false_type {};
template <class T>
  requires std::derived_from<T, Enumerator>
struct IsEnumeratorPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept Awaitable = EngineWait<T> || std::same_as<T, Routine> || std::same_as<T, Yield> ||
                    IsEnumeratorPtr<T>::value;
}  // namespace detail

struct RoutinePromise {
  Yield current;                 // what the last step yielded
  std::exception_ptr fault;      // exception that left the body
  std::exception_ptr pending;    // rethrown by the next await_resume
  RoutineFrame* frame = nullptr;

  // Not an aggregate: g++ 12 miscompiles member coroutines of copyable classes
  // whose promise type is an aggregate.
  RoutinePromise() noexcept {}

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { fault = std::current_exception(); }

  // co_await <engine wait | Routine | RoutineHandle | shared_ptr<Enumerator-derived> | Yield>
  template <class T>
    requires detail::Awaitable<std::remove_cvref_t<T>>
  RoutineAwait await_transform(T&& w) {
    return Set(std::forward<T>(w));
  }

  // co_yield of anything co_await accepts behaves the same; co_yield nullptr
  // yields nothing; any other value is yielded as a plain value (one frame).
  template <class T>
  RoutineAwait yield_value(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::Awaitable<U>) {
      return Set(std::forward<T>(v));
    } else if constexpr (std::same_as<U, std::nullptr_t>) {
      current.template emplace<std::monostate>();
      return {this, false};
    } else {
      current.template emplace<std::any>(std::forward<T>(v));
      return {this, false};
    }
  }

 private:
  template <class T>
  RoutineAwait Set(T&& w);
};

// One coroutine frame and its stepping state. Owned through shared pointers:
// the frame (and every local in it) is destroyed with its last owner, and the
// levels it awaits are released before its own locals.
class RoutineFrame final : public Enumerator {
 public:
  explicit RoutineFrame(std::coroutine_handle<RoutinePromise> h) : h_(h) {}
  ~RoutineFrame() override;
  RoutineFrame(const RoutineFrame&) = delete;
  RoutineFrame& operator=(const RoutineFrame&) = delete;

  // Runs exactly one step of this frame (nested levels are not stepped).
  // False once finished, also on every later call. An exception thrown in the
  // step leaves here and the frame is finished and faulted.
  bool MoveNext() override;
  const Yield& Current() const override;

  bool done() const { return done_; }
  bool faulted() const { return faulted_; }
  std::exception_ptr fault() const { return fault_; }

  // The await the frame is suspended at throws e when the frame next resumes.
  void SetPendingException(std::exception_ptr e);

  // One runner at a time: Claim() fails while another runner holds the frame.
  bool Claim();
  void Release() { claimed_ = false; }
  bool claimed() const { return claimed_; }

 private:
  std::coroutine_handle<RoutinePromise> h_;
  std::exception_ptr fault_;
  bool running_ = false;
  bool done_ = false;
  bool faulted_ = false;
  bool claimed_ = false;
};

// A frame-stepped routine: the return type of every routine function. Copies
// share one frame, so a routine kept in a field and started again goes on
// where it stopped. A Routine is itself an Enumerator (hand stepping), and
// converts to the EnumPtr of its frame.
//
// Routines are member functions of their host or free functions taking their
// parameters by value; never coroutine lambdas with captures.
//
// Compiler fault (g++ 12): a temporary made by aggregate initialisation inside
// a co_await or co_yield expression (a lambda with captures, `Foo{a, b}`) is
// destroyed twice. Bind such a value to a named local first:
//   auto ready = Until([p] { return p->ready; });   // not co_await Until([p] {...})
//   co_await ready;
// Trivially destructible temporaries (Seconds{0.5f}, NextFrame{}) are safe.
class Routine final : public Enumerator {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;

  bool MoveNext() override;
  const Yield& Current() const override;

  bool done() const;
  bool faulted() const;
  std::exception_ptr fault() const;
  explicit operator bool() const { return f_ != nullptr; }

  operator EnumPtr() const { return f_; }
  const std::shared_ptr<RoutineFrame>& frame() const { return f_; }

 private:
  friend struct RoutinePromise;
  explicit Routine(std::shared_ptr<RoutineFrame> f) : f_(std::move(f)) {}
  std::shared_ptr<RoutineFrame> f_;
};

template <class T>
RoutineAwait RoutinePromise::Set(T&& w) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::same_as<U, Routine>) {
    if (!w) return {this, true};  // an empty routine has nothing to run
    if constexpr (std::is_lvalue_reference_v<T>) {
      current.template emplace<EnumPtr>(w.frame());  // held elsewhere too
    } else {
      // A temporary routine: this await becomes its only owner, so the frame
      // can release it on its own when stopped.
      current.template emplace<EnumPtr>(std::move(w.f_));
    }
  } else if constexpr (std::same_as<U, Yield>) {
    current = std::forward<T>(w);
  } else if constexpr (detail::IsEnumeratorPtr<U>::value) {
    if (!w) return {this, true};
    current.template emplace<EnumPtr>(std::forward<T>(w));
  } else {
    current.template emplace<U>(std::forward<T>(w));
  }
  return {this, false};
}

}  // namespace engine
