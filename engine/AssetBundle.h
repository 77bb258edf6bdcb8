#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AssetBundleFile.h"
#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"

namespace engine {

class AssetBundle;

// An asynchronous bundle open (LoadFromFileAsync, LoadFromMemoryAsync). It
// completes in the platform phase of a later frame, never inside the call.
class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  // The opened bundle once done; absent before that and when opening failed.
  Ref<AssetBundle> assetBundle() const { return isDone() ? bundle_ : Ref<AssetBundle>(); }
  // Why opening failed ("" when it did not).
  const std::string& error() const { return error_; }

 private:
  friend class AssetBundle;
  Ref<AssetBundle> bundle_;
  std::string error_;
};

// An asynchronous asset load (LoadAssetAsync). It completes in the platform
// phase of a later frame, never inside the call.
class AssetBundleRequest final : public AsyncOperation {
 public:
  // The asset once done; absent before that, when the bundle has no asset of
  // that name or of the requested type, and once the asset is unloaded.
  Ref<Object> asset() const { return isDone() ? asset_ : Ref<Object>(); }

 private:
  friend class AssetBundle;
  Ref<Object> asset_;
};

namespace detail {
// The asset as a T: a template (game object) also answers for the components
// on its root, by class or interface.
template <class T>
Ref<T> AssetAs(const Ref<Object>& obj) {
  if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>) {
    if (auto g = obj.as<GameObject>()) return g->GetComponent<T>();
  }
  return obj.as<T>();
}
}  // namespace detail

// One opened asset bundle: named assets read from a bundle file (see
// AssetBundleFile for the format), built the first time they are asked for
// and the same object on every later load.
//
// Entry kinds: "template" (a JSON template document, built as an inert
// object tree: see Template), "asset" (a data asset as JSON
// {"type": "<registered class>", "fields": {...}}, awake and enabled once
// loaded; a handle field given as {"$asset": "<name>"}, or a list of such,
// points at that asset of the same bundle, built first), "manifest" (an
// AssetBundleManifest); kinds with a registered loader (RegisterKind) are
// built by it; any other kind loads as a RawAsset with that kind tag.
//
// Names from outside are only looked up in the bundle's index; a name that is
// not there gives absent.
class AssetBundle final : public DataAsset {
 public:
  // Opens a bundle; absent (an error line and the reason in `error`) when the
  // data is not a well-formed bundle. The bundle's name is the file name
  // ("" from memory).
  static Ref<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);
  static Ref<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string* error = nullptr);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);

  // The named asset as a T; absent when missing, of another type or not
  // buildable (an error line says why).
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return detail::AssetAs<T>(LoadAsset(name));
  }
  Ref<Object> LoadAsset(std::string_view name);
  // Every asset that is a T, in index order.
  template <class T>
  std::vector<Ref<T>> LoadAllAssets() {
    std::vector<Ref<T>> out;
    for (const Ref<Object>& o : LoadAllAssets())
      if (auto t = detail::AssetAs<T>(o)) out.push_back(std::move(t));
    return out;
  }
  std::vector<Ref<Object>> LoadAllAssets();
  // The named asset as a T, handed over when the request completes.
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
    Ref<T> asset = LoadAsset<T>(name);
    if constexpr (std::is_base_of_v<Object, T>) {
      return Request(Ref<Object>(asset));
    } else {
      return Request(asset.template as<Object>());
    }
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) { return Request(LoadAsset(name)); }

  // Closes the bundle (its handles read absent from now on). With
  // unloadAllLoadedObjects, every asset loaded from it is destroyed too and
  // its handles read absent; otherwise loaded assets stay usable.
  void Unload(bool unloadAllLoadedObjects);

  // Builds the assets of one entry kind (sprites, clips, ...) for a module
  // that models them: gets the entry's name, its bytes and, for a JSON entry,
  // its document; returns the asset, or absent with the reason in `error`.
  using KindLoader = std::function<Ref<Object>(std::string_view name, std::span<const uint8_t> bytes,
                                               const boost::json::value* doc, std::string& error)>;
  // False (nothing changes) for the engine's own kinds "template", "asset"
  // and "manifest". A kind without a loader loads as a RawAsset. An entry of
  // the kind is built once the bundle's entries of the kinds `after` are (a
  // material finds the shaders of its own bundle, whichever is asked for
  // first); false too when one of those kinds waits, itself or through
  // others, on this one.
  static bool RegisterKind(std::string kind, KindLoader loader, std::vector<std::string> after = {});

  // The names of the index, in index order.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const;

 protected:
  void OnDestroy() override;

 private:
  explicit AssetBundle(AssetBundleFile file) : file_(std::move(file)) {}
  static Ref<AssetBundle> Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name,
                               std::string& error);
  Ref<Object> Build(const AssetBundleFile::Entry& e);
  // A data asset from its document; handle fields naming other assets of the
  // bundle are pointed at them.
  Ref<Object> BuildDataAsset(const boost::json::value& doc, const std::string& name, std::string& error);
  std::shared_ptr<AssetBundleRequest> Request(Ref<Object> asset);

  std::optional<AssetBundleFile> file_;
  std::unordered_map<std::string, Ref<Object>> loaded_;
  std::unordered_set<std::string> failed_;  // reported once
  std::unordered_set<std::string> building_;  // data assets being built: a reference back is refused
};

}  // namespace engine
