/*
 * Builds the GET call for the influence reply and instantiates that reply's JSON code; the caller
 * has to start the call.
 */
#include "rewards/InfluenceService.h"

#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"

namespace Corvane {

std::shared_ptr<Tolvar::WebManager::WebCall<InfluenceResponse>> InfluenceService::GetCurrentInfluence() {
  return _webManager->MirelleWebCall<InfluenceResponse>(
      _webManager->GetRequestBuilder(&GatewayConfig::Influence, Tolvar::WebManager::Method::GET));
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::InfluenceResponse);
