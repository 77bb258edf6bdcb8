/*
 * Shows the player's own team in a popup and carries out its controls. Show is called on a
 * template: it puts a copy on the app's dialog stack, and Fill writes the team into that copy
 * once. Leaving goes from the press to a question, from its yes through the _leaving gate, and
 * into a coroutine that waits for the reply under a wait dialog. Search and edit only open other
 * dialogs from their templates.
 */
#include "social/screens/TeamInfoPopupView.h"

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModel.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/TeamSearchView.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamInfoPopupView, CanvasDialog);

namespace Corvane::UI::Teams {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

void TeamInfoPopupView::Awake() {
  CanvasDialog::Awake();
  if (_leaveButton) _leaveButton->onClick.AddListener(this, &TeamInfoPopupView::LeaveTeam);
  if (_searchButton) _searchButton->onClick.AddListener(this, &TeamInfoPopupView::SearchTeams);
  // The edit control is held as an object so that Fill can hide it whole; its button has to be
  // looked up here.
  if (_editTeamButton)
    if (auto edit = _editTeamButton->GetComponent<engine::Button>())
      edit->onClick.AddListener(this, &TeamInfoPopupView::OpenEditTeamDialog);
}

engine::Ref<TeamInfoPopupView> TeamInfoPopupView::Show(const Net::TeamInfo& info, bool isLeader) const {
  engine::Ref<TeamInfoPopupView> shown = ShowOnAppStack(*this, true);
  if (!shown) return shown;
  // The stack's copy of the template does not carry the shared badge asset.
  shown->_teamsBadgeSettings = _teamsBadgeSettings;
  // Comes after the badge asset is set, because Fill leaves the picture alone without one.
  shown->Fill(info, isLeader);
  return shown;
}

void TeamInfoPopupView::Fill(const Net::TeamInfo& info, bool isLeader) {
  const TeamInfoFigures figures = TeamInfoFigures::For(info);
  const Net::TeamHeaderInfo& header = info.HeaderInfo;
  TeamsWidgets::Set(_teamName, header.DisplayName.value_or(std::string()), true);
  TeamsWidgets::Set(_teamNumber, TeamsHUDRefs::GetUniqueTeamId(&info));
  TeamsWidgets::Set(_teamDescription, header.Description.value_or(std::string()), true);
  // An id the asset does not know still yields an entry, so the result can be read without a null
  // test.
  if (_badgeImage && _teamsBadgeSettings)
    _badgeImage->SetSprite(_teamsBadgeSettings->GetTeamsBadgeEntry(header.BadgeId)->Sprite);
  TeamsWidgets::Set(_region, RegionText);
  TeamsWidgets::Set(_reqLevel, Format(LocalizationSource::GetText(header.MinimumLeague), ""));
  TeamsWidgets::Set(_totalMembers, std::to_string(figures.totalMembers));
  TeamsWidgets::Set(_averageLevel, std::to_string(figures.averageLevel));
  const std::string status = TeamsHUDRefs::GetLocalizedTeamStatus(header.Privacy);
  TeamsWidgets::Set(_teamStatus, status);
  TeamsWidgets::Set(_status, status);
  if (_editTeamButton) _editTeamButton->SetActive(isLeader);
}

void TeamInfoPopupView::LeaveTeam() {
  if (!_cancelConfirmDialog) {
    Tolvar::Log::Error("Teams", "No question dialog to confirm leaving the team; nothing is sent");
    return;
  }
  // The question covers the time before a yes and the gate the time after it, so both are tested.
  if ((_leaveQuestion && _leaveQuestion->IsOpen()) || _leaving.Busy()) return;
  engine::Ref<TeamInfoPopupView> self(this);
  _leaveQuestion = _cancelConfirmDialog->Show(
      [self] {
        // The gate is entered on the yes, not on the press: declining leaves nothing to release,
        // and a second yes gets no pass and starts no routine.
        if (!self) return;
        if (RequestGate::Pass pass = self->_leaving.TryEnter())
          self->StartCoroutine(self->LeaveRoutine(std::move(pass)));
      },
      [] {}, LocalizationSource::GetText("teamLeaveTitle"),
      LocalizationSource::GetText("teamLeaveConfirmation"), LocalizationSource::GetText("teamLeave"), {});
}

// The pass is unnamed but lives in the coroutine's frame, so the gate stays busy until the routine
// ends, by the early return as well.
engine::Routine TeamInfoPopupView::LeaveRoutine(RequestGate::Pass) {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) co_return;
  _waitDialogInstance = _waitDialog ? _waitDialog->Show() : engine::Ref<::WaitDialog>();
  ::WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on LeaveTeam");
  // The reply can outlast the popup, so the error callback checks this reference first.
  engine::Ref<TeamInfoPopupView> self(this);
  auto reply = model->LeaveTeam([self](const ApiError& error) {
    if (self) self->OnErrorResponse(error);
  });
  co_await engine::EnumPtr(reply);
  // OnErrorResponse may have completed the wait dialog already; whichever comes first clears the
  // reference, so the other does not complete it again.
  if (_waitDialogInstance) _waitDialogInstance->OnCompleted();
  _waitDialogInstance = {};
  Dismiss();
}

void TeamInfoPopupView::SearchTeams() {
  if (_teamSearchTemplate) _teamSearchTemplate->Show();
}

// Closes the popup, unlike the search: its texts were filled once and would not follow an edit.
void TeamInfoPopupView::OpenEditTeamDialog() {
  if (_editTeamTemplate) _editTeamTemplate->Show();
  Dismiss();
}

// Only ends the wait; the gate is released by LeaveRoutine, which goes on to close the popup.
void TeamInfoPopupView::OnErrorResponse(const ApiError&) {
  if (_waitDialogInstance) _waitDialogInstance->OnCompleted();
  _waitDialogInstance = {};
}

}  // namespace Corvane::UI::Teams
