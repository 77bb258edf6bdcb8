/*
 * Declares the data that travels in each team operation, with no logic of its own. Each record is
 * a plain struct followed by a Boost.Describe line listing its bases and members; those with
 * members of their own also get a CORVANE_JSON line. Requests spell out a wire name for every
 * member there, while replies give none. Operations that share a shape inherit it from a common
 * base but stay distinct types, and the PLATFORM_JSON_EXTERN lines at the end pair with the source
 * file.
 */
#pragma once

// The request and reply records of the team operations (see TeamRecords.h
// for the conventions). Request members go out under the exact names given;
// a request without members is sent as {}.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "platform/json/JsonSpec.h"
#include "social/TeamRecords.h"

namespace Corvane::Net {

struct TeamsCreateRequest {
  std::string Name;
  std::optional<std::string> Description;  // none counts as empty
  std::string BadgeId;
  // A caller that sets nothing creates an Open team. The spec below marks this member EnumAsName,
  // so renaming an enumerator of TeamPrivacy touches the wire format.
  GameConstants::TeamPrivacy Privacy = GameConstants::TeamPrivacy::Open;
  std::string MinimumLeague;
};
// Boost.Describe sees only the members listed here, and the line must stay in the struct's own
// namespace. A new member needs adding to this list as well as to the JSON names below.
BOOST_DESCRIBE_STRUCT(TeamsCreateRequest, (), (Name, Description, BadgeId, Privacy, MinimumLeague))
CORVANE_JSON(TeamsCreateRequest, AsIs | CaseInsensitive, (Name, Name("name")),
             (Description, Name("description")), (BadgeId, Name("badgeId")),
             (Privacy, Name("privacy"), EnumAsName), (MinimumLeague, Name("minimumLeague")))

struct TeamsUpdateRequest {
  // There is no Name member, so an update cannot rename a team.
  std::optional<std::string> Description;
  std::string BadgeId;
  // Only Description can be left unset. An update made just to change the description still holds
  // Open here and empty strings in BadgeId and MinimumLeague, so fill those three from the team's
  // present values.
  GameConstants::TeamPrivacy Privacy = GameConstants::TeamPrivacy::Open;
  std::string MinimumLeague;
};
BOOST_DESCRIBE_STRUCT(TeamsUpdateRequest, (), (Description, BadgeId, Privacy, MinimumLeague))
CORVANE_JSON(TeamsUpdateRequest, AsIs | CaseInsensitive, (Description, Name("description")),
             (BadgeId, Name("badgeId")), (Privacy, Name("privacy"), EnumAsName),
             (MinimumLeague, Name("minimumLeague")))

// {"id": null} asks for the player's own team.
struct TeamsGetRequest {
  // The wire name is "id" here, whereas TeamsRequestToJoinRequest sends its TeamId as "teamId".
  std::optional<std::string> TeamId;
};
BOOST_DESCRIBE_STRUCT(TeamsGetRequest, (), (TeamId))
CORVANE_JSON(TeamsGetRequest, AsIs | CaseInsensitive, (TeamId, Name("id")))

struct TeamsChangeRankRequest {
  std::string ExternalPlayerId;
  // None is just the starting value; the caller sets the rank to give. It is marked EnumAsName
  // like the privacy above.
  GameConstants::TeamRank NewRank = GameConstants::TeamRank::None;
};
BOOST_DESCRIBE_STRUCT(TeamsChangeRankRequest, (), (ExternalPlayerId, NewRank))
CORVANE_JSON(TeamsChangeRankRequest, AsIs | CaseInsensitive, (ExternalPlayerId, Name("externalPlayerId")),
             (NewRank, Name("newRank"), EnumAsName))

struct TeamsRespondToJoinRequest {
  std::string ExternalPlayerId;
  // Starts as a refusal, so approval has to be set explicitly.
  bool Approved = false;
};
BOOST_DESCRIBE_STRUCT(TeamsRespondToJoinRequest, (), (ExternalPlayerId, Approved))
CORVANE_JSON(TeamsRespondToJoinRequest, AsIs | CaseInsensitive, (ExternalPlayerId, Name("externalPlayerId")),
             (Approved, Name("approved")))

struct TeamsLeaveTeamRequest {};
// Both lists are empty, but the line is still needed: without it Boost.Describe treats the type as
// not described at all.
BOOST_DESCRIBE_STRUCT(TeamsLeaveTeamRequest, (), ())

struct TeamsLeaveTeamResponse {
  bool LeftTeam = false;
};
BOOST_DESCRIBE_STRUCT(TeamsLeaveTeamResponse, (), (LeftTeam))
CORVANE_JSON(TeamsLeaveTeamResponse, AsIs | CaseInsensitive)

struct TeamsRequestToJoinRequest {
  std::string TeamId;
  bool ExpectImmediateJoin = false;
};
BOOST_DESCRIBE_STRUCT(TeamsRequestToJoinRequest, (), (TeamId, ExpectImmediateJoin))
CORVANE_JSON(TeamsRequestToJoinRequest, AsIs | CaseInsensitive, (TeamId, Name("teamId")),
             (ExpectImmediateJoin, Name("expectImmediateJoin")))

// Joined false: the join request waits for the team's answer.
struct TeamsRequestToJoinResponse {
  bool Joined = false;
  // Team and Roster are plain members and exist even when Joined is false, so test Joined before
  // using them.
  TeamHeaderInfo Team;
  std::vector<TeamRosterEntry> Roster;
};
BOOST_DESCRIBE_STRUCT(TeamsRequestToJoinResponse, (), (Joined, Team, Roster))
CORVANE_JSON(TeamsRequestToJoinResponse, AsIs | CaseInsensitive)

struct TeamsSearchRequest {
  std::string NameFilter;
  int32_t Limit = 0;
  // Paging goes through this member: after a search with Offset 0 that returns Offset 20 and
  // AtTheEnd false, the next search repeats the same filters with Offset 20.
  int32_t Offset = 0;
  int32_t MinimumMembers = 0;
  int32_t MaximumMembers = 0;
  bool OnlyJoinable = false;
};
BOOST_DESCRIBE_STRUCT(TeamsSearchRequest, (),
                      (NameFilter, Limit, Offset, MinimumMembers, MaximumMembers, OnlyJoinable))
CORVANE_JSON(TeamsSearchRequest, AsIs | CaseInsensitive, (NameFilter, Name("nameFilter")),
             (Limit, Name("limit")), (Offset, Name("offset")), (MinimumMembers, Name("minimumMembers")),
             (MaximumMembers, Name("maximumMembers")), (OnlyJoinable, Name("onlyJoinable")))

struct TeamsSearchResponse {
  // Ends the paging loop; test this rather than comparing the number of summaries with the limit.
  bool AtTheEnd = false;
  int32_t Offset = 0;  // the offset to ask for next
  std::vector<TeamSummary> TeamSummaries;
};
BOOST_DESCRIBE_STRUCT(TeamsSearchResponse, (), (AtTheEnd, Offset, TeamSummaries))
CORVANE_JSON(TeamsSearchResponse, AsIs | CaseInsensitive)

struct TeamsGetMutedPlayersRequest {};
BOOST_DESCRIBE_STRUCT(TeamsGetMutedPlayersRequest, (), ())

// The muted players' external ids, in each of the three muting replies.
struct TeamsMutedPlayersList {
  std::vector<std::string> MutedPlayers;
};
BOOST_DESCRIBE_STRUCT(TeamsMutedPlayersList, (), (MutedPlayers))
CORVANE_JSON(TeamsMutedPlayersList, AsIs | CaseInsensitive)
struct TeamsGetMutedPlayersResponse : TeamsMutedPlayersList {};
// The member list is empty because MutedPlayers belongs to the base. Naming the base is what lets
// reflection reach it; without that the reply would seem to have no members.
BOOST_DESCRIBE_STRUCT(TeamsGetMutedPlayersResponse, (TeamsMutedPlayersList), ())
struct TeamsMutePlayerResponse : TeamsMutedPlayersList {};
BOOST_DESCRIBE_STRUCT(TeamsMutePlayerResponse, (TeamsMutedPlayersList), ())
struct TeamsUnmutePlayerResponse : TeamsMutedPlayersList {};
BOOST_DESCRIBE_STRUCT(TeamsUnmutePlayerResponse, (TeamsMutedPlayersList), ())

// Kicking, muting and unmuting name one player.
struct TeamsPlayerRequest {
  // Holds the external id, the same kind of key as in the rank and join-answer requests.
  std::string ExternalPlayerId;
};
BOOST_DESCRIBE_STRUCT(TeamsPlayerRequest, (), (ExternalPlayerId))
CORVANE_JSON(TeamsPlayerRequest, AsIs | CaseInsensitive, (ExternalPlayerId, Name("externalPlayerId")))
struct TeamsKickMemberRequest : TeamsPlayerRequest {};
// As with the muting replies, the id is found through the base named here.
BOOST_DESCRIBE_STRUCT(TeamsKickMemberRequest, (TeamsPlayerRequest), ())
struct TeamsMutePlayerRequest : TeamsPlayerRequest {};
BOOST_DESCRIBE_STRUCT(TeamsMutePlayerRequest, (TeamsPlayerRequest), ())
struct TeamsUnmutePlayerRequest : TeamsPlayerRequest {};
BOOST_DESCRIBE_STRUCT(TeamsUnmutePlayerRequest, (TeamsPlayerRequest), ())

}  // namespace Corvane::Net

// A record used as a whole request or reply is listed here and again in TeamRequests.cpp.
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsCreateRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsUpdateRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsGetRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsChangeRankRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsRespondToJoinRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsLeaveTeamRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsLeaveTeamResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsRequestToJoinRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsRequestToJoinResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsSearchRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsSearchResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsGetMutedPlayersRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsGetMutedPlayersResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsMutePlayerResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsUnmutePlayerResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsKickMemberRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsMutePlayerRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::TeamsUnmutePlayerRequest);
