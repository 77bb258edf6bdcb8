/*
 * Lights or clears the mark on the teams button from three sources of news, the scene the hub
 * shows and a stored first-visit flag. StartRoutine waits for both view models, subscribes to
 * their events and learns whether teams is unlocked, then asks for the first update. Later events
 * come through UpdateTeamsBadge, which starts UpdateRoutine; that gathers the news, asks the chat
 * about donations and sets the icon last.
 */
#include "social/screens/TeamsBadge.h"

#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/IMenuHost.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "ui/MenuSlide.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsBadge, engine::Behaviour);

namespace Corvane::UI::Teams {

namespace {

engine::Ref<TeamsViewModel> Teams() { return DynamicRef<>::FindByType<TeamsViewModel>(); }
engine::Ref<TeamsChatViewModel> Chat() { return DynamicRef<>::FindByType<TeamsChatViewModel>(); }

bool HubShowsTeams() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  engine::Ref<MenuSlide> slide = host ? host->MainMenuSlide() : engine::Ref<MenuSlide>();
  return slide && slide->CurrentScene() == TeamsBadge::TeamsScene;
}

}  // namespace

void TeamsBadge::Start() { StartCoroutine(StartRoutine()); }

engine::Routine TeamsBadge::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Both view models are needed before the handlers can be added, so this waits until each can be
  // found.
  auto ready = engine::While([] { return !Teams() || !Chat(); });
  co_await ready;
  engine::Ref<TeamsViewModel> teams = Teams();
  engine::Ref<TeamsChatViewModel> chat = Chat();
  if (!teams || !chat) co_return;
  teams->OnTeamsViewed.Add(this, &TeamsBadge::HandleTeamsViewed);
  teams->OnNewPlayerTeamInfoReceived.Add(this, &TeamsBadge::UpdateTeamsBadge);
  chat->HasNewMessagesChanged.Add(this, &TeamsBadge::UpdateTeamsBadge);
  // The key's presence is what counts here, not its value.
  _playerUsedUnlockedTeams = PlayerPreferences::HasKey(PlayerUsedUnlockedTeamsKey);
  auto unlocked = teams->IsFeatureUnlocked();
  co_await engine::EnumPtr(unlocked);
  // A faulted request counts as locked, so its result isn't read and the first-visit mark stays
  // off.
  _teamsFeatureUnlocked = !unlocked->IsFaulted() && unlocked->Result().Unlocked;
  _started = true;
  UpdateTeamsBadge();
}

void TeamsBadge::OnDestroy() {
  if (engine::Ref<TeamsViewModel> teams = Teams()) {
    teams->OnTeamsViewed.Remove(this, &TeamsBadge::HandleTeamsViewed);
    teams->OnNewPlayerTeamInfoReceived.Remove(this, &TeamsBadge::UpdateTeamsBadge);
  }
  if (engine::Ref<TeamsChatViewModel> chat = Chat())
    chat->HasNewMessagesChanged.Remove(this, &TeamsBadge::UpdateTeamsBadge);
}

void TeamsBadge::UpdateTeamsBadge() {
  if (_updateBadgeRoutine.running()) return;
  _updateBadgeRoutine = StartCoroutine(UpdateRoutine());
}

engine::Routine TeamsBadge::UpdateRoutine() {
  engine::Ref<TeamsViewModel> teams = Teams();
  engine::Ref<TeamsChatViewModel> chat = Chat();
  const bool teamChanged = teams && teams->HasNewPlayerTeamInfo();
  const bool hasNewMessages = chat && chat->HasNewMessages();
  // Cleared first so that an earlier answer can't light the mark when there is no chat to ask.
  _hasNewDonationMessage = false;
  if (chat) {
    engine::Ref<TeamsBadge> self(this);
    std::function<void(bool)> onAnswer = [self](bool has) {
      if (self) self->_hasNewDonationMessage = has;
    };
    auto asked = chat->GetHasNewDonationMessage(std::move(onAnswer));
    co_await asked;
  }
  TurnBadgeIcon((teamChanged || hasNewMessages || _hasNewDonationMessage) && !HubShowsTeams());
  // Must follow the news rule, which may just have turned the icon off; this call can only turn it
  // on.
  if (!_playerUsedUnlockedTeams) RefreshBadgeIfPlayerHasntUsedTeams();
}

void TeamsBadge::HandleTeamsViewed() {
  // The flag is set before the update below, so that update no longer forces the mark on. A visit
  // while teams is locked stores nothing.
  if (_teamsFeatureUnlocked && !_playerUsedUnlockedTeams) {
    PlayerPreferences::SetInt(PlayerUsedUnlockedTeamsKey, 1);
    _playerUsedUnlockedTeams = true;
  }
  UpdateTeamsBadge();
}

void TeamsBadge::RefreshBadgeIfPlayerHasntUsedTeams() {
  if (_teamsFeatureUnlocked && !_playerUsedUnlockedTeams) TurnBadgeIcon(true);
}

void TeamsBadge::TurnBadgeIcon(bool on) {
  if (_badgeIcon) _badgeIcon->SetActive(on);
}

}  // namespace Corvane::UI::Teams
