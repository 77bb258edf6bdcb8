#include "net/webmanager/RoutineRunner.h"

#include "engine/routine/Scheduler.h"

namespace Tolvar::WebManager {

HostRoutineRunner::HostRoutineRunner(engine::RoutineHostPtr host) : host_(std::move(host)) {
  if (!host_) {
    host_ = std::make_shared<engine::RoutineHost>();
    host_->name = "WebCallRunner";
    host_->activeAndEnabled = true;
  }
}

engine::RoutineHandle HostRoutineRunner::StartRoutine(engine::Routine r) {
  return engine::Scheduler::Main().Start(host_, std::move(r));
}

engine::RoutineHandle HostRoutineRunner::StartRoutine(engine::EnumPtr e) {
  return engine::Scheduler::Main().Start(host_, std::move(e));
}

void HostRoutineRunner::SetEnabled(bool enabled) {
  host_->activeAndEnabled = enabled;
  if (!enabled) engine::Scheduler::Main().StopAll(host_.get());
}

}  // namespace Tolvar::WebManager
