#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
}

namespace Corvane::UI::Teams {

// The notice mark on the main menu's teams button. It shows while there is
// team news (a new team record, new chat lines or a new donation message)
// and the hub is not on the teams island; and, whatever the news, while the
// feature is unlocked and the player has not visited the teams island since
// ("PlayerUsedTeams", written once on the first visit after unlocking).
// One update runs at a time. Main thread only.
class TeamsBadge : public engine::Behaviour {
 public:
  static constexpr const char* TeamsScene = "Teams";
  static constexpr const char* PlayerUsedUnlockedTeamsKey = "PlayerUsedTeams";

  engine::Ref<engine::GameObject> _badgeIcon;

  void UpdateTeamsBadge();
  void HandleTeamsViewed();
  void RefreshBadgeIfPlayerHasntUsedTeams();
  void TurnBadgeIcon(bool on);

  bool Started() const { return _started; }
  bool Updating() const { return _updateBadgeRoutine.running(); }
  bool PlayerUsedUnlockedTeams() const { return _playerUsedUnlockedTeams; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateRoutine();

  bool _playerUsedUnlockedTeams = false;
  bool _teamsFeatureUnlocked = false;
  bool _hasNewDonationMessage = false;
  bool _started = false;
  engine::RoutineHandle _updateBadgeRoutine;

  BOOST_DESCRIBE_CLASS(TeamsBadge, (engine::Behaviour), (_badgeIcon), (), ())
};

}  // namespace Corvane::UI::Teams
