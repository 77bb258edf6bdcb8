/*
 * Runs one heartbeat as a request: GetHeartbeatTime starts the GetHeartbeat routine, which obtains
 * the gateway client, awaits the call and passes the payload to the request's setter.
 */
#include "net/HeartbeatViewModel.h"

#include <stdexcept>

#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "net/HeartbeatService.h"
#include "net/MirelleWebManager.h"

ENGINE_TYPE(Corvane::HeartbeatViewModel, Corvane::MetaViewModel);

namespace Corvane {

HeartbeatViewModel::Request::Ptr HeartbeatViewModel::GetHeartbeatTime() {
  _heartbeatService = std::make_shared<HeartbeatService>();
  return StartRequest<std::optional<HeartbeatModel>>(
      [this](Request::Setter resultListener) { return GetHeartbeat(std::move(resultListener)); });
}

engine::Routine HeartbeatViewModel::GetHeartbeat(Request::Setter resultListener) {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (!_webManager) throw RequestFault::Other("no gateway client was given to send the heartbeat with");
  // The local shared_ptr keeps the manager alive while the routine is suspended in the call.
  const std::shared_ptr<MirelleWebManager> webManager = _webManager();
  if (!webManager) throw std::runtime_error("no web manager to send the heartbeat with");
  auto call = HeartbeatService::GetHeartbeat(*webManager);
  co_await call->Call();
  ApiResponse<HeartbeatModel> response = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  // An envelope without success leaves the setter uncalled, so the request ends with no record
  // instead of a fault.
  if (response.Success) resultListener(response.Payload);
}

}  // namespace Corvane
