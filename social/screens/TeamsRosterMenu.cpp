/*
 * Runs the own team's roster screen: it loads the team, keeps the list filled and sends the
 * player's actions on other members. Init waits for the view models and the player's id,
 * subscribes, and then lets refreshes through. A refresh runs UpdateTeamUI, which fills _roster
 * step by step and gives the list its item count last; the list then asks InitEntry for each row.
 * An action goes from a row's button, through Ask where it needs a question, to StartAction and
 * RunAction, which ends in another load. Two routine handles keep loads and actions apart, and
 * _refreshQueued carries a load that could not run over to the next time the screen is enabled.
 */
#include "social/screens/TeamsRosterMenu.h"

#include <utility>

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "net/ApiResponse.h"
#include "social/TeamsPresenceViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/EntryUIToggler.h"
#include "social/screens/InfiniteScrollSelectionManager.h"
#include "social/screens/TeamRosterPopupView.h"
#include "social/screens/TeamsHUDRefs.h"
#include "ui/DialogStack.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsRosterMenu, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::UI::Teams::TeamsRosterMenu);

namespace Corvane::UI::Teams {

namespace {

constexpr const char* kRosterMenuTag = "TeamsRosterMenu";
using RosterRank = GameConstants::TeamRank;

// A copy the routines keep: the shown list is refilled under them.
Net::TeamRosterEntry CopyOfRosterEntry(const Net::TeamRosterEntry& entry) { return entry; }

}  // namespace

// Constructor and destructor are defined here because the header only declares
// InfiniteScrollSelectionManager, and the unique_ptr to it needs the full type to delete it.
TeamsRosterMenu::TeamsRosterMenu() = default;
TeamsRosterMenu::~TeamsRosterMenu() = default;

void TeamsRosterMenu::Start() {
  if (_listView) {
    _selectionManager = std::make_unique<InfiniteScrollSelectionManager>(_listView);
    // The list keeps these callbacks, so they hold a checked reference instead of a bare this:
    // once the screen is gone, a late call gives an empty template name or leaves the row alone.
    engine::Ref<TeamsRosterMenu> self(this);
    _listView->Init([self](int32_t i) { return self ? self->GetElementTemplateName(i) : std::string(); },
                    [self](int32_t i, engine::GameObject& row) {
                      if (self) self->InitEntry(i, row);
                    },
                    nullptr, nullptr);
  }
  StartCoroutine(Init());
}

// Waits for everything a load depends on before it subscribes, so a change event cannot start a
// load while LocalPlayerId is still empty; ApplyTeam needs that id to find the player's own entry.
engine::Routine TeamsRosterMenu::Init() {
  auto teams = DynamicRef<>::SearchByType<TeamsViewModel>();
  co_await teams->Wait();
  auto presence = DynamicRef<>::SearchByType<TeamsPresenceViewModel>();
  co_await presence->Wait();
  while (!TeamsHUDRefs::AreTeamsIconsReady()) co_await engine::NextFrame{};
  _subscribedTeams = teams->Value();
  _subscribedPresence = presence->Value();
  if (!_subscribedTeams) co_return;
  // The player's own row is told apart by the player's record, which the
  // hub may still be fetching.
  while (_subscribedTeams && !_subscribedTeams->LocalPlayerId()) co_await engine::NextFrame{};
  // Tested again because the view model can go away during the frames spent waiting for the id.
  if (!_subscribedTeams) co_return;
  _roster.LocalPlayerId = *_subscribedTeams->LocalPlayerId();
  _subscribedTeams->OnMyTeamMembershipChanged.Add(this, &TeamsRosterMenu::HandleMyTeamMembershipChanged);
  _subscribedTeams->OnMyTeamInfoChanged.Add(this, &TeamsRosterMenu::HandleMyTeamInfoChanged);
  // Presence is optional here. Without it RefreshPresence returns early and the roster still
  // loads, only with no statuses.
  if (_subscribedPresence)
    _subscribedPresence->PresenceUpdated.Add(this, &TeamsRosterMenu::HandlePresenceUpdated);
  // Set after the subscriptions. Until then OnEnable leaves _refreshQueued standing, and the flag
  // starts out true, so the first load begins right here if the screen is enabled, or else at the
  // next OnEnable.
  _started = true;
  if (_refreshQueued && isActiveAndEnabled()) {
    _refreshQueued = false;
    RefreshRoster(true);
  }
}

void TeamsRosterMenu::OnEnable() {
  if (_started && _refreshQueued) {
    _refreshQueued = false;
    RefreshRoster(true);
  }
}

void TeamsRosterMenu::OnDisable() {
  // The screen's routines end with it: nothing may keep a spinner up.
  if (_refreshWait) _refreshWait->OnCompleted();
  _refreshWait = {};
  // The action is cut off in the middle and may already have changed the team, so its dialog is
  // closed and a reload is queued for the next show.
  if (_actionRoutine.running() || _waitDialogInstance) {
    EndAction();
    _refreshQueued = true;
  }
  // A load cut off by hiding may have filled only part of _roster, so it is run again from the
  // start.
  if (_loadRoutine.running()) _refreshQueued = true;
}

// The view models hold handlers bound to this object and can outlive it, so the handlers have to
// be removed here. Dialogs still up are completed too, as no routine is left to do it.
void TeamsRosterMenu::OnDestroy() {
  if (_subscribedTeams) {
    _subscribedTeams->OnMyTeamMembershipChanged.RemoveAll(this);
    _subscribedTeams->OnMyTeamInfoChanged.RemoveAll(this);
  }
  if (_subscribedPresence) _subscribedPresence->PresenceUpdated.RemoveAll(this);
  if (_refreshWait) _refreshWait->OnCompleted();
  if (_waitDialogInstance) _waitDialogInstance->OnCompleted();
}

void TeamsRosterMenu::InitializeMyTeam() { _roster.InitializeMyTeam(); }

// With forceWait the load shows its wait dialog even if an earlier load succeeded; without it, a
// refresh after the first success runs under a hidden wait. Nothing loads until InitializeMyTeam
// has set the state.
void TeamsRosterMenu::RefreshRoster(bool forceWait) {
  if (forceWait) _doneInitialization = false;
  if (_roster.State != RosterMenuState::MyTeam) return;
  if (!isActiveAndEnabled()) {
    _refreshQueued = true;
    return;
  }
  // Two loads at once would mix their results in _roster, so the older one is stopped. The wait it
  // leaves open is completed at the top of UpdateTeamUI.
  if (_loadRoutine.running()) StopCoroutine(_loadRoutine);
  _loadRoutine = StartCoroutine(UpdateTeamUI());
}

// Loads in a fixed order: team and configuration, members, presence, muted players, and the list's
// item count at the end. Each exit after a failed answer has to complete _refreshWait, or the
// spinner would stay up.
engine::Routine TeamsRosterMenu::UpdateTeamUI() {
  if (_refreshWait) _refreshWait->OnCompleted();
  _refreshWait = {};
  if (_waitDialog)
    _refreshWait = _doneInitialization || !gameObject().activeInHierarchy()
                       ? _waitDialog->AllocHidden(gameObject())
                       : _waitDialog->Show();
  WaitDialog::SetDebugStatusInfo(_refreshWait, "UpdateTeamUI wait on Team and Config requests");
  // A reference of the routine's own, tested again after the presence wait, since the view model
  // may be gone by then.
  engine::Ref<TeamsViewModel> model = _subscribedTeams;
  if (!model) co_return;
  // Both requests are made before the first wait, so the second does not have to queue behind the
  // first.
  auto team = model->GetMyTeam();
  auto config = model->GetTeamsConfig();
  co_await engine::EnumPtr(team);
  co_await engine::EnumPtr(config);
  // Leaves before _roster is touched, so after a failed request the members shown earlier stay in
  // place.
  if (team->IsFaulted() || !team->Result() || config->IsFaulted() || !config->Result()) {
    if (_refreshWait) _refreshWait->OnCompleted();
    _refreshWait = {};
    co_return;
  }
  const Net::TeamInfo info = *team->Result();
  _roster.TeamRosterSizeMax = config->Result()->TeamRosterSizeMax;
  if (!_roster.ApplyTeam(info)) {
    if (_refreshWait) _refreshWait->OnCompleted();
    _refreshWait = {};
    co_return;
  }
  // Awaited before the list gets its count, so the rows filled from that count already find their
  // presence.
  co_await RefreshPresence();
  WaitDialog::SetDebugStatusInfo(_refreshWait, "UpdateTeamUI wait on GetMutedPlayers");
  if (model) {
    auto muted = model->GetMutedPlayers();
    co_await engine::EnumPtr(muted);
    // If this request fails, the mute list of the previous load is kept and the roster is shown
    // all the same.
    if (!muted->IsFaulted() && muted->Result()) _roster.MutedPlayers = *muted->Result();
  }
  if (_listView) _listView->SetListItemCount(_roster.ItemCount(), false);
  if (_refreshWait) _refreshWait->OnCompleted();
  _refreshWait = {};
  _doneInitialization = true;
}

engine::Routine TeamsRosterMenu::RefreshPresence() {
  // Cleared for as long as the query is under way: its answer replaces the whole list, so a live
  // status stored in the meantime would be lost.
  _presenceKnown = false;
  _roster.PresenceList.clear();
  if (!_subscribedPresence) co_return;
  std::vector<std::string> ids;
  for (const auto& member : _roster.SortedTeamMembers) ids.push_back(member->ExternalPlayerId);
  bool answered = false;
  engine::Ref<TeamsRosterMenu> self(this);
  // Either callback ends the wait. After an error PresenceList stays empty but _presenceKnown
  // still turns true, so live updates can then add statuses one by one.
  _subscribedPresence->GetPresence(
      std::move(ids),
      [self, &answered](const std::vector<Net::PresenceStatus>& statuses) {
        answered = true;
        if (self) self->_roster.PresenceList = statuses;
      },
      [&answered] { answered = true; });
  // The callbacks write `answered` only while this routine waits for them.
  while (!answered) co_await engine::NextFrame{};
  _presenceKnown = true;
}

// Fills a recycled row for whatever the index now shows. An index outside the roster gives kind
// None and leaves the row untouched.
void TeamsRosterMenu::InitEntry(int32_t index, engine::GameObject& row) {
  const TeamsRoster::Row item = _roster.RowAt(index);
  if (item.kind == TeamsRoster::Row::Kind::Heading) {
    if (auto heading = row.GetComponent<TeamsUserCategory>()) heading->Set(item);
    return;
  }
  if (item.kind != TeamsRoster::Row::Kind::Player) return;
  const bool own = _roster.State == RosterMenuState::MyTeam;
  // Selection compares the shared entry object, not the player id.
  const bool selected = _selectionManager && _selectionManager->SelectedEntry == item.entry;
  if (auto ui = row.GetComponent<TeamsUserEntryUI>()) {
    // The row gets a plain pointer into this object, which stays the owner of the roster.
    ui->RosterMenu = &_roster;
    ui->SetRosterEntry(item.position, *item.entry, own, selected);
    // Positions count from 0 within their region and the text counts from 1. With two members and
    // one request, index 1 reads "1", index 2 reads "2", and the request at index 4 reads "1"
    // again.
    ui->SetRankText(std::to_string(item.position + 1));
    ui->SetPresence(item.presence, item.entry->LastActiveAt);
    ui->SetMuted(item.muted);
    ui->BadgeRank(item.rankBadge);
  }
  if (auto toggler = row.GetComponent<EntryUIToggler>())
    toggler->Init(index, item.entry, selected, _listView);
  if (_selectionManager) _selectionManager->InitEntrySelectionManagement(row);
  EntryUIToggler::CommitChanges(row);
}

// Finds the row now bound to a player by asking each row for its current entry. Headings have no
// TeamsUserEntryUI and are passed over; a member without a row gives an empty reference.
engine::Ref<engine::GameObject> TeamsRosterMenu::ShownRowOf(const std::string& externalPlayerId) const {
  if (!_listView) return {};
  for (const auto& item : _listView->ItemList()) {
    if (!item) continue;
    auto ui = item->gameObject().GetComponent<TeamsUserEntryUI>();
    if (ui && ui->CurrentEntry() && ui->CurrentEntry()->ExternalPlayerId == externalPlayerId)
      return engine::Ref<engine::GameObject>(&item->gameObject());
  }
  return {};
}

// Empties the list at once, since its entries belong to the old membership. The queued load is
// picked up by OnEnable, or by Init if that has not finished.
void TeamsRosterMenu::HandleMyTeamMembershipChanged() {
  _refreshQueued = true;
  if (_listView) _listView->SetListItemCount(0, true);
}

void TeamsRosterMenu::HandleMyTeamInfoChanged() {
  // An action reloads the roster itself once its request is answered.
  if (_actionRoutine.running()) return;
  if (gameObject().activeInHierarchy())
    RefreshRoster(true);
  else
    _refreshQueued = true;
}

void TeamsRosterMenu::HandlePresenceUpdated(const Net::PresenceStatus& presence) {
  if (!_presenceKnown) return;
  // The roster stores the status even when it belongs to no member; null then only means that
  // there is no row to update.
  TeamsRoster::Entry member = _roster.HandlePresenceUpdated(presence);
  if (!member) return;
  if (engine::Ref<engine::GameObject> row = ShownRowOf(member->ExternalPlayerId))
    if (auto ui = row->GetComponent<TeamsUserEntryUI>()) ui->SetPresence(presence, member->LastActiveAt);
}

bool TeamsRosterMenu::ActionPending() const {
  // A question closed by the back key is dismissed without an answer.
  return (_question && _question->IsOpen()) || _actionRoutine.running();
}

void TeamsRosterMenu::OnRowAction(Action action, const Net::TeamRosterEntry& entry) {
  // A kick arrives as Demote: for a target of rank Member, TeamsRoster::Demote answers with a kick
  // question.
  switch (action) {
    case Action::Promote:
      return PromoteTeamMember(entry);
    case Action::Demote:
      return DemoteTeamMember(entry);
    case Action::Accept:
      return AcceptTeamMember(entry);
    case Action::Deny:
      return DenyTeamMember(entry);
    case Action::Mute:
      return MuteTeamMember(entry);
    case Action::Unmute:
      return UnmuteTeamMember(entry);
  }
}

void TeamsRosterMenu::Ask(const std::optional<TeamsRoster::Confirmation>& question,
                          const Net::TeamRosterEntry& target) {
  // An empty question means the rank change does not exist, such as promoting the leader, so no
  // dialog opens.
  if (!question || ActionPending()) return;
  if (!_confirmDialog) {
    Tolvar::Log::Error(kRosterMenuTag, "No question dialog to confirm a roster action; nothing is sent");
    return;
  }
  engine::Ref<TeamsRosterMenu> self(this);
  // The answer comes later, when a reload may have replaced the entry behind the reference, so the
  // callbacks carry their own copies.
  const Net::TeamRosterEntry copy = CopyOfRosterEntry(target);
  const TeamsRoster::Confirmation asked = *question;
  _question = _confirmDialog->Show(
      [self, copy, asked] {
        if (!self) return;
        // Dropped before StartAction, which refuses to run while ActionPending sees an open
        // question.
        self->_question = {};
        using Then = TeamsRoster::Confirmation::Then;
        switch (asked.then) {
          case Then::ChangeRank:
            return self->StartAction(Request::ChangeRank, copy, asked.newRank);
          case Then::Kick:
            return self->StartAction(Request::Kick, copy);
          case Then::Mute:
            return self->StartAction(Request::Mute, copy);
        }
      },
      [self] {
        if (self) self->_question = {};
      },
      asked.header, asked.body, "", "");
}

void TeamsRosterMenu::PromoteTeamMember(const Net::TeamRosterEntry& entry) {
  Ask(TeamsRoster::Promote(entry), entry);
}
void TeamsRosterMenu::DemoteTeamMember(const Net::TeamRosterEntry& entry) {
  Ask(TeamsRoster::Demote(entry), entry);
}
void TeamsRosterMenu::MuteTeamMember(const Net::TeamRosterEntry& entry) {
  Ask(TeamsRoster::Mute(entry), entry);
}
void TeamsRosterMenu::UnmuteTeamMember(const Net::TeamRosterEntry& entry) {
  StartAction(Request::Unmute, entry);
}
void TeamsRosterMenu::AcceptTeamMember(const Net::TeamRosterEntry& entry) {
  // Respond reads only the approved flag; the rank merely fills the parameter before it.
  StartAction(Request::Respond, entry, RosterRank::None, true);
}
void TeamsRosterMenu::DenyTeamMember(const Net::TeamRosterEntry& entry) {
  StartAction(Request::Respond, entry, RosterRank::None, false);
}

void TeamsRosterMenu::StartAction(Request request, const Net::TeamRosterEntry& target, RosterRank newRank,
                                  bool approved) {
  // Checked here as well as in Ask, because unmute, accept and deny come straight here, and a
  // question may be answered after the screen was hidden.
  if (ActionPending() || !isActiveAndEnabled() || _roster.State != RosterMenuState::MyTeam) return;
  _actionRoutine = StartCoroutine(RunAction(request, CopyOfRosterEntry(target), newRank, approved));
}

// Can be called twice without harm, as the reference is cleared: after a failed request both
// OnErrorResponse and the end of RunAction call it.
void TeamsRosterMenu::EndAction() {
  if (_waitDialogInstance) _waitDialogInstance->OnCompleted();
  _waitDialogInstance = {};
}

void TeamsRosterMenu::OnErrorResponse(const ApiError&) { EndAction(); }

// The target is taken by value, so it lives in the routine's frame across every wait; id below
// refers into that copy. newRank matters only to ChangeRank, approved only to Respond.
engine::Routine TeamsRosterMenu::RunAction(Request request, Net::TeamRosterEntry target, RosterRank newRank,
                                           bool approved) {
  engine::Ref<TeamsViewModel> model = _subscribedTeams;
  if (!model) co_return;
  if (_waitDialog) _waitDialogInstance = _waitDialog->Show();
  engine::Ref<TeamsRosterMenu> self(this);
  auto onError = [self](const ApiError& e) {
    if (self) self->OnErrorResponse(e);
  };
  const std::string& id = target.ExternalPlayerId;
  switch (request) {
    case Request::ChangeRank: {
      WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on TeamsChangeRankRequest");
      Net::TeamsChangeRankRequest body;
      body.ExternalPlayerId = id;
      body.NewRank = newRank;
      // The result is not looked at, here or in the other cases: an error arrives through onError,
      // and the routine goes on to the reload either way.
      auto sent = model->ChangeRank(body, onError);
      co_await engine::EnumPtr(sent);
      break;
    }
    case Request::Kick: {
      WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on TeamsKickMemberRequest");
      Net::TeamsKickMemberRequest body;
      body.ExternalPlayerId = id;
      auto sent = model->KickMember(body, onError);
      co_await engine::EnumPtr(sent);
      break;
    }
    case Request::Respond: {
      WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on RespondToJoinRequest");
      Net::TeamsRespondToJoinRequest body;
      body.ExternalPlayerId = id;
      body.Approved = approved;
      auto sent = model->RespondToJoinRequest(body, onError);
      co_await engine::EnumPtr(sent);
      break;
    }
    case Request::Mute: {
      WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on MutePlayer");
      auto sent = model->MutePlayer(id, onError);
      co_await engine::EnumPtr(sent);
      break;
    }
    case Request::Unmute: {
      WaitDialog::SetDebugStatusInfo(_waitDialogInstance, "Wait on UnmutePlayer");
      auto sent = model->UnmutePlayer(id, onError);
      co_await engine::EnumPtr(sent);
      break;
    }
  }
  // The roster as the gateway now has it.
  _doneInitialization = true;
  // A load already running may have read the team before the request changed it, so it is replaced
  // by a new one. With _doneInitialization set, that load takes a hidden wait and puts no second
  // dialog over the action's.
  if (_loadRoutine.running()) StopCoroutine(_loadRoutine);
  _loadRoutine = StartCoroutine(UpdateTeamUI());
  // Waiting for the load keeps the action's dialog up until the list shows the result.
  co_await _loadRoutine;
  EndAction();
}

}  // namespace Corvane::UI::Teams
