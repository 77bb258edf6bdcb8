#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/FeatureServiceBase.h"
#include "net/FeatureUnlockedResponse.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"
#include "social/TeamRecords.h"
#include "social/TeamRequests.h"

namespace Corvane::Net {

// Gateway operations for teams apart from realtime chat: the feature switch,
// creation, lookup, editing, search, membership, ranks, muting, material
// requests and open friendly duels; the game web manager owns one. Each is
// a POST of its request record's JSON to the full address of its path key
// (looked up when the call is built, so a missing configuration fails the
// build of the call), read as the envelope of its reply. Calls come back
// unstarted; the caller runs them and reads them with
// ResponseOrThrowApiResponse. The service reports nothing itself.
//
// Create and UpdateTeam filter the texts the player typed (emoji removed,
// tabs to blanks) and write the filtered texts back into the caller's
// record. Main thread only.
class TeamsService : public FeatureServiceBase {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit TeamsService(MirelleWebManager& webManager) : FeatureServiceBase(webManager) {}

  // Every address is its path key's own.
  std::string GetBaseUri(MirelleWebManager&) override { return ""; }

  Call<FeatureUnlockedResponse> IsFeatureUnlocked();
  Call<TeamInfo> Create(TeamsCreateRequest& request);
  // {"id": null}; a null payload: the player is on no team.
  Call<std::optional<TeamInfo>> GetMyTeam();
  Call<TeamInfo> GetOtherTeam(const TeamsGetRequest& request);
  Call<TeamHeaderInfo> UpdateTeam(TeamsUpdateRequest& request);
  Call<TeamRoster> ChangeRank(const TeamsChangeRankRequest& request);
  Call<TeamRosterEntry> RespondToJoinRequest(const TeamsRespondToJoinRequest& request);
  Call<TeamRoster> KickMember(const TeamsKickMemberRequest& request);
  Call<TeamsLeaveTeamResponse> LeaveTeam(const TeamsLeaveTeamRequest& request);
  Call<TeamsRequestToJoinResponse> RequestToJoin(const TeamsRequestToJoinRequest& request);
  Call<TeamsSearchResponse> SearchForTeams(const TeamsSearchRequest& request);
  Call<TeamsGetMutedPlayersResponse> GetMutedPlayers(const TeamsGetMutedPlayersRequest& request);
  Call<TeamsMutePlayerResponse> MutePlayer(const TeamsMutePlayerRequest& request);
  Call<TeamsUnmutePlayerResponse> UnmutePlayer(const TeamsUnmutePlayerRequest& request);

  Call<GetDonationsResponse> GetDonations(const GetDonationsRequest& request);
  Call<GetDonationResponse> GetDonation(const GetDonationRequest& request);
  Call<CreateDonationResponse> CreateDonation(const CreateDonationRequest& request);
  Call<DonateToResponse> DonateToRequest(const ::Corvane::Net::DonateToRequest& request);
  Call<ClaimDonationResponse> ClaimDonation(const ClaimDonationRequest& request);

  // The reply's payload is a bare list.
  Call<std::vector<DuelRequestBlock>> GetDuelRequests(const GetDuelsRequests& request);

 private:
  std::string Url(std::string (GatewayConfig::*path)() const) const;
};

}  // namespace Corvane::Net
