/*
 * Shows another team's roster in a popup that loads itself. Show copies the template onto the
 * dialog stack and sets the team id; Start hides the content, connects the list to the roster and
 * starts Load, which awaits the team and the configuration, fills the roster and header, and only
 * then lifts the blocker. The list calls back into InitEntry for each row. The two requests are
 * kept in members, so a load restarted by OnEnable picks up the same ones.
 */
#include "social/screens/TeamRosterPopupView.h"

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/screens/EntryUIToggler.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsUserEntryUI.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsUserCategory, engine::Behaviour);
ENGINE_TYPE(Corvane::UI::Teams::TeamRosterPopupView, CanvasDialog);

namespace Corvane::UI::Teams {

void TeamsUserCategory::Set(const TeamsRoster::Row& heading) {
  const auto [category, status] = TeamsRoster::CategoryTexts(heading.category, heading.onlineCount,
                                                             heading.totalCount, heading.pendingInvites);
  TeamsWidgets::Set(_category, category);
  TeamsWidgets::Set(_statusText, status);
}

// Defined here, where the types that the header only declares are complete.
TeamRosterPopupView::TeamRosterPopupView() = default;
TeamRosterPopupView::~TeamRosterPopupView() = default;

engine::Ref<TeamRosterPopupView> TeamRosterPopupView::Show(const std::string& teamId) const {
  engine::Ref<TeamRosterPopupView> shown = ShowOnAppStack(*this, true);
  if (!shown) return shown;
  // The stack's copy of the template does not carry the shared badge asset.
  shown->_teamsBadgeSettings = _teamsBadgeSettings;
  // Set on the copy before its load runs, since Load builds the request from this id. The roster
  // is put into its other-team mode before any team is applied.
  shown->_teamId = teamId;
  shown->_roster.InitializeOtherTeam();
  return shown;
}

void TeamRosterPopupView::Start() {
  CanvasDialog::Start();
  TeamsWidgets::Show(_blocker, true);
  TeamsWidgets::Show(_headerView, false);
  if (_dialogRootCanvas) _dialogRootCanvas->SetEnabled(false);
  if (_listView) {
    _selectionManager = std::make_unique<InfiniteScrollSelectionManager>(_listView);
    // The list keeps these callbacks and may call them after the popup is gone, so they hold a
    // checked reference and not a bare this.
    engine::Ref<TeamRosterPopupView> self(this);
    _listView->Init(
        [self](int32_t i) { return self ? self->_roster.GetElementTemplateName(i) : std::string(); },
        [self](int32_t i, engine::GameObject& row) {
          if (self) self->InitEntry(i, row);
        },
        nullptr, nullptr);
  }
  // The flags are set before the routine starts, so an enable from here on can tell a load that
  // was cut short from one that never began.
  _started = true;
  _loadStarted = true;
  _loadRoutine = StartCoroutine(Load());
}

// An enable before Start finds _started false and leaves the first load to Start. Later ones
// restart the load only if it is neither finished nor still running.
void TeamRosterPopupView::OnEnable() {
  CanvasDialog::OnEnable();
  // A load cut short by hiding the popup goes on where it waited.
  if (_started && _loadStarted && !_loaded && !_loadRoutine.running()) _loadRoutine = StartCoroutine(Load());
}

// Can be run again from the top: a request already stored is not sent twice, and awaiting one that
// has finished simply goes on.
engine::Routine TeamRosterPopupView::Load() {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  while (!model) {
    co_await engine::NextFrame{};
    model = DynamicRef<>::FindByType<TeamsViewModel>();
  }
  if (!_teamRequest) {
    Net::TeamsGetRequest request;
    request.TeamId = _teamId;
    _teamRequest = model->GetOtherTeam(request);
  }
  // Both requests are sent before the first wait, so neither has to wait for the other.
  if (!_configRequest) _configRequest = model->GetTeamsConfig();
  co_await engine::EnumPtr(_teamRequest);
  co_await engine::EnumPtr(_configRequest);
  if (_teamRequest->IsFaulted() || !_teamRequest->Result() || _configRequest->IsFaulted() ||
      !_configRequest->Result()) {
    Tolvar::Log::Warn("Teams", "The roster of team " + _teamId + " could not be loaded; the popup closes");
    // Set on failure as well, so that OnEnable does not start another load for a popup that is
    // closing. Loaded therefore means finished, not successful.
    _loaded = true;
    Dismiss();
    co_return;
  }
  const Net::TeamInfo team = *_teamRequest->Result();
  // The size limit goes in before the team is applied, and the item count is read only afterwards,
  // when the rows exist.
  _roster.TeamRosterSizeMax = _configRequest->Result()->TeamRosterSizeMax;
  _roster.ApplyTeam(team);
  FillHeader(team);
  if (_listView) _listView->SetListItemCount(_roster.ItemCount(), false);
  _loaded = true;
  TeamsWidgets::Show(_blocker, false);
  if (_dialogRootCanvas) _dialogRootCanvas->SetEnabled(true);
  TeamsWidgets::Show(_headerView, true);
}

// A missing name gives an empty label. Without badge settings, or with a badge id they do not
// know, the badge images stay as the template has them.
void TeamRosterPopupView::FillHeader(const Net::TeamInfo& team) {
  const Net::TeamHeaderInfo& header = team.HeaderInfo;
  TeamsWidgets::Set(_teamName, header.DisplayName.value_or(std::string()), true);
  TeamsWidgets::Set(_teamNumber, TeamsHUDRefs::GetUniqueTeamId(&team));
  TeamsWidgets::Set(_teamStatus, TeamsHUDRefs::GetLocalizedTeamStatus(header.Privacy));
  if (!_teamsBadgeSettings) return;
  const auto badge = _teamsBadgeSettings->GetTeamsBadgeEntry(header.BadgeId);
  if (!badge) return;
  if (_badgeImage) _badgeImage->SetSprite(badge->Sprite);
  if (_tintedBackground) _tintedBackground->SetColor(badge->Color);
}

// The index counts headings and players together, so it is the row's kind that decides which
// component is filled. Rows of any other kind are left untouched.
void TeamRosterPopupView::InitEntry(int32_t index, engine::GameObject& row) {
  const TeamsRoster::Row item = _roster.RowAt(index);
  if (item.kind == TeamsRoster::Row::Kind::Heading) {
    if (auto heading = row.GetComponent<TeamsUserCategory>()) heading->Set(item);
    return;
  }
  if (item.kind != TeamsRoster::Row::Kind::Player) return;
  // Selection is matched by entry and not by index, as an index only names a place in the list.
  const bool selected = _selectionManager && _selectionManager->SelectedEntry == item.entry;
  if (auto ui = row.GetComponent<TeamsUserEntryUI>()) {
    // Points into this popup, so the row may use it only while the popup lives.
    ui->RosterMenu = &_roster;
    ui->SetRosterEntry(item.position, *item.entry, false, selected);
    ui->SetPresence(std::nullopt, std::nullopt);
    ui->BadgeRank(item.rankBadge);
  }
  if (auto toggler = row.GetComponent<EntryUIToggler>())
    toggler->Init(index, item.entry, selected, _listView);
  if (_selectionManager) _selectionManager->InitEntrySelectionManagement(row);
  // Comes last, after the toggler and the selection have been set up for this row.
  EntryUIToggler::CommitChanges(row);
}

}  // namespace Corvane::UI::Teams
