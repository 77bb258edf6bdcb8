#include "progression/quests/ForgeService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

ForgeService::Call<ForgeResponse> ForgeService::GetForgeOptions() {
  auto builder =
      _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::ForgeGetForgeForPlayer));
  builder->Method(Tolvar::WebManager::Method::POST);
  return _webManager->MirelleWebCall<ApiResponse<ForgeResponse>>(builder);
}

ForgeService::Call<boost::json::value> ForgeService::SelectForgeOption(const std::string& forgeId) {
  auto builder =
      _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::ForgeSelectForgeOption));
  builder->Method(Tolvar::WebManager::Method::POST);
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      builder, std::make_shared<Tolvar::WebManager::JsonRequestWriter>(SelectForgeRequest{forgeId}));
}

}  // namespace Corvane
