#include "net/webmanager/WebCallRegistry.h"

#include <mutex>

#include "net/webmanager/WebCache.h"

namespace Tolvar::WebManager {

namespace {
std::mutex& TransportMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const IWebTransport> DefaultTransport() {
  return std::make_shared<const HttpTransport>(std::make_shared<const platform::net::HttpClient>());
}
std::shared_ptr<const IWebTransport>& TransportSlot() {
  static std::shared_ptr<const IWebTransport> transport = DefaultTransport();
  return transport;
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

std::shared_ptr<const IWebTransport> WebCall<void>::Transport() {
  std::lock_guard lock(TransportMutex());
  return TransportSlot();
}

void WebCall<void>::SetTransport(std::shared_ptr<const IWebTransport> transport) {
  std::lock_guard lock(TransportMutex());
  TransportSlot() = transport ? std::move(transport) : DefaultTransport();
}

void WebCall<void>::SetTransport(std::shared_ptr<const platform::net::HttpClient> client) {
  SetTransport(client ? std::make_shared<const HttpTransport>(std::move(client)) : DefaultTransport());
}

void WebCall<void>::SetTransport(std::nullptr_t) { SetTransport(DefaultTransport()); }

void WebCall<void>::ResetForTesting() {
  RunningThrottledCalls = 0;
  ShouldLogCallResponse = nullptr;
  GetDefaultContext = nullptr;
  PersistentCallerBehaviour = nullptr;
  _runningBackgroundCalls.store(0);
}

}  // namespace Tolvar::WebManager
