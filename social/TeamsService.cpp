#include "social/TeamsService.h"

#include <stdexcept>

#include "app/StringExtensions.h"
#include "net/FeatureUnlockedRequest.h"

namespace Corvane::Net {

namespace {

std::optional<std::string> Filtered(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return StringExtensions::FilterUnsupportedInput(*text);
}

}  // namespace

std::string TeamsService::Url(std::string (GatewayConfig::*path)() const) const {
  auto config = _config();
  if (!config) throw std::runtime_error("no gateway configuration to address the teams service with");
  return ((*config).*path)();
}

TeamsService::Call<FeatureUnlockedResponse> TeamsService::IsFeatureUnlocked() {
  return MakeApiCall<FeatureUnlockedResponse>(Url(&GatewayConfig::TeamsFeatureUnlocked),
                                              FeatureUnlockedRequest{});
}

TeamsService::Call<TeamInfo> TeamsService::Create(TeamsCreateRequest& request) {
  request.Name = StringExtensions::FilterUnsupportedInput(request.Name);
  request.Description = Filtered(request.Description);
  return MakeApiCall<TeamInfo>(Url(&GatewayConfig::TeamsCreate), request);
}

TeamsService::Call<std::optional<TeamInfo>> TeamsService::GetMyTeam() {
  return MakeApiCall<std::optional<TeamInfo>>(Url(&GatewayConfig::TeamsGet), TeamsGetRequest{});
}

TeamsService::Call<TeamInfo> TeamsService::GetOtherTeam(const TeamsGetRequest& request) {
  return MakeApiCall<TeamInfo>(Url(&GatewayConfig::TeamsGet), request);
}

TeamsService::Call<TeamHeaderInfo> TeamsService::UpdateTeam(TeamsUpdateRequest& request) {
  request.Description = Filtered(request.Description);
  return MakeApiCall<TeamHeaderInfo>(Url(&GatewayConfig::TeamsUpdate), request);
}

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

TeamsService::Call<TeamsSearchResponse> TeamsService::SearchForTeams(const TeamsSearchRequest& request) {
  return MakeApiCall<TeamsSearchResponse>(Url(&GatewayConfig::TeamsSearch), request);
}

TeamsService::Call<TeamsGetMutedPlayersResponse> TeamsService::GetMutedPlayers(
    const TeamsGetMutedPlayersRequest& request) {
  return MakeApiCall<TeamsGetMutedPlayersResponse>(Url(&GatewayConfig::TeamsGetMutedPlayers), request);
}

TeamsService::Call<TeamsMutePlayerResponse> TeamsService::MutePlayer(const TeamsMutePlayerRequest& request) {
  return MakeApiCall<TeamsMutePlayerResponse>(Url(&GatewayConfig::TeamsMutePlayer), request);
}

TeamsService::Call<TeamsUnmutePlayerResponse> TeamsService::UnmutePlayer(
    const TeamsUnmutePlayerRequest& request) {
  return MakeApiCall<TeamsUnmutePlayerResponse>(Url(&GatewayConfig::TeamsUnmutePlayer), request);
}

TeamsService::Call<GetDonationsResponse> TeamsService::GetDonations(const GetDonationsRequest& request) {
  return MakeApiCall<GetDonationsResponse>(Url(&GatewayConfig::TeamsCraftingGetDonationsRequest), request);
}

TeamsService::Call<GetDonationResponse> TeamsService::GetDonation(const GetDonationRequest& request) {
  return MakeApiCall<GetDonationResponse>(Url(&GatewayConfig::TeamsCraftingGetDonationRequest), request);
}

TeamsService::Call<CreateDonationResponse> TeamsService::CreateDonation(
    const CreateDonationRequest& request) {
  return MakeApiCall<CreateDonationResponse>(Url(&GatewayConfig::TeamsCraftingCreateDonationRequeset),
                                             request);
}

TeamsService::Call<DonateToResponse> TeamsService::DonateToRequest(
    const ::Corvane::Net::DonateToRequest& request) {
  return MakeApiCall<DonateToResponse>(Url(&GatewayConfig::TeamsCraftingDonateToRequest), request);
}

TeamsService::Call<ClaimDonationResponse> TeamsService::ClaimDonation(const ClaimDonationRequest& request) {
  return MakeApiCall<ClaimDonationResponse>(Url(&GatewayConfig::TeamsCraftingClaimDonationRequest), request);
}

TeamsService::Call<std::vector<DuelRequestBlock>> TeamsService::GetDuelRequests(
    const GetDuelsRequests& request) {
  return MakeApiCall<std::vector<DuelRequestBlock>>(Url(&GatewayConfig::TeamsDuelRequests), request);
}

}  // namespace Corvane::Net
