/*
 * Do packs the callable, its limits and the result promise into one shared Attempt, and Run starts
 * the callable and hooks both outcomes to that state. Success settles the result. Failure goes to
 * OnFailure, which either rejects the result or counts up x and calls Run again after a delay. The
 * callbacks hold the Attempt by shared_ptr, so no other owner is needed between runs.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/Debug.h"
#include "platform/promise/Promise.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Tasks/Background.h"

namespace Brennic::Platform::Sdk::Tasks {

// Runs an asynchronous operation (a callable returning a promise) again after
// a retriable PlatformException, waiting backoffBase^(x + 1) milliseconds
// before retry x + 1, at most retriesMax retries. Any other failure, or the
// last one, reaches the caller unchanged.
class WithRetries {
 public:
  static constexpr int32_t RETRIES_MAX = 2;
  static constexpr int64_t BACKOFF_MS = 100;

  template <class F>
  static auto Do(F task) {
    return Do(std::move(task), RETRIES_MAX, BACKOFF_MS);
  }

  template <class F>
  static auto Do(F task, int32_t retriesMax, int64_t timeoutMS) {
    using P = std::invoke_result_t<F&>;
    using T = typename P::value_type;
    P result;
    auto state = std::make_shared<Attempt<F, T>>(Attempt<F, T>{
        std::move(task), retriesMax, timeoutMS, 0, result, boost::core::demangle(typeid(F).name())});
    Run(state);
    return result;
  }

  // backoffBase^(attempt + 1) milliseconds, capped at the largest int64.
  static int64_t BackoffMs(int64_t backoffBase, int32_t attempt) {
    int64_t wait = 1;
    for (int32_t i = 0; i <= attempt; ++i) {
      // Dividing first tests for overflow without causing it. With base 100, attempt 8 gives
      // 10^18, while attempt 9 would need 10^20 and returns the cap. The zero check avoids a
      // division by zero.
      if (backoffBase != 0 && wait > std::numeric_limits<int64_t>::max() / backoffBase) {
        return std::numeric_limits<int64_t>::max();
      }
      wait *= backoffBase;
    }
    return wait;
  }

 private:
  template <class F, class T>
  struct Attempt {
    F task;
    int32_t retriesMax;
    int64_t backoffBase;
    // Retries begun so far: 0 during the first run, so retriesMax 2 allows runs at x = 0, 1 and 2.
    int32_t x;
    platform::promise::Promise<T> result;
    std::string typeName;
  };

  static bool IsRetriable(const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const Exceptions::PlatformException& p) {
      return p.Retriable;
    } catch (...) {
      return false;
    }
  }

  template <class F, class T>
  static void Run(std::shared_ptr<Attempt<F, T>> a) {
    if constexpr (std::is_void_v<T>) {
      engine::Debug::Log("executing task of type " + a->typeName +
                         " retries_remaining: " + std::to_string(a->retriesMax - a->x) +
                         " backoff_ms: " + std::to_string(a->backoffBase));
    }
    platform::promise::Promise<T> attempt;
    try {
      attempt = a->task();
    } catch (...) {
      // A callable that throws before returning a promise takes the same path as one whose promise
      // is rejected, so it is retried by the same rule.
      attempt = platform::promise::Promise<T>::Rejected(std::current_exception());
    }
    auto failed = [a](std::exception_ptr e) { OnFailure(a, e); };
    if constexpr (std::is_void_v<T>) {
      attempt.Then([a] { a->result.Resolve(); }, failed);
    } else {
      attempt.Then([a](const T& value) { a->result.Resolve(value); }, failed);
    }
  }

  template <class F, class T>
  static void OnFailure(const std::shared_ptr<Attempt<F, T>>& a, const std::exception_ptr& e) {
    if (!IsRetriable(e) || a->x >= a->retriesMax) {
      a->result.Reject(e);
      return;
    }
    const int64_t wait = BackoffMs(a->backoffBase, a->x);
    if constexpr (std::is_void_v<T>) {
      engine::Debug::Log("retriable request of type " + a->typeName + " failed, backing off " +
                         std::to_string(wait));
    } else {
      engine::Debug::Log("request of type $" + a->typeName + " backing off $" + std::to_string(wait));
    }
    // Counted up only after the wait is computed, because BackoffMs adds the one itself: with base
    // 100 the first wait is 100 ms, the second 10000 ms.
    ++a->x;
    Delay(static_cast<double>(wait) / 1000.0).Then([a] { Run(a); });
  }
};

}  // namespace Brennic::Platform::Sdk::Tasks
