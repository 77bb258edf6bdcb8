/*
 * Starts routines on the main scheduler under a single host, which the constructor creates when
 * given none, so the other methods use _host without a null check. Enabling again restarts nothing
 * that SetEnabled(false) stopped.
 */
#include "net/webmanager/RoutineRunner.h"

#include "engine/routine/Scheduler.h"

namespace Tolvar::WebManager {

HostRoutineRunner::HostRoutineRunner(engine::RoutineHostPtr host) : _host(std::move(host)) {
  if (!_host) {
    _host = std::make_shared<engine::RoutineHost>();
    _host->name = "WebCallRunner";
    _host->activeAndEnabled = true;
  }
}

engine::RoutineHandle HostRoutineRunner::StartRoutine(engine::Routine r) {
  return engine::Scheduler::Main().Start(_host, std::move(r));
}

engine::RoutineHandle HostRoutineRunner::StartRoutine(engine::EnumPtr e) {
  return engine::Scheduler::Main().Start(_host, std::move(e));
}

void HostRoutineRunner::SetEnabled(bool enabled) {
  _host->activeAndEnabled = enabled;
  if (!enabled) engine::Scheduler::Main().StopAll(_host.get());
}

}  // namespace Tolvar::WebManager
