#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvane::Scripts::Util {

// Lookups in a given key-to-text map (a server map, for example), with a
// default when the map or the key is absent. Keys compare exactly.
class LocHelper {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  static std::string GetOrDefault(const Map* locs, const std::string& key) { return GetOrDefault(locs, key, key); }
  static std::string GetOrDefault(const Map* locs, const std::string& key, const std::string& defaultValue);
  // The text of tolvarId + "_Name", else tolvarId.
  static std::string GetCardName(const Map* locs, const std::string& tolvarId);
  // The text of "WRID" + wayriderId, else wayriderId.
  static std::string GetWayriderName(const Map* locs, const std::string& wayriderId);
};

}  // namespace Corvane::Scripts::Util
