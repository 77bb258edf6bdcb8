#include "progression/leagues/LeagueService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

namespace {

std::shared_ptr<MirelleWebManager::Builder> Post(MirelleWebManager& manager,
                                                 std::string (GatewayConfig::*path)() const) {
  auto builder = manager.GetRequestBuilder(MirelleWebManager::PathKey(path));
  builder->Method(Tolvar::WebManager::Method::POST);
  return builder;
}

}  // namespace

LeagueService::Call<std::vector<League>> LeagueService::GetLeagues() {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<League>>>(
      Post(*_webManager, &GatewayConfig::LeaguesGetLeagues));
}

LeagueService::Call<PlayerChestProgressResponse> LeagueService::GetPlayerProgress() {
  return _webManager->MirelleWebCall<ApiResponse<PlayerChestProgressResponse>>(
      Post(*_webManager, &GatewayConfig::LeagueChestGetPlayerChestProgress));
}

LeagueService::Call<std::vector<LockerItem>> LeagueService::GetChestLockerIds(
    const std::vector<std::string>& chestIds) {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<LockerItem>>>(
      Post(*_webManager, &GatewayConfig::LeagueChestClaimPlayerChest),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(GetChestLockerRequest{chestIds}));
}

}  // namespace Corvane
