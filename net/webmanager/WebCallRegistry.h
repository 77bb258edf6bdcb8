#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>

#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebInterfaces.h"
#include "net/webmanager/WebTransport.h"
#include "platform/net/HttpClient.h"

namespace Tolvar::WebManager {

class WebCache;

template <class TResponse = void>
class WebCall;

// The process-wide registry of web calls (WebCall<> in code): the shared
// cache, the admission state of throttled calls, the default context, the
// runner of every call's routine and the default transport of the attempts.
template <>
class WebCall<void> {
 public:
  WebCall() = delete;

  static WebCache& DefaultCache();
  // Serialises the background work of throttled calls.
  static std::binary_semaphore& RunningCallSemaphore();
  // Throttled calls past admission (main thread only).
  static inline int32_t RunningThrottledCalls = 0;
  // The filter a response log would consult; nothing in the engine logs replies.
  static inline std::function<bool(const std::string&)> ShouldLogCallResponse;
  static inline std::function<std::shared_ptr<IWebCallContext>()> GetDefaultContext;
  // The runner of every call's routine; the application object sets itself.
  static inline std::shared_ptr<IRoutineRunner> PersistentCallerBehaviour;

  static void IncrementBackgroundCalls() { _runningBackgroundCalls.fetch_add(1); }
  static void DecrementBackgroundCalls() { _runningBackgroundCalls.fetch_sub(1); }
  static bool IsRunningBackgroundCall() { return _runningBackgroundCalls.load() > 0; }
  static void ResetThrottledCallCount() { RunningThrottledCalls = 0; }

  // The transport of every attempt whose call names none of its own: by
  // default an HTTP client for https only.
  static std::shared_ptr<const IWebTransport> Transport();
  static void SetTransport(std::shared_ptr<const IWebTransport> transport);
  // The exchange over the network through client.
  static void SetTransport(std::shared_ptr<const platform::net::HttpClient> client);
  // Back to the default.
  static void SetTransport(std::nullptr_t);

  // Tests: forgets admission, context, runner and the background counter.
  static void ResetForTesting();

 private:
  static inline std::atomic<int32_t> _runningBackgroundCalls{0};
};

// The error text of a call that never ran because nothing could run it.
inline constexpr const char* kWebCallNotRun = "WebCall not run: no persistent caller";
// The error text of a call whose routine was stopped before it ended, or
// that the application's shutdown kept from starting (kind Stopped).
inline constexpr const char* kWebCallStopped = "WebCall stopped before it ended";

}  // namespace Tolvar::WebManager
