/*
 * Runs tasks as separate routines and lets a caller wait for them in the order they were added.
 * AddTask wraps a task in Track, which marks its entry complete; a wait starts Drain to take
 * entries off the front, while WaitRoutine watches _isWaiting and the deadline. The routines share
 * the state by shared_ptr, so it outlives the WaitForTasks object if they still need it.
 */
#include "common/WaitForTasks.h"

#include <utility>

#include "engine/Time.h"
#include "engine/routine/Scheduler.h"

namespace Corvane::Util {

struct WaitForTasks::Shared {
  int _nextId = 1;
  std::vector<std::shared_ptr<Entry>> _activeCoroutines;
  float _timeout = 0;
  std::string _logTag;
  engine::RoutineHostPtr _routineHost;
  bool _isWaiting = false;
};

namespace {

using SharedPtr = std::shared_ptr<WaitForTasks::Shared>;
using EntryPtr = std::shared_ptr<WaitForTasks::Entry>;

// Runs the task to its end, then marks its entry complete. A task that ends
// with an exception has ended too: its entry completes and the exception goes
// on to the scheduler, which logs it.
engine::Routine Track(engine::Routine task, EntryPtr entry) {
  try {
    co_await task;
  } catch (...) {
    // Drain polls this flag, so a task that threw would otherwise hold it up for good.
    entry->isComplete = true;
    throw;
  }
  entry->isComplete = true;
}

engine::Routine Drain(SharedPtr s, const void* tag) {
  while (!s->_activeCoroutines.empty()) {
    // The entry leaves the list before it is waited for. The list is read afresh each round, which
    // picks up tasks added meanwhile.
    EntryPtr entry = s->_activeCoroutines.front();
    s->_activeCoroutines.erase(s->_activeCoroutines.begin());
    if (tag != nullptr && entry->tag == tag) break;
    while (!entry->isComplete) co_await engine::NextFrame{};
  }
  s->_isWaiting = false;
}

engine::Routine WaitRoutine(SharedPtr s, const void* tag) {
  if (s->_activeCoroutines.empty()) co_return;
  // Set before the drain starts: if the drain finished at once, setting the flag afterwards would
  // leave the wait running to its time-out.
  s->_isWaiting = true;
  engine::Scheduler::Main().Start(s->_routineHost, Drain(s, tag));
  // A time-out of 5 taken at 100 ends the wait at 105. The negated comparison below also ends it
  // when the time-out is NaN.
  double deadline = engine::Time::realtimeSinceStartup() + static_cast<double>(s->_timeout);
  // Kept in a named local: the wait outlives the await expression.
  engine::EnumPtr over =
      engine::Until([s, deadline] { return !s->_isWaiting || !(engine::Time::realtimeSinceStartup() < deadline); });
  co_await over;
}

}  // namespace

WaitForTasks::WaitForTasks(std::string logTag, float timeoutDelay, const engine::Behaviour& routineHost)
    : _s(std::make_shared<Shared>()) {
  _s->_logTag = std::move(logTag);
  _s->_timeout = timeoutDelay;
  _s->_routineHost = routineHost.routineHost();
}

WaitForTasks::WaitForTasks(std::shared_ptr<Shared> s) : _s(std::move(s)) {}

engine::RoutineHandle WaitForTasks::AddTask(engine::Routine task, const void* tag) {
  if (!task) return {};
  auto entry = std::make_shared<Entry>();
  entry->tag = tag;
  entry->id = _s->_nextId++;
  engine::RoutineHandle handle = engine::Scheduler::Main().Start(_s->_routineHost, Track(std::move(task), entry));
  _s->_activeCoroutines.push_back(std::move(entry));
  return handle;
}

engine::RoutineHandle WaitForTasks::WaitForAllTasks(std::string_view) {
  return engine::Scheduler::Main().Start(_s->_routineHost, WaitRoutine(_s, nullptr));
}

engine::RoutineHandle WaitForTasks::WaitForTasksUpTo(std::string_view, const void* tag) {
  return engine::Scheduler::Main().Start(_s->_routineHost, WaitRoutine(_s, tag));
}

WaitForTasks WaitForTasks::Clone() const {
  // Copies the pointers, not the entries: a completion shows in both sets, but adding or draining
  // in one leaves the other's list alone.
  auto copy = std::make_shared<Shared>(*_s);
  copy->_isWaiting = false;
  return WaitForTasks(std::move(copy));
}

std::vector<WaitForTasks::Entry> WaitForTasks::entries() const {
  std::vector<Entry> out;
  for (const auto& e : _s->_activeCoroutines) out.push_back(*e);
  return out;
}

bool WaitForTasks::isWaiting() const { return _s->_isWaiting; }
const std::string& WaitForTasks::logTag() const { return _s->_logTag; }
float WaitForTasks::timeout() const { return _s->_timeout; }

}  // namespace Corvane::Util
