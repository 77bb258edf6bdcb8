/*
 * Turns each forge request into a POST call whose endpoint is picked by a GatewayConfig member,
 * with the reply wrapped in ApiResponse.
 */
#include "progression/quests/ForgeService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

ForgeService::Call<ForgeResponse> ForgeService::GetForgeOptions() {
  return _webManager->MirelleWebCall<ApiResponse<ForgeResponse>>(_webManager->GetRequestBuilder(
      &GatewayConfig::ForgeGetForgeForPlayer, Tolvar::WebManager::Method::POST));
}

// The reply is kept as a plain JSON value, so its shape is not checked here.
ForgeService::Call<boost::json::value> ForgeService::SelectForgeOption(const std::string& forgeId) {
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      _webManager->GetRequestBuilder(&GatewayConfig::ForgeSelectForgeOption,
                                     Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(SelectForgeRequest{forgeId}));
}

}  // namespace Corvane
