#include "net/HeartbeatViewModel.h"

#include "app/App.h"
#include "engine/TypeRegistration.h"
#include "net/HeartbeatService.h"
#include "net/webmanager/RoutineRunner.h"

ENGINE_TYPE(Corvane::HeartbeatViewModel, engine::Behaviour);

namespace Corvane {

HeartbeatViewModel::Request::Ptr HeartbeatViewModel::GetHeartbeatTime() {
  _heartbeatService = std::make_shared<HeartbeatService>();
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  return Request::Start(*_runner, &HeartbeatViewModel::GetHeartbeat);
}

engine::Routine HeartbeatViewModel::GetHeartbeat(Request::Setter resultListener) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = HeartbeatService().GetHeartbeat();
  co_await call->Call();
  ApiResponse<HeartbeatModel> response = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  if (response.Success) resultListener(response.Payload);
}

void HeartbeatViewModel::OnDestroy() { _runner.reset(); }

}  // namespace Corvane
