/*
 * Counts the calls that are in a network failure and turns the count into one delayed notice.
 * StartDisconnect starts the notice routine, and the EndDisconnect that brings the count back to
 * zero stops it, dismisses the notice and clears the failure time by which DelayForNextAttempt
 * picks its waits. Install records the manager in a process-wide weak pointer, through which the
 * static GetDefaultContext finds the context.
 */
#include "net/GlobalWebContext.h"

#include <mutex>

#include "engine/routine/Scheduler.h"
#include "net/IGatewayDialogs.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/WebCallRegistry.h"

namespace Corvane::Net {

using namespace Tolvar::WebManager;

namespace {
std::mutex installedMutex;
std::weak_ptr<MirelleWebManager> installedManager;
}  // namespace

GlobalWebContext::GlobalWebContext(std::shared_ptr<IRoutineRunner> runner)
    : _runner(runner ? std::move(runner) : std::make_shared<HostRoutineRunner>()),
      _mainThread(std::this_thread::get_id()) {}

GlobalWebContext::~GlobalWebContext() {
  if (_disconnectTask) _disconnectTask.Stop();
}

void GlobalWebContext::Install(const std::shared_ptr<MirelleWebManager>& manager) {
  _manager = manager;
  // shared_from_this needs this object to be owned by a shared_ptr already, so Install cannot run
  // from the constructor.
  manager->SetDefaultContext(shared_from_this());
  {
    std::lock_guard lock(installedMutex);
    installedManager = manager;
  }
  WebCall<>::GetDefaultContext = &GlobalWebContext::GetDefaultContext;
}

void GlobalWebContext::Destroy() {
  HideDisconnect();
  if (auto manager = _manager.lock()) {
    // A context installed later has taken this one's place in the manager and must stay there.
    if (manager->GetDefaultContext().get() == this) manager->SetDefaultContext(nullptr);
  }
}

std::shared_ptr<IWebCallContext> GlobalWebContext::GetDefaultContext() {
  std::shared_ptr<MirelleWebManager> manager;
  {
    std::lock_guard lock(installedMutex);
    manager = installedManager.lock();
  }
  return manager ? manager->GetDefaultContext() : nullptr;
}

engine::Yield GlobalWebContext::DelayForNextAttempt() {
  double now = engine::Scheduler::Main().realtimeNow();
  // Zero stands for no failure in progress, so the first delay asked for starts the clock with an
  // elapsed time of 0.
  if (_firstFailTime == 0) _firstFailTime = now;
  double elapsed = now - _firstFailTime;
  if (_retryDelay.empty()) return engine::Yield{};
  // The first row that reaches the elapsed time wins, so rows must ascend by distance. With rows
  // (10, 1) and (60, 5), 8 s gives a delay of 1 s, 30 s gives 5 s, and 90 s falls past the table
  // to the last row's 5 s.
  for (const auto& row : _retryDelay) {
    if (elapsed <= row.distance) return engine::Seconds{row.delay};
  }
  return engine::Seconds{_retryDelay.back().delay};
}

void GlobalWebContext::StartDisconnect() {
  ++_disconnectCount;
  if (_disconnectTask) return;
  _disconnectTask = _runner->StartRoutine(ShowDisconnectAfterDelay(weak_from_this(), _showDisconnectDelay));
}

engine::Routine GlobalWebContext::ShowDisconnectAfterDelay(std::weak_ptr<GlobalWebContext> weak,
                                                           float delay) {
  co_await engine::Seconds{delay};
  // Only a weak reference is held during the wait, so a pending notice does not keep the context
  // alive.
  auto self = weak.lock();
  if (!self) co_return;
  self->_disconnectDisplay = IGatewayDialogs::Current().ShowDisconnectDialog();
  if (!self->_disconnectDisplay) self->_disconnectDisplay = [] {};
}

void GlobalWebContext::EndDisconnect() {
  --_disconnectCount;
  if (_disconnectCount > 0) return;
  // An unmatched end would leave -1 here; the reset makes the next start count from 0 to 1 again.
  _disconnectCount = 0;
  _firstFailTime = 0;
  if (_disconnectTask) _disconnectTask.Stop();
  _disconnectTask = engine::RoutineHandle();
  HideDisconnect();
}

void GlobalWebContext::HideDisconnect() {
  if (_disconnectDisplay) {
    // The member is emptied before the call, so a dismissal that comes back into HideDisconnect
    // finds nothing to dismiss twice.
    auto dismiss = std::move(_disconnectDisplay);
    _disconnectDisplay = nullptr;
    dismiss();
  }
}

}  // namespace Corvane::Net
