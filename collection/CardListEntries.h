#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "collection/CardCollectionInfo.h"

namespace Corvane {

// A group's title (a localisation key) in a card list.
struct CardListHeader {
  std::string HeaderTitle;
};
// Up to one row's worth of cards of one group.
struct CardListCardRow {
  std::vector<std::shared_ptr<CardCollectionInfo>> Cards;
};
// An entry of the flat card list: empty, a header or a card row.
using CardListData = std::variant<std::monostate, CardListHeader, CardListCardRow>;

// What a rebuild hands the scrolling list.
struct CardListUpdate {
  bool Rebuild = false;  // false: refill the items on screen in place
  size_t Count = 0;
  bool ResetScrollPos = false;
  bool FilterHasChanged = false;
};

// Turns the grouped card list into the flat list of a virtualised scroller
// (a header per non-empty group, then rows of a fixed number of cards) and
// decides whether the scroller is rebuilt and its position reset: on a
// changed sort, ownership or finish choice, or always while
// AlwaysRebuildCardList is set. Main thread only.
//
// A list is immutable once made, so the same list again (the view model's
// cached answer, asked for every frame while the list scrolls), cut into the
// same rows at the same quality level, is known to give the entries shown:
// nothing is built or compared then.
class CardListEntries {
 public:
  using Groups = std::shared_ptr<const std::vector<CardCollectionGroup>>;

  bool AlwaysRebuildCardList = true;

  // perRow below 1 (no row template) leaves the entries as they were and
  // reports no update; no list counts as an empty one.
  // filterIdentity identifies the view model's query object: a new query is
  // a new object.
  std::optional<CardListUpdate> SetCards(const Groups& groups, int32_t perRow, const void* filterIdentity,
                                         const std::string& filterButtonState, int32_t qualityLevel);

  static std::vector<CardListData> BuildEntries(const std::vector<CardCollectionGroup>& groups,
                                                int32_t perRow);
  bool NewListIsDifferent(const std::vector<CardListData>& list, int32_t qualityLevel) const;

  const std::vector<CardListData>& Entries() const { return _scrollerList; }
  // Empty text for an empty or unknown entry, nothing for an index outside.
  std::optional<std::string> GetTemplateNameForElement(int64_t index, const std::string& rowTemplateName,
                                                       const std::string& headerTemplateName) const;

 private:
  std::vector<CardListData> _scrollerList;
  // The list and the cut the entries were last built from.
  Groups _groups;
  int32_t _perRow = 0;
  const void* _oldFilter = nullptr;
  bool _hasOldFilter = false;
  std::string _oldFilterButtonState;
  std::optional<int32_t> _qualityLevel;
};

}  // namespace Corvane
