#include "social/TeamsService.h"

// The teams service's membership calls: ranks, join requests, kicks and
// leaving. Apart from the team calls so that each unit compiles the replies
// of its own calls only.

namespace Corvane::Net {

TeamsService::Call<TeamRoster> TeamsService::ChangeRank(const TeamsChangeRankRequest& request) {
  return MakeApiCall<TeamRoster>(Url(&GatewayConfig::TeamsChangeRank), request);
}

TeamsService::Call<TeamRosterEntry> TeamsService::RespondToJoinRequest(
    const TeamsRespondToJoinRequest& request) {
  return MakeApiCall<TeamRosterEntry>(Url(&GatewayConfig::TeamsRespondToJoinRequest), request);
}

TeamsService::Call<TeamRoster> TeamsService::KickMember(const TeamsKickMemberRequest& request) {
  return MakeApiCall<TeamRoster>(Url(&GatewayConfig::TeamsKickMember), request);
}

TeamsService::Call<TeamsLeaveTeamResponse> TeamsService::LeaveTeam(const TeamsLeaveTeamRequest& request) {
  return MakeApiCall<TeamsLeaveTeamResponse>(Url(&GatewayConfig::TeamsLeave), request);
}

TeamsService::Call<TeamsRequestToJoinResponse> TeamsService::RequestToJoin(
    const TeamsRequestToJoinRequest& request) {
  return MakeApiCall<TeamsRequestToJoinResponse>(Url(&GatewayConfig::TeamsRequestToJoin), request);
}

}  // namespace Corvane::Net
