#include "platform/promise/Promise.h"

#include <atomic>

namespace platform::promise {

Promise<void> All(const std::vector<Promise<void>>& promises) {
  Promise<void> result;
  if (promises.empty()) {
    result.Resolve();
    return result;
  }
  auto remaining = std::make_shared<std::atomic<std::size_t>>(promises.size());
  for (const auto& p : promises) {
    p.Then(
        [remaining, result] {
          if (remaining->fetch_sub(1) == 1) result.Resolve();
        },
        [result](std::exception_ptr e) { result.Reject(e); });
  }
  return result;
}

}  // namespace platform::promise
