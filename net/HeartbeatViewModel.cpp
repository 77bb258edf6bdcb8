#include "net/HeartbeatViewModel.h"

#include "app/App.h"
#include "engine/TypeRegistration.h"
#include "net/HeartbeatService.h"

ENGINE_TYPE(Corvane::HeartbeatViewModel, Corvane::MetaViewModel);

namespace Corvane {

HeartbeatViewModel::Request::Ptr HeartbeatViewModel::GetHeartbeatTime() {
  _heartbeatService = std::make_shared<HeartbeatService>();
  return StartRequest<std::optional<HeartbeatModel>>(&HeartbeatViewModel::GetHeartbeat);
}

engine::Routine HeartbeatViewModel::GetHeartbeat(Request::Setter resultListener) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = HeartbeatService().GetHeartbeat();
  co_await call->Call();
  ApiResponse<HeartbeatModel> response = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  if (response.Success) resultListener(response.Payload);
}

}  // namespace Corvane
