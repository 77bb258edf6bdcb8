#include "store/StoreService.h"

#include "engine/math/Guid.h"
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

StoreService::Call<StoreInventory> StoreService::GetStoreInventory() {
  return _webManager->MirelleWebCall<ApiResponse<StoreInventory>>(
      Post(*_webManager, &GatewayConfig::StoreGetPlayerStore));
}

StoreService::Call<boost::json::value> StoreService::PurchaseSku(
    const std::string& skuId, std::optional<CurrencyType> currencyType,
    std::function<void(const MirelleApiError&)> onError) {
  PurchaseSkuRequest request{engine::Guid::NewGuid().ToString(), skuId, currencyType};
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      Post(*_webManager, &GatewayConfig::StorePurchaseStoreOffer), std::move(onError),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(request));
}

StoreService::Call<boost::json::value> StoreService::SendStoreVisit() {
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      Post(*_webManager, &GatewayConfig::StoreSendStoreVisit));
}

}  // namespace Corvane
