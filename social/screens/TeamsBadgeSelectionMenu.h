#pragma once

#include <functional>
#include <string>
#include <vector>

#include "social/TeamsBadgeSettings.h"

namespace Corvane {
struct TeamsConfig;
}

namespace Corvane::UI::Teams {

// The badge picker of the create and edit dialog: one row per badge id the
// teams configuration offers, in its order; an id the badge asset does not
// know gives a row with the image-not-found picture. Selecting the badge
// already selected changes nothing; otherwise the old row's marker goes and
// OnSelectedBadgeChanged is raised. A row shows its marker when pressed or
// when the picker is built with its entry selected. Main thread only.
class TeamsBadgeSelectionMenu {
 public:
  using Entry = TeamsBadgeSettings::EntryPtr;
  struct RowView {
    Entry entry;
    bool selected = false;
  };

  explicit TeamsBadgeSelectionMenu(const TeamsBadgeSettings& settings) : _settings(settings) {}

  std::function<void(const Entry&)> OnSelectedBadgeChanged = [](const Entry&) {};
  // Set false when a row is pressed (the picker closes).
  bool Visible = true;

  void RefreshView(const TeamsConfig& config);
  const Entry& SelectedBadgeEntry() const { return _selected; }
  void SetSelectedBadgeEntry(Entry value);
  // A row's press.
  void OnBadgeSelected(std::size_t row);
  const std::vector<RowView>& Rows() const { return _rows; }

 private:
  const TeamsBadgeSettings& _settings;
  std::vector<RowView> _rows;
  Entry _selected;
};

}  // namespace Corvane::UI::Teams
