#include "engine/Resources.h"

#include <atomic>

#include "engine/AsyncOperation.h"
#include "engine/World.h"

namespace engine {

namespace {
std::atomic<int64_t> gCollects{0};
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  detail::AssertMainThread("Resources::UnloadUnusedAssets");
  auto op = std::make_shared<AsyncOperation>();
  World::Current().otherOps.push_back(op);
  return op;
}

void GC::Collect() { gCollects.fetch_add(1); }
int64_t GC::collectCount() { return gCollects.load(); }

}  // namespace engine
