#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/AssetBundle.h"

namespace engine {

class AsyncOperation;

// The application's built-in resources and the engine's memory clean-up hooks.
// Built-in resources are the assets of the bundles mounted here (the app
// mounts the bundle it ships with at start-up), searched in mount order.
class Resources {
 public:
  // The named built-in resource; absent when no mounted bundle has it (or
  // not as a T).
  static Ref<Object> Load(std::string_view name);
  template <class T>
  static Ref<T> Load(std::string_view name) {
    return detail::AssetAs<T>(Load(name));
  }
  // Adds a bundle to the built-in resources (once); bundles that have been
  // unloaded drop out by themselves.
  static void Mount(const Ref<AssetBundle>& bundle);
  static void Unmount(const Ref<AssetBundle>& bundle);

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
