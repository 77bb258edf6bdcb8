/*
 * Each method sends one request record to the gateway path that its GatewayConfig member selects,
 * and the template argument fixes the record the reply is read into. Nothing is kept between
 * calls: the caller gets a call object back, runs it, and reads the payload or the refusal from it
 * afterwards.
 */
#include "social/TeamsService.h"

// The teams service's material requests and open friendly duels.

namespace Corvane::Net {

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

// The parameter type is spelled out in full because, inside the class, DonateToRequest alone would
// name this method.
TeamsService::Call<DonateToResponse> TeamsService::DonateToRequest(
    const ::Corvane::Net::DonateToRequest& request) {
  return MakeApiCall<DonateToResponse>(Url(&GatewayConfig::TeamsCraftingDonateToRequest), request);
}

TeamsService::Call<ClaimDonationResponse> TeamsService::ClaimDonation(const ClaimDonationRequest& request) {
  return MakeApiCall<ClaimDonationResponse>(Url(&GatewayConfig::TeamsCraftingClaimDonationRequest), request);
}

TeamsService::Call<std::vector<DuelRequestBlock>> TeamsService::GetDuelRequests(
    const GetDuelsRequests& request) {
  // The payload is a bare list, so the reply type is the vector itself.
  return MakeApiCall<std::vector<DuelRequestBlock>>(Url(&GatewayConfig::TeamsDuelRequests), request);
}

}  // namespace Corvane::Net
