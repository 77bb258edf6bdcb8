/*
 * Turns the toggle events of single rows into one shared selection. Each bound row is subscribed
 * to; when one changes state, the handler collapses the row expanded before it, if that row is
 * shown, and records the new entry. Rows are looked up by entry on demand, since recycling can
 * move an entry to another row.
 */
#include "social/screens/InfiniteScrollSelectionManager.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/ListView.h"
#include "ui/InfiniteScrollerWrapper.h"

namespace Corvane::UI::Teams {

// The wrapper's items are read anew on each call, so a lookup sees the rows as they are at that
// moment; empty items are skipped.
InfiniteScrollSelectionManager::InfiniteScrollSelectionManager(engine::Ref<InfiniteScrollerWrapper> wrapper)
    : _shownRows([wrapper] {
        std::vector<engine::Ref<engine::GameObject>> rows;
        if (!wrapper) return rows;
        for (const auto& item : wrapper->ItemList())
          if (item) rows.push_back(engine::Ref<engine::GameObject>(&item->gameObject()));
        return rows;
      }) {}

// The events hold this manager's address, so it has to leave them before it goes.
InfiniteScrollSelectionManager::~InfiniteScrollSelectionManager() {
  for (auto& toggler : _subscribed)
    if (toggler) toggler->OnEntryToggledChanged.RemoveAll(this);
}

void InfiniteScrollSelectionManager::InitEntrySelectionManagement(engine::GameObject& entryUIObject) {
  auto toggler = entryUIObject.GetComponent<EntryUIToggler>();
  if (!toggler) return;
  toggler->OnEntryToggledChanged.Remove(this, &InfiniteScrollSelectionManager::OnEntryToggledChanged);
  toggler->OnEntryToggledChanged.Add(this, &InfiniteScrollSelectionManager::OnEntryToggledChanged);
  std::erase_if(_subscribed, [](const auto& t) { return !t; });
  if (std::find(_subscribed.begin(), _subscribed.end(), toggler) == _subscribed.end())
    _subscribed.push_back(toggler);
}

void InfiniteScrollSelectionManager::OnEntryToggledChanged(EntryUIToggler& value) {
  engine::Ref<EntryUIToggler> shown =
      SelectedEntry ? GetUIForEntry(SelectedEntry) : engine::Ref<EntryUIToggler>();
  if (shown && shown.get() == &value) {
    SelectedEntry.reset();
    return;
  }
  // ToggleOff raises the event again, which re-enters this method for the old row and clears
  // SelectedEntry in the branch above. The new entry must therefore be stored afterwards: with A
  // expanded and B pressed, SelectedEntry goes from A to none to B.
  if (shown) shown->ToggleOff();
  SelectedEntry = value.CurrentEntry;
}

engine::Ref<EntryUIToggler> InfiniteScrollSelectionManager::GetUIForEntry(const EntryData& entryData) const {
  Tolvar::Log::Assert(static_cast<bool>(entryData), "Null entry passed into GetUserEntryUIForRosterEntry");
  if (!entryData || !_shownRows) return {};
  for (const auto& row : _shownRows()) {
    if (!row) continue;
    auto toggler = row->GetComponent<EntryUIToggler>();
    if (toggler && toggler->CurrentEntry.get() == entryData.get()) return toggler;
  }
  return {};
}

}  // namespace Corvane::UI::Teams
