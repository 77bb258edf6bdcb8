/*
 * Looks texts up under keys built from an id, such as "7_Name" or "WRID7" for the id 7, and
 * answers the bare id when that finds nothing.
 */
#include "common/LocHelper.h"

namespace Corvane::Scripts::Util {

std::string LocHelper::GetOrDefault(const Map* locs, const std::string& key, const std::string& defaultValue) {
  if (!locs) return defaultValue;
  auto it = locs->find(key);
  return it != locs->end() ? it->second : defaultValue;
}

std::string LocHelper::GetCardName(const Map* locs, const std::string& tolvarId) {
  return GetOrDefault(locs, tolvarId + "_Name", tolvarId);
}

std::string LocHelper::GetWayriderName(const Map* locs, const std::string& wayriderId) {
  return GetOrDefault(locs, "WRID" + wayriderId, wayriderId);
}

}  // namespace Corvane::Scripts::Util
