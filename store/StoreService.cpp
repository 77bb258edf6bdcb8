/*
 * Builds the gateway calls of the store: each method names its endpoint by a GatewayConfig member,
 * gets a POST request builder from the web manager and hands the finished call object back. The
 * purchase alone adds a JSON body and an error callback.
 */
#include "store/StoreService.h"

#include "engine/math/Guid.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

StoreService::Call<StoreInventory> StoreService::GetStoreInventory() {
  return _webManager->MirelleWebCall<ApiResponse<StoreInventory>>(
      _webManager->GetRequestBuilder(&GatewayConfig::StoreGetPlayerStore, Tolvar::WebManager::Method::POST));
}

StoreService::Call<boost::json::value> StoreService::PurchaseSku(
    const std::string& skuId, std::optional<CurrencyType> currencyType,
    std::function<void(const MirelleApiError&)> onError) {
  // The transaction id is drawn per method call, so two purchases of one offer go out under
  // different ids.
  PurchaseSkuRequest request{engine::Guid::NewGuid().ToString(), skuId, currencyType};
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      _webManager->GetRequestBuilder(&GatewayConfig::StorePurchaseStoreOffer,
                                     Tolvar::WebManager::Method::POST),
      std::move(onError), std::make_shared<Tolvar::WebManager::JsonRequestWriter>(request));
}

StoreService::Call<boost::json::value> StoreService::SendStoreVisit() {
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      _webManager->GetRequestBuilder(&GatewayConfig::StoreSendStoreVisit, Tolvar::WebManager::Method::POST));
}

}  // namespace Corvane
