/*
 * Runs the header of the teams island. A refresh starts ViewSelection, which reads the player's
 * team and hands it to SelectView; that fills the header and moves to a view through
 * SetCurrentView, where tab changes end up too. SelectView touches no view model: it returns an
 * Outcome, and ViewSelection then stores the name or shows the notice. _currentView decides
 * whether a switch does anything, and _cachedTeamInfo keeps the last team read for the info popup.
 */
#include "social/screens/TeamsHeaderMenu.h"

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "net/MirelleWebManager.h"
#include "social/IChatServiceProvider.h"
#include "social/TeamRecords.h"
#include "social/TeamsBadgeSettings.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamInfoPopupView.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsRosterMenu.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsHeaderMenu, engine::Behaviour);

namespace Corvane::UI::Teams {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

void TeamsHeaderMenu::Start() {
  // The header stays hidden until SetCurrentView is given the roster or the chat; the no-team view
  // keeps it off.
  if (_headerCanvas) _headerCanvas->SetEnabled(false);
  if (_rosterToggle) _rosterToggle->onValueChanged.AddListener(this, &TeamsHeaderMenu::OnRosterToggled);
  if (_chatToggle) _chatToggle->onValueChanged.AddListener(this, &TeamsHeaderMenu::OnChatToggled);
  if (_teamInfoButton) _teamInfoButton->onClick.AddListener(this, &TeamsHeaderMenu::OpenTeamInfo);
  if (_refreshChatButton) _refreshChatButton->onClick.AddListener(this, &TeamsHeaderMenu::RefreshChat);
  // The view model may not exist yet, so the subscription waits for it in a coroutine instead of
  // holding up Start.
  StartCoroutine(Subscribe());
}

engine::Routine TeamsHeaderMenu::Subscribe() {
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  // Kept as a member so that OnDestroy unsubscribes from the very model subscribed to here. It
  // stays empty if the wait ends without a model, and OnDestroy then skips it.
  _subscribedTeams = teams->Value();
  if (!_subscribedTeams) co_return;
  _subscribedTeams->OnMyTeamMembershipChanged.Add(this, &TeamsHeaderMenu::HandleMyTeamMembershipChanged);
  _subscribedTeams->OnMyTeamInfoChanged.Add(this, &TeamsHeaderMenu::HandleMyTeamInfoChanged);
}

// Takes back the listeners of Start and Subscribe, which were registered with this object as
// receiver and must not be called once it is gone.
void TeamsHeaderMenu::OnDestroy() {
  if (_rosterToggle) _rosterToggle->onValueChanged.RemoveAll(this);
  if (_chatToggle) _chatToggle->onValueChanged.RemoveAll(this);
  if (_teamInfoButton) _teamInfoButton->onClick.RemoveAll(this);
  if (_refreshChatButton) _refreshChatButton->onClick.RemoveAll(this);
  if (_subscribedTeams) {
    _subscribedTeams->OnMyTeamMembershipChanged.RemoveAll(this);
    _subscribedTeams->OnMyTeamInfoChanged.RemoveAll(this);
  }
}

void TeamsHeaderMenu::OpenTeamInfo() {
  if (!_cachedTeamInfo || (_teamInfoPopup && _teamInfoPopup->IsOpen())) return;
  if (!_teamInfoPopupTemplate) {
    Tolvar::Log::Error("Teams", "No team info popup to show the team in");
    return;
  }
  // The player as the team screens know it (the player's record); until the
  // record has come, the signed-in persona.
  std::string me =
      _subscribedTeams ? _subscribedTeams->LocalPlayerId().value_or(std::string()) : std::string();
  // If there is no session either, the id stays empty and the popup opens without the leader's
  // controls.
  if (me.empty())
    if (Mirelle::Session::SessionService* session = _sessionService.Find())
      me = session->GetAuthenticator().PersonaId();
  bool isLeader = false;
  // The empty id is ruled out first, or it would match a roster entry that has no id. A player not
  // found on the roster counts as no leader.
  for (const auto& entry : _cachedTeamInfo->Roster)
    if (!me.empty() && entry.ExternalPlayerId == me) isLeader = entry.Rank == GameConstants::TeamRank::Leader;
  _teamInfoPopup = _teamInfoPopupTemplate->Show(*_cachedTeamInfo, isLeader);
}

void TeamsHeaderMenu::RefreshChat() {
  if (!_teamsChatMenu) return;
  if (auto chat = _teamsChatMenu->GetComponent<TeamsChatMenu>()) chat->RequestChatRefresh();
}

void TeamsHeaderMenu::SetCurrentView(TeamsMenu value) {
  // Repeating the current view must do nothing: ToggleRoster would otherwise put the roster back
  // to the player's own team on each refresh.
  if (value == _currentView) return;
  const bool teamView = value == TeamsMenu::Roster || value == TeamsMenu::Chat;
  if (_headerCanvas) _headerCanvas->SetEnabled(teamView);
  ToggleNoTeam(value == TeamsMenu::NoTeam);
  if (_combineRosterAndChat) {
    ToggleRoster(teamView);
    ToggleChat(teamView);
  } else {
    ToggleRoster(value == TeamsMenu::Roster);
    ToggleChat(value == TeamsMenu::Chat);
  }
  // Stored last, so code that asks for CurrentView while the menus are switching still gets the
  // previous one.
  _currentView = value;
}

void TeamsHeaderMenu::ToggleNoTeam(bool active) {
  if (_headerTabsCanvas) _headerTabsCanvas->SetEnabled(!active);
  TeamsWidgets::Show(_noTeamMenu, active);
  TeamsWidgets::Show(_tabHeaderActive, !active);
  TeamsWidgets::Show(_tabHeaderInactive, active);
}

// The reset runs when the roster is hidden as well as when it is shown.
void TeamsHeaderMenu::ToggleRoster(bool active) {
  // Back to the player's own team before the view wakes and loads.
  if (_teamsRosterMenu)
    if (auto roster = _teamsRosterMenu->GetComponent<TeamsRosterMenu>()) roster->InitializeMyTeam();
  TeamsWidgets::Show(_teamsRosterMenu, active);
}

void TeamsHeaderMenu::ToggleChat(bool active) { TeamsWidgets::Show(_teamsChatMenu, active); }

// Both tabs report a switch, but only the one turned on selects a view; the one turned off just
// changes its label.
void TeamsHeaderMenu::OnRosterToggled(bool isOn) {
  TeamsWidgets::Show(_rosterViewHighlightedText, isOn);
  TeamsWidgets::Show(_rosterViewUnHighlightedText, !isOn);
  if (isOn) SetCurrentView(TeamsMenu::Roster);
}

void TeamsHeaderMenu::OnChatToggled(bool isOn) {
  TeamsWidgets::Show(_chatViewHighlightedText, isOn);
  TeamsWidgets::Show(_chatViewUnHighlightedText, !isOn);
  if (isOn) SetCurrentView(TeamsMenu::Chat);
}

void TeamsHeaderMenu::PopulateHeader(const Net::TeamInfo& info) {
  // The team's name is player-written: shown as typed.
  if (_teamName) {
    _teamName->SetRichText(false);
    _teamName->SetText(info.HeaderInfo.DisplayName.value_or(std::string()));
  }
  if (_teamNumber) _teamNumber->SetText(TeamsHUDRefs::GetUniqueTeamId(&info));
  if (_teamStatus) _teamStatus->SetText(TeamsHUDRefs::GetLocalizedTeamStatus(info.HeaderInfo.Privacy));
  // Without badge settings the texts above are still filled in, and the badge keeps its present
  // look.
  if (!_teamsBadgeSettings) return;
  auto badge = _teamsBadgeSettings->GetTeamsBadgeEntry(info.HeaderInfo.BadgeId);
  if (_badgeImage) _badgeImage->SetSprite(badge->Sprite);
  if (_tintedBackground) _tintedBackground->SetColor(badge->Color);
}

// A refresh asked for while the component is inactive is dropped, not queued.
void TeamsHeaderMenu::RefreshView() {
  if (isActiveAndEnabled()) StartCoroutine(ViewSelection());
}

engine::Routine TeamsHeaderMenu::ViewSelection() {
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  auto model = teams->Value();
  if (!model) co_return;
  std::optional<Net::TeamInfo> team;
  if (!model->TryGetMyTeam_Cached(team)) {
    auto request = model->GetMyTeam();
    co_await engine::EnumPtr(request);
    // Returning before any member is written leaves the shown view and the cached team as they
    // were.
    if (request->IsFaulted()) co_return;
    team = request->Result();
    // The model is looked up again because it may have gone or been replaced during the wait.
    model = teams->Value();
    if (!model) co_return;
  }
  // Set even when there is no team, so that OpenTeamInfo can't show one the player has left.
  _cachedTeamInfo = team;
  using Slot = TeamsViewModel::WhoIsAsking;
  const auto saved = model->GetSavedTeamName(Slot::TeamsHeaderMenu);
  const bool visible = SectionVisible ? SectionVisible() : isActiveAndEnabled();
  const Outcome outcome = SelectView(team ? &*team : nullptr, saved, visible);
  // Both flags lead to the same call, which passes the slot and no name.
  if (outcome.saveTeamName || outcome.clearSavedName) (void)model->SaveTeamName(Slot::TeamsHeaderMenu);
  if (outcome.kickedNotice && _messageDialog)
    _messageDialog->ShowMessageDialog(outcome.kickedNotice->first, outcome.kickedNotice->second, nullptr);
  // If the last membership event says the player was added though this read found no team, the two
  // disagree, and the model's team info is invalidated.
  if (!team) {
    const auto& args = model->LastMembershipChangedArgs();
    if (args && args->WasAdded()) model->InvalidateTeamInfo();
  }
}

TeamsHeaderMenu::Outcome TeamsHeaderMenu::SelectView(const Net::TeamInfo* team,
                                                     const std::optional<std::string>& savedName,
                                                     bool sectionVisible) {
  Outcome outcome;
  if (team) {
    // With no saved name yet, or after a rename, the two differ and the name is to be stored; two
    // absent names count as equal.
    outcome.saveTeamName = team->HeaderInfo.DisplayName != savedName;
    PopulateHeader(*team);
    // Only a player coming from no view or the no-team view is moved to the chat; a refresh leaves
    // someone reading the roster where they are.
    if (_currentView == TeamsMenu::Init || _currentView == TeamsMenu::NoTeam) {
      if (_rosterToggle && _rosterToggle->isOn() && _chatToggle) {
        // Turning the chat tab on raises OnChatToggled, which sets the view, so tabs and view
        // change together. SetCurrentView alone would leave the roster tab lit.
        _chatToggle->SetIsOn(true);
        _rosterToggle->SetIsOn(false);
      } else {
        SetCurrentView(TeamsMenu::Chat);
      }
    }
    return outcome;
  }
  SetCurrentView(TeamsMenu::NoTeam);
  // While the section is hidden the saved name is left alone, so the notice waits. With "Dragons"
  // saved, a hidden refresh reports nothing; the next visible one gives the notice and asks for
  // the name to be cleared, which keeps it from showing twice.
  if (sectionVisible) {
    outcome.clearSavedName = true;
    if (savedName)
      outcome.kickedNotice =
          std::make_pair(LocalizationSource::GetText("gotKickedTitle"),
                         Format(LocalizationSource::GetText("gotKickedMessage"), *savedName));
  }
  return outcome;
}

}  // namespace Corvane::UI::Teams
