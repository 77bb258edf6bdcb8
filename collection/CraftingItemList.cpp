#include "collection/CraftingItemList.h"

#include <algorithm>

namespace Corvane {

std::vector<CraftingAmount> CraftingItemList::LayoutOrder(const std::vector<CraftingAmount>& items) {
  std::vector<CraftingAmount> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CraftingAmount& a, const CraftingAmount& b) {
    return static_cast<int32_t>(a.Currency) < static_cast<int32_t>(b.Currency);
  });
  if (sorted.size() > MovedEntry) {
    const CraftingAmount moved = sorted[MovedEntry];
    sorted.erase(sorted.begin() + MovedEntry);
    sorted.push_back(moved);
  }
  return sorted;
}

size_t CraftingItemList::RowCount(size_t items, size_t perRow) {
  if (perRow == 0) return 0;
  return (items + perRow - 1) / perRow;
}

}  // namespace Corvane
