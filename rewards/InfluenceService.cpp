#include "rewards/InfluenceService.h"

#include "net/MirelleWebManager.h"

namespace Corvane {

std::shared_ptr<Tolvar::WebManager::WebCall<InfluenceResponse>> InfluenceService::GetCurrentInfluence() {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Influence));
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<InfluenceResponse>(builder);
}

}  // namespace Corvane
