/*
 * Shows one team as a row of the search list and carries out its join button. The dialog binds a
 * row through UpdateDataAndFields, which keeps the summary so that the buttons can be worked out
 * again when the roster limit changes. Both buttons lead into Join, which first asks whether the
 * player already has a team and, if so, wants a confirmation. SendJoinRequest then sends the
 * request and either reports the join through OnTeamJoined or marks the request as sent.
 */
#include "social/screens/TeamSummaryUI.h"

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamRosterPopupView.h"
#include "social/screens/TeamSearchView.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamSummaryUI, engine::Behaviour);

namespace Corvane::UI::Teams {

namespace {

using Harrowfen::Localization::LocalizationSource;

// The buttons are optional, so a row without one of them passes through here unharmed, as it does
// in Enable.
void ShowButton(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

void Enable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

// Rows are reused for other teams, so binding replaces the summary and the team id together. The
// summary must be stored before UpdateMaxRosterSize is called, because that reads it.
void TeamSummaryUI::UpdateDataAndFields(const Net::TeamSummary& teamSummary,
                                        engine::Ref<engine::Sprite> badgeSprite, int32_t maxRosterSize) {
  _currentTeamSummary = teamSummary;
  if (MinimizedBadge) MinimizedBadge->SetSprite(badgeSprite);
  if (MaximizedBadge) MaximizedBadge->SetSprite(badgeSprite);
  TeamId = teamSummary.TeamId;
  UpdateMaxRosterSize(maxRosterSize);
  TeamsWidgets::Set(TeamPrivacyField, TeamsHUDRefs::GetLocalizedTeamStatus(teamSummary.Privacy));
  TeamsWidgets::Set(TeamNameField, teamSummary.Name, true);
  TeamsWidgets::Set(TeamNumberField, teamSummary.TeamNumber());
  TeamsWidgets::Set(TeamMemberCountField, std::to_string(teamSummary.MemberCount));
  // A team without a description writes an empty text, so that the one from the row's previous
  // team does not remain.
  TeamsWidgets::Set(DescriptionField, teamSummary.Description.value_or(std::string()), true);
  TeamsWidgets::Set(AverageLevelField, std::to_string(teamSummary.AverageLevel));
  TeamsWidgets::Set(RequiredLevelField, Format(TeamsWidgets::Text(teamSummary.MinimumLeague), ""));
  if (teamSummary.JoinRequestOutstanding) DisableRequestInviteButton();
}

void TeamSummaryUI::ViewTeamRoster() {
  if (!TeamRosterPopupTemplate) {
    Tolvar::Log::Error("Teams", "No roster popup to show team " + TeamId);
    return;
  }
  TeamRosterPopupTemplate->Show(TeamId);
}

// Also called by the dialog when the configuration changes; a row not yet bound is skipped. An
// open team with 30 members shows no join button at a limit of 30 and gets it at 40.
void TeamSummaryUI::UpdateMaxRosterSize(int32_t maxRosterSize) {
  if (!_currentTeamSummary) return;
  const auto buttons = TeamSummaryButtons::For(*_currentTeamSummary, maxRosterSize);
  ShowButton(RequestInviteButton, buttons.request);
  ShowButton(JoinButton, buttons.join);
}

// Reads the answer from the button's visibility, which UpdateMaxRosterSize sets: it means open
// with room, not just open.
bool TeamSummaryUI::IsPublicTeam() const { return JoinButton && JoinButton->gameObject().activeSelf(); }

void TeamSummaryUI::JoinImmediate() { StartCoroutine(Join(JoinButton, JoinButtonText)); }
void TeamSummaryUI::RequestToJoin() { StartCoroutine(Join(RequestInviteButton, RequestButtonText)); }

void TeamSummaryUI::DisableRequestInviteButton() {
  TeamsWidgets::Set(RequestButtonText, TeamsWidgets::Text("inviteSent"));
  Enable(RequestInviteButton, false);
}

void TeamSummaryUI::SetToggledAnimationState(bool isSelected) {
  auto animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator->SetBool("Selected", isSelected);
  animator->Play(isSelected ? "Selected" : "Deselected");
}

engine::Routine TeamSummaryUI::Join(engine::Ref<engine::Button> button, engine::Ref<engine::TextGraphic>) {
  // Locked before the first wait, so a second press cannot start another join while the team query
  // runs.
  Enable(button, false);
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) co_return;
  auto team = model->GetMyTeam();
  co_await engine::EnumPtr(team);
  if (team->IsFaulted()) co_return;
  // An empty result means the player is in no team, so there is nothing to confirm.
  if (!team->Result()) {
    co_await SendJoinRequest();
    co_return;
  }
  // Without a dialog to ask with, nothing is sent and the button is given back.
  if (!_cancelConfirmDialog) {
    Enable(button, true);
    co_return;
  }
  // The answer to the dialog comes after this routine has ended, so the callbacks hold references
  // and not a bare this. Declining only unlocks the button again.
  engine::Ref<TeamSummaryUI> self(this);
  _cancelConfirmDialog->Show(
      [self] {
        if (self) self->StartCoroutine(self->SendJoinRequest());
      },
      [button] { Enable(button, true); }, TeamsWidgets::Text("teamLeaveTitle"),
      TeamsWidgets::Text("leaveTeamToJoinConfirmation"), TeamsWidgets::Text("teamLeave"), {});
}

engine::Routine TeamSummaryUI::SendJoinRequest() {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) co_return;
  engine::Ref<::WaitDialog> wait = _waitDialog ? _waitDialog->Show() : engine::Ref<::WaitDialog>();
  ::WaitDialog::SetDebugStatusInfo(wait, "Wait on RequestToJoin");
  Net::TeamsRequestToJoinRequest request;
  request.TeamId = TeamId;
  // Tells the server which outcome the player was offered: a join at once, or a request that waits
  // for an answer.
  request.ExpectImmediateJoin = IsPublicTeam();
  auto reply = model->RequestToJoin(request, [wait](const ApiError&) {
    if (wait) wait->OnCompleted();
  });
  co_await engine::EnumPtr(reply);
  // Reached on success and on failure, so the wait dialog is closed before the reply is looked at.
  if (wait) wait->OnCompleted();
  if (reply->IsFaulted() || !reply->Result()) co_return;
  auto dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (reply->Result()->Joined) {
    // The callback runs before the stack is cleared, while the dialog that set it is still in
    // place.
    OnTeamJoined();
    if (dialogs) dialogs->Clear();
    co_return;
  }
  engine::Ref<TeamSummaryUI> self(this);
  // Run when the message dialog reports back, or at once if there is none. The row may be gone by
  // then, so self is tested, while the stack is cleared either way.
  auto done = [self, dialogs] {
    if (self) self->DisableRequestInviteButton();
    if (dialogs) dialogs->Clear();
  };
  if (MessageDialogTemplate)
    MessageDialogTemplate->ShowMessageDialog("", TeamsWidgets::Text("JoinRequestResponseMessage"), done);
  else
    done();
}

}  // namespace Corvane::UI::Teams
