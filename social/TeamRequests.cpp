/*
 * Invokes PLATFORM_JSON_INSTANTIATE once for each request and reply record that the header names
 * in a PLATFORM_JSON_EXTERN line, so the two lists work as a pair.
 */
#include "social/TeamRequests.h"

#include "platform/json/Json.h"

// The lists match one for one and in the same order; a record added to or dropped from one must
// change in the other. TeamsPlayerRequest and TeamsMutedPlayersList, being only bases, stand in
// neither.
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsCreateRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsUpdateRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsGetRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsChangeRankRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsRespondToJoinRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsLeaveTeamRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsLeaveTeamResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsRequestToJoinRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsRequestToJoinResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsSearchRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsSearchResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsGetMutedPlayersRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsGetMutedPlayersResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsMutePlayerResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsUnmutePlayerResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsKickMemberRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsMutePlayerRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamsUnmutePlayerRequest);
