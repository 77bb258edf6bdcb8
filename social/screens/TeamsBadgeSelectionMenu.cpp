/*
 * Builds the picker's rows from the configured badge ids and keeps one chosen entry across
 * rebuilds. Entries are matched by pointer, so a rebuilt row is marked again only if the settings
 * return the same entry object.
 */
#include "social/screens/TeamsBadgeSelectionMenu.h"

#include "common/Log.h"
#include "net/FeatureConfigs.h"

namespace Corvane::UI::Teams {

void TeamsBadgeSelectionMenu::RefreshView(const TeamsConfig& config) {
  _rows.clear();
  for (const auto& id : config.AvailableTeamBadges)
    _rows.push_back({_settings.GetTeamsBadgeEntry(id), false});
  for (auto& row : _rows)
    if (_selected && row.entry.get() == _selected.get()) {
      row.selected = true;
      break;
    }
}

void TeamsBadgeSelectionMenu::SetSelectedBadgeEntry(Entry value) {
  Tolvar::Log::Assert(static_cast<bool>(value), "There should never be a null badge entry");
  if (!value || value.get() == _selected.get()) return;
  if (_selected)
    for (auto& row : _rows)
      if (row.entry.get() == _selected.get()) {
        row.selected = false;
        break;
      }
  _selected = std::move(value);
  OnSelectedBadgeChanged(_selected);
}

void TeamsBadgeSelectionMenu::OnBadgeSelected(std::size_t row) {
  if (row >= _rows.size()) return;
  SetSelectedBadgeEntry(_rows[row].entry);
  // SetSelectedBadgeEntry clears the old marker but sets none, so the pressed row is marked here.
  _rows[row].selected = true;
  Visible = false;
}

}  // namespace Corvane::UI::Teams
