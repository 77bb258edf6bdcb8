#pragma once

#include <vector>

#include "collection/CraftingInfo.h"

namespace Corvane {

// The crafting tab's materials, laid out in rows of slots.
class CraftingItemList {
 public:
  static constexpr size_t MovedEntry = 6;

  // Sorted by material number (stable); the seventh entry moves to the end
  // when there are at least seven.
  static std::vector<CraftingAmount> LayoutOrder(const std::vector<CraftingAmount>& items);
  // The number of rows of perRow slots the items fill (0 for perRow below 1).
  static size_t RowCount(size_t items, size_t perRow);
};

}  // namespace Corvane
