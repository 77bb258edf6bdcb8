/*
 * Requests the roster through the gateway's web manager and keeps the selected id in
 * PlayerPreferences. Both overloads of the id accessor use the same key, so the getter reads back
 * what the setter stored.
 */
#include "decks/WayriderService.h"

#include "app/PlayerPreferences.h"
#include "net/MirelleWebManager.h"

namespace Corvane {

std::shared_ptr<Tolvar::WebManager::WebCall<std::vector<WayriderResponse>>> WayriderService::GetWayriders() {
  // The path is looked up from the Wayriders member of the gateway configuration, not written
  // here.
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Wayriders));
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<std::vector<WayriderResponse>>(builder);
}

std::string WayriderService::StandardSelectedWayriderId() const {
  return PlayerPreferences::GetString(StandardSelectedWayriderKey, "");
}

void WayriderService::StandardSelectedWayriderId(const std::string& wayriderId) {
  PlayerPreferences::SetString(StandardSelectedWayriderKey, wayriderId);
}

}  // namespace Corvane
