/*
 * Binds one roster entry to the widgets of a row and sends button presses on to the roster menu.
 * SetRosterEntry stores the entry and resets the row, then starts a coroutine for the league art;
 * SetMuted and SetPresence refine what it wrote, so they belong after it. The stored entry, the
 * interaction flag and RosterMenu decide between them which buttons show and whether a press does
 * anything. Presses meet in Act, which looks up the menu among the row's parents at that moment.
 */
#include "social/screens/TeamsUserEntryUI.h"

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "progression/leagues/LeagueViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsRoster.h"
#include "social/screens/TeamsRosterMenu.h"
#include "social/screens/TeamsWidgets.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsUserEntryUI, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::UI::Teams::TeamsUserEntryUI);

namespace Corvane::UI::Teams {

namespace {

void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

// An entry with any status but None, such as TeamToRespond, is not yet a settled member, and
// SetMuted offers no mute control for it.
bool Pending(const Net::TeamRosterEntry& entry) { return entry.InviteStatus != Net::InviteStatus::None; }

}  // namespace

void TeamsUserEntryUI::Awake() {
  // The animator bools are written only when SetPresence or SetToggledAnimationState runs, so the
  // state has to outlast a disable of the row.
  if (_animator) _animator->keepAnimatorStateOnDisable = true;
  auto wire = [this](const engine::Ref<engine::Button>& button, void (TeamsUserEntryUI::*handler)()) {
    if (button) button->onClick.AddListener(this, handler);
  };
  wire(_promoteButton, &TeamsUserEntryUI::OnPromoteButton);
  // The kick control is the demotion of a member.
  wire(_demoteButton, &TeamsUserEntryUI::OnDemoteButton);
  wire(_kickButton, &TeamsUserEntryUI::OnDemoteButton);
  wire(_acceptButton, &TeamsUserEntryUI::OnAcceptButton);
  wire(_denyButton, &TeamsUserEntryUI::OnDenyButton);
  wire(_muteButton, &TeamsUserEntryUI::OnMuteButton);
  wire(_unmuteButton, &TeamsUserEntryUI::OnUnmuteButton);
}

// False while no entry is bound or RosterMenu is null, so an unbound row is treated as somebody
// else's.
bool TeamsUserEntryUI::IsLocalPlayerEntry() const {
  return _currentEntry && RosterMenu && _currentEntry->ExternalPlayerId == RosterMenu->LocalPlayerId;
}

void TeamsUserEntryUI::SetRosterEntry(int32_t, const Net::TeamRosterEntry& entry, bool interactionEnabled,
                                      bool) {
  // Stored before anything else because IsLocalPlayerEntry, used further down for the buttons,
  // compares this stored entry and not the parameter.
  _currentEntry = entry;
  _interactionEnabled = interactionEnabled;
  if (_wayriderProfilePortrait)
    if (auto portrait = TeamsHUDRefs::GetPortrait(entry.PlayerIcon.Value))
      _wayriderProfilePortrait->SetSprite(portrait);
  if (_username)
    TeamsHUDRefs::SetPlayerName(*_username, entry.DisplayName.value_or(std::string()), entry.Developer,
                                entry.BetaUser);
  TeamsWidgets::Set(_level, TeamsHUDRefs::GetLocalizedLevel(entry.Level));
  TeamsWidgets::Set(_rank, TeamsHUDRefs::GetLocalizedRank(entry.Rank));
  TeamsWidgets::Set(_presence, TeamsHUDRefs::GetLocalizedPresence(entry.ExternalPlayerId));
  TeamsWidgets::Set(_trophies, std::to_string(entry.LeaguePoints));
  StartCoroutine(LoadLeagueArt(entry));

  // Both start hidden because the mute state is not part of this call; SetMuted must follow to
  // bring one of them back.
  Show(_muteButton, false);
  Show(_unmuteButton, false);
  if (_minimizedToggle) {
    _minimizedToggle->SetInteractable(interactionEnabled);
    // Zero alpha makes the toggle's disabled tint fully transparent, so a row that cannot expand
    // does not show a greyed control.
    if (!interactionEnabled) {
      auto colors = _minimizedToggle->colors();
      colors.disabledColor.a = 0;
      _minimizedToggle->SetColors(colors);
    }
  }
  // The default value stands for a row that gets no roster buttons. ButtonsFor is asked only for
  // an interactive row of another player with RosterMenu set, so RosterMenu must be assigned
  // before this call.
  TeamsRoster::Buttons buttons;
  if (interactionEnabled && RosterMenu && !IsLocalPlayerEntry())
    buttons = RosterMenu->ButtonsFor(entry, false);
  Show(_promoteButton, buttons.promote);
  Show(_demoteButton, buttons.demote);
  Show(_kickButton, buttons.kick);
  Show(_acceptButton, buttons.accept);
  Show(_denyButton, buttons.deny);
}

// Takes the entry by value: the coroutine outlives the call that started it, and a reference could
// dangle after the first await. The icon is hidden first so that a reused row does not show the
// former player's trophy while the new one loads.
engine::Routine TeamsUserEntryUI::LoadLeagueArt(Net::TeamRosterEntry entry) {
  if (_trophyIcon) _trophyIcon->gameObject().SetActive(false);
  auto leagues = DynamicRef<>::FindByType<LeagueViewModel>();
  // Stays false when there is no league model, no mythic rank on the entry, a failed league list,
  // or no league named league-mythic. In each of these cases the row falls back to the plain
  // trophy count.
  bool mythic = false;
  if (leagues && entry.MythicRank) {
    auto list = leagues->GetLeagues();
    co_await engine::EnumPtr(list);
    if (!list->IsFaulted())
      for (const League& league : list->Result())
        if (league.LeagueName == MythicLeagueName) mythic = true;
  }
  if (_trophyCountGroup) _trophyCountGroup->SetActive(!mythic);
  if (_mythicRankContainer) {
    _mythicRankContainer->gameObject().SetActive(mythic);
    if (mythic) _mythicRankContainer->SetRankText(entry.MythicRank);
  }
  // Without a league model the icon stays hidden, as it was set at the start.
  if (!leagues || !_trophyIcon) co_return;
  auto trophy = leagues->GetLeagueTrophy(entry.LeaguePoints);
  co_await engine::EnumPtr(trophy);
  // A failed load becomes a null sprite, so it ends in the same _imageNotFound picture as a league
  // without one.
  engine::Ref<engine::Sprite> sprite = trophy->IsFaulted() ? engine::Ref<engine::Sprite>() : trophy->Result();
  _trophyIcon->SetSprite(sprite ? sprite : _imageNotFound);
  _trophyIcon->gameObject().SetActive(true);
}

// At most one of the two buttons shows. For a settled member who is not the local player, muted =
// true gives Unmute and muted = false gives Mute; a pending entry or the local player's row gives
// neither.
void TeamsUserEntryUI::SetMuted(bool muted) {
  const bool offered = _currentEntry && !Pending(*_currentEntry) && !IsLocalPlayerEntry();
  Show(_muteButton, offered && !muted);
  Show(_unmuteButton, offered && muted);
}

void TeamsUserEntryUI::SetPresence(const std::optional<Net::PresenceStatus>& status,
                                   const std::optional<DateTime>& lastActiveAt) {
  // The offline flag and the text come from one view computed at one instant, so the animation and
  // the label agree. The text replaces the one SetRosterEntry wrote.
  const auto view = TeamsRoster::PresenceFor(status, lastActiveAt, TeamsViewModel::UtcNow());
  if (_animator) _animator->SetBool(AnimationOfflinePropertyName, view.offline);
  TeamsWidgets::Set(_presence, view.text);
}

void TeamsUserEntryUI::SetRankText(const std::string& text) { TeamsWidgets::Set(_rankText, text); }

void TeamsUserEntryUI::BadgeRank(bool on) {
  if (_rankBadge) _rankBadge->SetActive(on);
}

// The interaction flag is checked here again, so a handler called directly on a non-interactive
// row does nothing either.
void TeamsUserEntryUI::Act(Action action) {
  if (!_currentEntry || !_interactionEnabled) return;
  // A copy: the menu may rebind this row while it acts.
  const Net::TeamRosterEntry entry = *_currentEntry;
  if (engine::Ref<TeamsRosterMenu> menu = gameObject().GetComponentInParent<TeamsRosterMenu>())
    menu->OnRowAction(action, entry);
  else
    Tolvar::Log::Warn("Teams", "A roster row acted outside a roster menu; nothing is sent");
}

std::string TeamsUserEntryUI::GetAnimatorToggledPropertyName() const {
  return IsLocalPlayerEntry() ? AnimationSelfSelectedPropertyName : AnimationSelectedPropertyName;
}

// Writes both bools each time, at most one of them true. If a selected row is rebound from the
// local player to another member, the next call clears SelfSelected as it sets Selected.
void TeamsUserEntryUI::SetToggledAnimationState(bool isSelected) {
  if (!_animator) return;
  const bool self = IsLocalPlayerEntry();
  _animator->SetBool(AnimationSelfSelectedPropertyName, self && isSelected);
  _animator->SetBool(AnimationSelectedPropertyName, !self && isSelected);
}

}  // namespace Corvane::UI::Teams
