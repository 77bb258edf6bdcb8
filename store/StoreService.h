#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/value.hpp>

#include "net/ApiResponse.h"
#include "net/MirelleApiErrorHandler.h"
#include "net/webmanager/WebCall.h"
#include "store/StoreInventory.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The store on the gateway: the player's catalogue, a purchase in game
// currency and the store-visit report. Each call is a POST with the standard
// chain, returned unstarted for the caller to run; the game web manager owns
// the one service.
class StoreService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;
  using StoreInventory = ::Corvane::StoreInventory;

  explicit StoreService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<StoreInventory> GetStoreInventory();
  // Sends a new PurchaseSkuRequest; onError receives the body of a 400 reply.
  Call<boost::json::value> PurchaseSku(const std::string& skuId, std::optional<CurrencyType> currencyType,
                                       std::function<void(const MirelleApiError&)> onError);
  Call<boost::json::value> SendStoreVisit();

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
