/*
 * Builds the gateway calls for leagues: each method pairs a GatewayConfig path with POST, names
 * the reply type to read, and hands the call object back for the caller to run and unpack.
 */
#include "progression/leagues/LeagueService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

LeagueService::Call<std::vector<League>> LeagueService::GetLeagues() {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<League>>>(
      _webManager->GetRequestBuilder(&GatewayConfig::LeaguesGetLeagues, Tolvar::WebManager::Method::POST));
}

LeagueService::Call<PlayerChestProgressResponse> LeagueService::GetPlayerProgress() {
  return _webManager->MirelleWebCall<ApiResponse<PlayerChestProgressResponse>>(_webManager->GetRequestBuilder(
      &GatewayConfig::LeagueChestGetPlayerChestProgress, Tolvar::WebManager::Method::POST));
}

LeagueService::Call<std::vector<LockerItem>> LeagueService::GetChestLockerIds(
    const std::vector<std::string>& chestIds) {
  // The ids go out as a JSON body in the order given, for example {"ids":["a","b"]}; the other two
  // calls pass no body writer.
  return _webManager->MirelleWebCall<ApiResponse<std::vector<LockerItem>>>(
      _webManager->GetRequestBuilder(&GatewayConfig::LeagueChestClaimPlayerChest,
                                     Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(GetChestLockerRequest{chestIds}));
}

}  // namespace Corvane
