/*
 * Cuts the grouped cards into one flat list of headers and rows and tells the scroller whether to
 * rebuild or refill in place. SetCards first records the query and choices, then returns early for
 * the very same list, or else builds the entries, compares them with the stored ones and replaces
 * those. GetTemplateNameForElement reads what SetCards last stored.
 */
#include "collection/CardListEntries.h"

#include <algorithm>

namespace Corvane {

std::vector<CardListData> CardListEntries::BuildEntries(const std::vector<CardCollectionGroup>& groups,
                                                        int32_t perRow) {
  std::vector<CardListData> entries;
  // A step of 0 would never end the loop below.
  if (perRow < 1) return entries;
  const auto n = static_cast<size_t>(perRow);
  for (const auto& group : groups) {
    if (group.Cards.empty()) continue;
    entries.emplace_back(CardListHeader{group.Name});
    for (size_t i = 0; i < group.Cards.size(); i += n) {
      CardListCardRow row;
      // Nine cards at four per row give the ranges 0-4, 4-8 and 8-9, so the last row is short.
      const size_t end = std::min(group.Cards.size(), i + n);
      row.Cards.assign(group.Cards.begin() + static_cast<std::ptrdiff_t>(i),
                       group.Cards.begin() + static_cast<std::ptrdiff_t>(end));
      entries.emplace_back(std::move(row));
    }
  }
  return entries;
}

// Compares titles, ids and variants only; other changes, such as an owned count, need just a
// refill.
bool CardListEntries::NewListIsDifferent(const std::vector<CardListData>& list, int32_t qualityLevel) const {
  // Equal sizes also keep list[i] in range below; the unset quality level differs from any number,
  // so the first list always rebuilds.
  if (list.size() != _scrollerList.size() || _qualityLevel != qualityLevel) return true;
  for (size_t i = 0; i < _scrollerList.size(); ++i) {
    const CardListData& old = _scrollerList[i];
    const CardListData& now = list[i];
    if (std::holds_alternative<std::monostate>(old)) continue;
    if (const auto* oldRow = std::get_if<CardListCardRow>(&old)) {
      const auto* newRow = std::get_if<CardListCardRow>(&now);
      if (!newRow || newRow->Cards.size() != oldRow->Cards.size()) return true;
      for (size_t k = 0; k < oldRow->Cards.size(); ++k) {
        const auto& a = oldRow->Cards[k];
        const auto& b = newRow->Cards[k];
        if (!a || !b || a->Id() != b->Id() || a->Variant() != b->Variant()) return true;
      }
    } else if (const auto* oldHeader = std::get_if<CardListHeader>(&old)) {
      const auto* newHeader = std::get_if<CardListHeader>(&now);
      if (!newHeader || newHeader->HeaderTitle != oldHeader->HeaderTitle) return true;
    }
  }
  return false;
}

std::optional<CardListUpdate> CardListEntries::SetCards(const Groups& groups, int32_t perRow,
                                                        const void* filterIdentity,
                                                        const std::string& filterButtonState,
                                                        int32_t qualityLevel) {
  if (perRow < 1) return std::nullopt;
  CardListUpdate update;
  update.FilterHasChanged = !_hasOldFilter || filterIdentity != _oldFilter;
  const bool stateChanged = filterButtonState != _oldFilterButtonState;
  _oldFilter = filterIdentity;
  _hasOldFilter = true;
  _oldFilterButtonState = filterButtonState;
  // Comparing addresses is enough because _groups keeps the old list alive, so no other list can
  // take its address.
  if (!AlwaysRebuildCardList && groups && groups == _groups && perRow == _perRow &&
      _qualityLevel == qualityLevel) {
    // The entries shown are the ones this list gives: the items are refilled in place.
    update.Count = _scrollerList.size();
    return update;
  }
  static const std::vector<CardCollectionGroup> kNoGroups;
  std::vector<CardListData> entries = BuildEntries(groups ? *groups : kNoGroups, perRow);
  // Compared before the stored entries are replaced; they are replaced even without a rebuild, so
  // that a refill reads the new counts.
  update.Rebuild = AlwaysRebuildCardList || NewListIsDifferent(entries, qualityLevel);
  _scrollerList = std::move(entries);
  _groups = groups;
  _perRow = perRow;
  update.Count = _scrollerList.size();
  if (update.Rebuild) {
    _qualityLevel = qualityLevel;
    // A changed choice that yields equal entries causes no rebuild and so keeps the position.
    update.ResetScrollPos = stateChanged || AlwaysRebuildCardList;
  }
  return update;
}

std::optional<std::string> CardListEntries::GetTemplateNameForElement(
    int64_t index, const std::string& rowTemplateName, const std::string& headerTemplateName) const {
  if (index < 0 || static_cast<uint64_t>(index) >= _scrollerList.size()) return std::nullopt;
  const CardListData& entry = _scrollerList[static_cast<size_t>(index)];
  if (std::holds_alternative<CardListCardRow>(entry)) return rowTemplateName;
  if (std::holds_alternative<CardListHeader>(entry)) return headerTemplateName;
  return std::string();
}

}  // namespace Corvane
