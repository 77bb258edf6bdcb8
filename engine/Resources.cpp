/*
 * Looks up built-in assets in a process-wide list of mounted bundles. Load and Unmount also clear
 * out bundles whose Ref has become empty, while an unload request is just queued on the current
 * World, which holds the operation together with the caller.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/World.h"

namespace engine {

namespace {

std::atomic<int64_t> gCollects{0};

std::vector<Ref<AssetBundle>>& Mounted() {
  static std::vector<Ref<AssetBundle>> bundles;
  return bundles;
}
}  // namespace

Ref<Object> Resources::Load(std::string_view name) {
  detail::AssertMainThread("Resources::Load");
  auto& list = Mounted();
  std::erase_if(list, [](const Ref<AssetBundle>& b) { return !b; });
  // Walks a copy, so a Mount or Unmount made while an asset loads cannot invalidate the loop. A
  // bundle that lists the name but yields no object does not end the search.
  for (const Ref<AssetBundle>& b : std::vector<Ref<AssetBundle>>(list))
    if (b && b->Contains(name))
      if (Ref<Object> o = b->LoadAsset(name)) return o;
  return {};
}

void Resources::Mount(const Ref<AssetBundle>& bundle) {
  detail::AssertMainThread("Resources::Mount");
  if (!bundle) return;
  auto& list = Mounted();
  if (std::find(list.begin(), list.end(), bundle) == list.end()) list.push_back(bundle);
}

void Resources::Unmount(const Ref<AssetBundle>& bundle) {
  std::erase_if(Mounted(), [&](const Ref<AssetBundle>& b) { return !b || b == bundle; });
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
