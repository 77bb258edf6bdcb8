/*
 * Builds the gateway calls for reading crafting info, recycling and crafting, and returns them
 * without running them. The endpoint of each is picked by a GatewayConfig member, and the template
 * argument sets the type its payload is read as.
 */
#include "collection/CraftingService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

CraftingService::Call<CraftingInfo> CraftingService::GetCraftingInfo() {
  return _webManager->MirelleWebCall<ApiResponse<CraftingInfo>>(_webManager->GetRequestBuilder(
      &GatewayConfig::CraftingGetGraftingInfo, Tolvar::WebManager::Method::POST));
}

CraftingService::Call<RecycleInfo> CraftingService::RecycleAll() {
  return _webManager->MirelleWebCall<ApiResponse<RecycleInfo>>(_webManager->GetRequestBuilder(
      &GatewayConfig::CraftingRecycleExtraCards, Tolvar::WebManager::Method::POST));
}

CraftingService::Call<std::vector<boost::json::value>> CraftingService::Craft(
    const CraftingInfo::RecipeInfo& recipeInfo, std::function<void(const MirelleApiError&)> errorHandler) {
  // The payload stays raw JSON so that CraftingViewModel can read the items one by one and drop a
  // bad one without losing the rest. The recipe itself is the request body.
  return _webManager->MirelleWebCall<ApiResponse<std::vector<boost::json::value>>>(
      _webManager->GetRequestBuilder(&GatewayConfig::CraftingCraftCard, Tolvar::WebManager::Method::POST),
      std::move(errorHandler), std::make_shared<Tolvar::WebManager::JsonRequestWriter>(recipeInfo));
}

}  // namespace Corvane
