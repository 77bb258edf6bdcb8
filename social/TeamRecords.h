#pragma once

// The team records of the gateway: a team's header, its roster, a search
// hit. Request bodies go out under the names given here (the field name where
// none is given); replies are matched without regard to letter case and
// unknown members are ignored. Times are UTC instants carried as epoch
// milliseconds, null reading as absent; privacy, rank and invite status
// travel by member name ("Private", "Officer").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/GameConstants.h"
#include "common/UnixTimeConverter.h"
#include "platform/json/JsonSpec.h"
#include "social/PlayerIcon.h"

namespace Corvane::Net {

enum class InviteStatus : int32_t { None = 0, PlayerToRespond = 1, TeamToRespond = 2 };
BOOST_DESCRIBE_ENUM(InviteStatus, None, PlayerToRespond, TeamToRespond)

struct TeamHeaderInfo {
  std::string Id;
  std::optional<std::string> DisplayName;  // none when the server sends null
  std::string UniqueName;                  // "Name#0042"
  std::optional<std::string> Description;
  GameConstants::TeamPrivacy Privacy = GameConstants::TeamPrivacy::Open;
  std::string MinimumLeague;
  std::string BadgeId;
  std::string ChannelName;       // the team's realtime chat channel, also its presence channel
  std::string EventChannelName;  // the team's realtime event channel
};
BOOST_DESCRIBE_STRUCT(TeamHeaderInfo, (),
                      (Id, DisplayName, UniqueName, Description, Privacy, MinimumLeague, BadgeId, ChannelName,
                       EventChannelName))
CORVANE_JSON(TeamHeaderInfo, AsIs | CaseInsensitive, (Privacy, EnumAsName))

struct TeamRosterEntry {
  std::string ExternalPlayerId;
  GameConstants::TeamRank Rank = GameConstants::TeamRank::None;
  std::optional<std::string> DisplayName;  // none when the profile lookup found no such player
  int32_t Level = 0;
  int32_t LeaguePoints = 0;
  std::optional<int32_t> MythicRank;
  ::Corvane::PlayerIcon PlayerIcon;
  ::Corvane::Net::InviteStatus InviteStatus = ::Corvane::Net::InviteStatus::None;
  std::optional<DateTime> InviteTimestamp;
  std::optional<DateTime> JoinTimestamp;
  std::optional<DateTime> LastActiveAt;
  bool Developer = false;
  bool BetaUser = false;
};
BOOST_DESCRIBE_STRUCT(TeamRosterEntry, (),
                      (ExternalPlayerId, Rank, DisplayName, Level, LeaguePoints, MythicRank, PlayerIcon,
                       InviteStatus, InviteTimestamp, JoinTimestamp, LastActiveAt, Developer, BetaUser))
CORVANE_JSON(TeamRosterEntry, AsIs | CaseInsensitive, (Rank, EnumAsName), (InviteStatus, EnumAsName))

struct TeamInfo {
  TeamHeaderInfo HeaderInfo;
  std::vector<TeamRosterEntry> Roster;
};
BOOST_DESCRIBE_STRUCT(TeamInfo, (), (HeaderInfo, Roster))
CORVANE_JSON(TeamInfo, AsIs | CaseInsensitive, (HeaderInfo, Name("team")))

struct TeamRoster {
  std::vector<TeamRosterEntry> Roster;
};
BOOST_DESCRIBE_STRUCT(TeamRoster, (), (Roster))
CORVANE_JSON(TeamRoster, AsIs | CaseInsensitive)

struct TeamSummary {
  std::string TeamId;
  std::string Name;
  std::optional<std::string> UniqueName;
  std::optional<std::string> Description;
  std::string BadgeId;
  GameConstants::TeamPrivacy Privacy = GameConstants::TeamPrivacy::Open;
  int32_t AverageLevel = 0;
  std::string MinimumLeague;
  int32_t MemberCount = 0;
  bool JoinRequestOutstanding = false;

  // "#0042" of "Dragons#0042": from the first "#" to the end; empty without
  // one or without a unique name.
  std::string TeamNumber() const;
};
BOOST_DESCRIBE_STRUCT(TeamSummary, (),
                      (TeamId, Name, UniqueName, Description, BadgeId, Privacy, AverageLevel, MinimumLeague,
                       MemberCount, JoinRequestOutstanding))
CORVANE_JSON(TeamSummary, AsIs | CaseInsensitive, (Privacy, EnumAsName))

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::InviteStatus);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamHeaderInfo);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamRosterEntry);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamInfo);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamRoster);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamSummary);
