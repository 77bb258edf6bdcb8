#include "collection/CraftingService.h"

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

CraftingService::Call<CraftingInfo> CraftingService::GetCraftingInfo() {
  return _webManager->MirelleWebCall<ApiResponse<CraftingInfo>>(
      Post(*_webManager, &GatewayConfig::CraftingGetGraftingInfo));
}

CraftingService::Call<RecycleInfo> CraftingService::RecycleAll() {
  return _webManager->MirelleWebCall<ApiResponse<RecycleInfo>>(
      Post(*_webManager, &GatewayConfig::CraftingRecycleExtraCards));
}

CraftingService::Call<std::vector<boost::json::value>> CraftingService::Craft(
    const CraftingInfo::RecipeInfo& recipeInfo, std::function<void(const MirelleApiError&)> errorHandler) {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<boost::json::value>>>(
      Post(*_webManager, &GatewayConfig::CraftingCraftCard), std::move(errorHandler),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(recipeInfo));
}

}  // namespace Corvane
