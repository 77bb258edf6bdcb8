#include "net/webmanager/WebCallRegistry.h"

#include <mutex>

namespace Tolvar::WebManager {

namespace {
std::mutex& TransportMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const platform::net::HttpClient>& TransportSlot() {
  static std::shared_ptr<const platform::net::HttpClient> client =
      std::make_shared<const platform::net::HttpClient>();
  return client;
}
}  // namespace

WebCache& WebCall<void>::DefaultCache() {
  static WebCache cache;
  return cache;
}

std::binary_semaphore& WebCall<void>::RunningCallSemaphore() {
  static std::binary_semaphore semaphore{1};
  return semaphore;
}

std::shared_ptr<const platform::net::HttpClient> WebCall<void>::Transport() {
  std::lock_guard lock(TransportMutex());
  return TransportSlot();
}

void WebCall<void>::SetTransport(std::shared_ptr<const platform::net::HttpClient> client) {
  std::lock_guard lock(TransportMutex());
  TransportSlot() = client ? std::move(client) : std::make_shared<const platform::net::HttpClient>();
}

void WebCall<void>::ResetForTesting() {
  RunningThrottledCalls = 0;
  ShouldLogCallResponse = nullptr;
  GetDefaultContext = nullptr;
  PersistentCallerBehaviour = nullptr;
  _runningBackgroundCalls.store(0);
}

}  // namespace Tolvar::WebManager
