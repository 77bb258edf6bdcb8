#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AsyncOperation;

// Memory clean-up hooks of the engine.
class Resources {
 public:
  // Releases assets nothing refers to; completes in the platform phase of
  // the next frame (callers need not wait for it).
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

// The full garbage-collection hook: there is no collector, so it only counts calls.
class GC {
 public:
  static void Collect();
  static int64_t collectCount();
};

}  // namespace engine
