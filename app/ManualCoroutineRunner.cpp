#include "app/ManualCoroutineRunner.h"

#include <exception>
#include <utility>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/routine/Scheduler.h"

struct ManualCoroutineRunner::State : std::enable_shared_from_this<ManualCoroutineRunner::State> {
  engine::Routine routine;  // empty once finished or dropped
  engine::RoutineHostPtr host;
  std::string tag;
  engine::RoutineHandle pending;  // the short routine waiting to step again

  void Step();
};

namespace {

// Waits on what the runner's routine yielded, then steps it again. An
// exception raised by the awaited wait or nested routine is handed to the
// runner's routine at its await.
engine::Routine StepAfter(std::weak_ptr<ManualCoroutineRunner::State> weak, engine::Yield wait) {
  std::exception_ptr fault;
  try {
    co_await wait;
  } catch (...) {
    fault = std::current_exception();
  }
  auto state = weak.lock();
  if (!state) co_return;
  state->pending = engine::RoutineHandle();
  if (fault && state->routine && state->routine.frame()) state->routine.frame()->SetPendingException(fault);
  state->Step();
}

}  // namespace

void ManualCoroutineRunner::State::Step() {
  if (!routine) return;
  bool more = false;
  try {
    more = routine.MoveNext();
  } catch (...) {
    routine = engine::Routine();
    Tolvar::Log::Exception(tag, std::current_exception());
    return;
  }
  if (!more) {
    routine = engine::Routine();
    return;
  }
  const engine::Yield& y = routine.Current();
  if (std::holds_alternative<std::monostate>(y)) return;  // idle until the owner steps
  if (const auto* nested = std::get_if<engine::EnumPtr>(&y); nested && !*nested) return;
  pending = engine::Scheduler::Main().Start(host, StepAfter(weak_from_this(), y));
}

ManualCoroutineRunner::ManualCoroutineRunner(engine::Routine routine, const engine::Behaviour& host, std::string tag)
    : _state(std::make_shared<State>()) {
  _state->routine = std::move(routine);
  _state->host = host.routineHost();
  _state->tag = std::move(tag);
  _state->Step();
}

ManualCoroutineRunner::ManualCoroutineRunner(engine::Routine routine, std::string tag)
    : _state(std::make_shared<State>()) {
  _state->routine = std::move(routine);
  if (engine::Ref<Tolvar::App> app = Corvane::DynamicRef<>::FindByType<Tolvar::App>())
    _state->host = app->routineHost();
  _state->tag = std::move(tag);
  _state->Step();
}

ManualCoroutineRunner::~ManualCoroutineRunner() {
  if (_state->pending) _state->pending.Stop();
}

void ManualCoroutineRunner::Step() { _state->Step(); }

bool ManualCoroutineRunner::running() const { return static_cast<bool>(_state->routine); }
