#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, drawn in list order; "Default" (id 0) is
// always there. Ids are stable for a name while the list stays. Main thread only.
class SortingLayer {
 public:
  // Names after "Default", in draw order; replaces the list. Duplicates and
  // empty names are refused (std::invalid_argument).
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& layers();  // "Default" first
  // -1 for an unknown name.
  static int32_t NameToID(std::string_view name);
  // "" for an unknown id.
  static std::string IDToName(int32_t id);
  // Position in draw order, -1 for an unknown id.
  static int32_t GetLayerValueFromID(int32_t id);
  // Tests: only "Default".
  static void Reset();
};

}  // namespace engine
