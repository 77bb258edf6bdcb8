/*
 * Puts the heartbeat call together from the manager's request builder, configured path and handler
 * chain, and returns it for the caller to run with Call.
 */
#include "net/HeartbeatService.h"

#include "net/MirelleWebManager.h"

namespace Corvane {

std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<HeartbeatModel>>> HeartbeatService::GetHeartbeat(
    MirelleWebManager& webManager) {
  auto builder = webManager.GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Heartbeat));
  builder->Method(Tolvar::WebManager::Method::POST);
  return webManager.MirelleWebCall<ApiResponse<HeartbeatModel>>(builder, nullptr, nullptr,
                                                                webManager.MirelleHandlerChain());
}

}  // namespace Corvane
