#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/DataAsset.h"
#include "engine/math/Hash128.h"

namespace engine {

// The list of a build's bundles: each bundle's name, its 128-bit hash (the
// MD5 of the bundle file, as the content packer writes it) and the bundles
// it depends on. Stored in a bundle of its own as the asset
// "assetbundlemanifest" (kind "manifest"), as JSON:
//   {"bundles": [{"name": "cards", "hash": "<32 hex digits>", "dependencies": ["font"]}]}
class AssetBundleManifest final : public DataAsset {
 public:
  static constexpr const char* kAssetName = "assetbundlemanifest";
  static constexpr const char* kKind = "manifest";

  struct Bundle {
    std::string name;
    Hash128 hash;
    std::vector<std::string> dependencies;
  };

  AssetBundleManifest() = default;

  // Every bundle name, in the manifest's order.
  std::vector<std::string> GetAllAssetBundles() const;
  // The bundle's hash; no value for a name the manifest does not list.
  std::optional<Hash128> GetAssetBundleHash(std::string_view bundle) const;
  // Direct dependencies in listed order / all of them, nearest first, each once.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  const std::vector<Bundle>& bundles() const { return bundles_; }

  // Reads the JSON form; false (and the reason) when it is not a manifest:
  // bundle names must be non-empty and unique, hashes 32 hex digits, and
  // dependencies name listed bundles.
  bool Read(const boost::json::value& doc, std::string& error);
  static boost::json::value Write(const std::vector<Bundle>& bundles);

 private:
  std::vector<Bundle> bundles_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
