/*
 * Holds the sorting layers as one static list of names in which a layer's id is its index.
 * SetLayers replaces the whole list, and the lookups translate between name and position.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace engine {

namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // Starting with "Default" makes that name count as a repeat. A throw here leaves the current
  // list unchanged.
  std::set<std::string_view> seen{"Default"};
  for (const auto& n : names)
    if (n.empty() || !seen.insert(n).second) throw std::invalid_argument("bad or repeated sorting layer name");
  // Given {"Board", "Vfx"}, the list becomes "Default", "Board", "Vfx" with ids 0, 1 and 2.
  names.insert(names.begin(), "Default");
  Names() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

int32_t SortingLayer::NameToID(std::string_view name) {
  const auto& n = Names();
  const auto it = std::find(n.begin(), n.end(), name);
  return it == n.end() ? -1 : static_cast<int32_t>(it - n.begin());
}

std::string SortingLayer::IDToName(int32_t id) {
  const auto& n = Names();
  return id >= 0 && static_cast<std::size_t>(id) < n.size() ? n[static_cast<std::size_t>(id)] : std::string();
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) { return IDToName(id).empty() ? -1 : id; }

void SortingLayer::Reset() { Names() = {"Default"}; }

}  // namespace engine
