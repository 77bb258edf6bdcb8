#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/routine/RoutineHandle.h"
#include "social/screens/TeamsRoster.h"
#include "social/screens/TeamsUserEntryUI.h"

class CancelConfirmDialog;
namespace Corvane {
struct ApiError;
}
class WaitDialog;

namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

class InfiniteScrollSelectionManager;
class TeamsViewModel;
class TeamsPresenceViewModel;

// The roster tab of the teams island: the player's own team (the header puts
// it back there each time it shows the tab), with presence, mute state and
// the rank actions and join-request answers the player's rank allows.
//
// Rules:
// - A load reads the team and the configuration, then (own team) presence
//   and the muted players; a load that fails leaves the list as it was.
// - One action at a time: while a question is open or an action's request
//   is under way, further presses of any row's buttons do nothing. Promote,
//   demote, kick and mute ask first; a question closed without yes (its no,
//   or the back key) sends nothing. Unmute, accept and deny act at once.
// - An action runs under the wait dialog: its request, then a load of the
//   roster, so the list shows the gateway's answer; a failed request closes
//   the wait dialog (the view model shows the error) and still reloads.
// - Hidden while an action is under way, the action's wait dialog closes and
//   the action ends where it was: its request, once sent, is the gateway's
//   to finish, and the next show reloads the roster.
// Main thread only.
class TeamsRosterMenu : public engine::Behaviour {
 public:
  using RosterMenuState = TeamsRoster::RosterMenuState;
  using Action = TeamsUserEntryUI::Action;

  TeamsRosterMenu();
  ~TeamsRosterMenu() override;

  engine::Ref<InfiniteScrollerWrapper> _listView;
  engine::Ref<::WaitDialog> _waitDialog;
  // The question asked before a promotion, demotion, kick or mute.
  engine::Ref<::CancelConfirmDialog> _confirmDialog;

  void InitializeMyTeam();
  void RefreshRoster(bool forceWait);

  // The rows' actions on an entry of the shown roster.
  void PromoteTeamMember(const Net::TeamRosterEntry& entry);
  void DemoteTeamMember(const Net::TeamRosterEntry& entry);
  void AcceptTeamMember(const Net::TeamRosterEntry& entry);
  void DenyTeamMember(const Net::TeamRosterEntry& entry);
  void MuteTeamMember(const Net::TeamRosterEntry& entry);
  void UnmuteTeamMember(const Net::TeamRosterEntry& entry);
  void OnRowAction(Action action, const Net::TeamRosterEntry& entry);
  void OnErrorResponse(const ApiError& error);

  void HandleMyTeamMembershipChanged();
  void HandleMyTeamInfoChanged();
  void HandlePresenceUpdated(const Net::PresenceStatus& presence);

  GameConstants::TeamRank MyRank() const { return _roster.MyRank(); }
  bool IsRosterMenuInitialized() const { return _doneInitialization; }
  const TeamsRoster& Roster() const { return _roster; }
  // A question or an action's request is under way.
  bool ActionPending() const;
  bool Loading() const { return _loadRoutine.running(); }

  std::string GetElementTemplateName(int32_t index) const { return _roster.GetElementTemplateName(index); }
  void InitEntry(int32_t index, engine::GameObject& row);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Request { ChangeRank, Kick, Respond, Mute, Unmute };
  engine::Routine Init();
  engine::Routine UpdateTeamUI();
  engine::Routine RefreshPresence();
  engine::Routine RunAction(Request request, Net::TeamRosterEntry target, GameConstants::TeamRank newRank,
                            bool approved);
  void Ask(const std::optional<TeamsRoster::Confirmation>& question, const Net::TeamRosterEntry& target);
  void StartAction(Request request, const Net::TeamRosterEntry& target,
                   GameConstants::TeamRank newRank = GameConstants::TeamRank::None, bool approved = false);
  void EndAction();
  engine::Ref<engine::GameObject> ShownRowOf(const std::string& externalPlayerId) const;

  TeamsRoster _roster;
  std::unique_ptr<InfiniteScrollSelectionManager> _selectionManager;
  engine::Ref<TeamsViewModel> _subscribedTeams;
  engine::Ref<TeamsPresenceViewModel> _subscribedPresence;
  bool _started = false;
  bool _refreshQueued = true;
  bool _doneInitialization = false;
  bool _presenceKnown = false;
  engine::RoutineHandle _loadRoutine, _actionRoutine;
  engine::Ref<::WaitDialog> _refreshWait, _waitDialogInstance;
  engine::Ref<::CancelConfirmDialog> _question;

  BOOST_DESCRIBE_CLASS(TeamsRosterMenu, (engine::Behaviour), (_listView, _waitDialog, _confirmDialog), (), ())
};

}  // namespace Corvane::UI::Teams

ENGINE_TYPE_EXTERN(Corvane::UI::Teams::TeamsRosterMenu);
