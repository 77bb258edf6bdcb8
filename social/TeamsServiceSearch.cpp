/*
 * Team search and the mute list go out as one gateway call each, with the path chosen by a
 * GatewayConfig member and the reply type by the template argument. The caller runs the returned
 * call and reads its payload.
 */
#include "social/TeamsService.h"

// The teams service's team search and its muting of players.

namespace Corvane::Net {

TeamsService::Call<TeamsSearchResponse> TeamsService::SearchForTeams(const TeamsSearchRequest& request) {
  return MakeApiCall<TeamsSearchResponse>(Url(&GatewayConfig::TeamsSearch), request);
}

TeamsService::Call<TeamsGetMutedPlayersResponse> TeamsService::GetMutedPlayers(
    const TeamsGetMutedPlayersRequest& request) {
  return MakeApiCall<TeamsGetMutedPlayersResponse>(Url(&GatewayConfig::TeamsGetMutedPlayers), request);
}

// Like UnmutePlayer, it answers with the list of muted players after the change.
TeamsService::Call<TeamsMutePlayerResponse> TeamsService::MutePlayer(const TeamsMutePlayerRequest& request) {
  return MakeApiCall<TeamsMutePlayerResponse>(Url(&GatewayConfig::TeamsMutePlayer), request);
}

TeamsService::Call<TeamsUnmutePlayerResponse> TeamsService::UnmutePlayer(
    const TeamsUnmutePlayerRequest& request) {
  return MakeApiCall<TeamsUnmutePlayerResponse>(Url(&GatewayConfig::TeamsUnmutePlayer), request);
}

}  // namespace Corvane::Net
