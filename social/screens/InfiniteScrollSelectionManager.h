#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "social/screens/EntryUIToggler.h"

namespace engine {
class GameObject;
}

namespace Corvane::UI::Teams {

// Keeps at most one row of a recycling team list expanded. It remembers the
// expanded entry (not the row object), so the expansion follows the entry
// when rows are recycled: a list binds each row with isToggled = whether the
// row's entry is SelectedEntry. The selection outlives refills of the list.
// Main thread only.
class InfiniteScrollSelectionManager {
 public:
  using ShownRows = std::function<std::vector<engine::Ref<engine::GameObject>>()>;

  explicit InfiniteScrollSelectionManager(engine::Ref<InfiniteScrollerWrapper> wrapper);
  // Over any source of the rows a list shows, in list order.
  explicit InfiniteScrollSelectionManager(ShownRows shownRows) : _shownRows(std::move(shownRows)) {}
  ~InfiniteScrollSelectionManager();
  InfiniteScrollSelectionManager(const InfiniteScrollSelectionManager&) = delete;
  InfiniteScrollSelectionManager& operator=(const InfiniteScrollSelectionManager&) = delete;

  EntryData SelectedEntry;

  // Subscribes to a bound row once, however often it is recycled.
  void InitEntrySelectionManagement(engine::GameObject& entryUIObject);
  void OnEntryToggledChanged(EntryUIToggler& value);
  // The shown row of that very entry, or none.
  engine::Ref<EntryUIToggler> GetUIForEntry(const EntryData& entryData) const;

 private:
  ShownRows _shownRows;
  std::vector<engine::Ref<EntryUIToggler>> _subscribed;
};

}  // namespace Corvane::UI::Teams
