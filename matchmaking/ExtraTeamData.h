#pragma once

#include <string>

namespace Corvane {

// The two players' teams of a match, carried from the matchmaking dialog to
// the battle scene as the "ExtraTeamData" extra of the scene intent. A side
// without a team has empty fields; a badge id names an entry of the team
// badge settings.
struct ExtraTeamData {
  std::string LocalPlayerTeamName;
  std::string LocalPlayerTeamBadgeId;
  std::string RemotePlayerTeamName;
  std::string RemotePlayerTeamBadgeId;
};

}  // namespace Corvane
