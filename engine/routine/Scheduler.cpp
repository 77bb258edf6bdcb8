/*
 * Runs routines from start to end by stepping their stacks and parking them between steps. A step
 * ends in a yield, which Park turns into an entry in one of three queues or a place in another
 * run's waiter list; a pass or the end of the awaited run later resumes it through Resume and
 * Advance. All endings except Reset go through Finish, which collects the waiters for DrainWoken
 * to resume once no step is in progress. Routine code can call back in at nearly any point, so
 * state is updated before such code gets to run.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routine/RoutineStack.h"

namespace engine {

namespace detail {

enum class RunState { Prepared, Stepping, Waiting, Ended };
enum class WaitKind { None, Frame, Scaled, Realtime, FrameCount, EndOfFrame, Fixed, Handle };

// Everything kept about one started routine, shared by the scheduler's lists and the handles. The
// scheduler drops a run from runs_ when it ends, while a handle can still read its final flags.
struct Run {
  Scheduler* owner = nullptr;
  RoutineHostPtr host;
  RoutineStack stack;
  std::shared_ptr<RoutineFrame> claimed;  // root routine frame held by this run
  RunState state = RunState::Prepared;
  bool stopRequested = false;
  bool faulted = false;
  bool stopped = false;
  WaitKind kind = WaitKind::None;
  // Number of the current wait. A queue entry carries the same number, and one that no longer
  // matches belongs to an earlier wait and is dropped.
  uint64_t seq = 0;
  int32_t beganFrame = 0;
  int64_t frameTarget = 0;  // wide: a frame count plus any int32 length
  float scaledDeadline = 0.0f;
  double realDeadline = 0.0;
  // Not an owner. While set, Finish uses it to take this run out of the target's waiter list.
  Run* waitingOn = nullptr;            // handle wait target
  std::vector<RunPtr> waiters;         // runs waiting for this one to end
};

}  // namespace detail

using detail::Run;
using detail::RunPtr;
using detail::RunState;
using detail::WaitKind;

namespace {

bool HostCanRun(const RoutineHost* host) {
  return host != nullptr && !host->destroyed && host->activeAndEnabled;
}

// An enumerator can be the frame itself or a Routine wrapping it; both lead to the same frame, so
// the claim covers either form. Other enumerators give null and are started without a claim.
std::shared_ptr<RoutineFrame> FrameOf(const EnumPtr& e) {
  if (auto f = std::dynamic_pointer_cast<RoutineFrame>(e)) return f;
  if (const auto* r = dynamic_cast<const Routine*>(e.get())) return r->frame();
  return nullptr;
}

}  // namespace

// ---- RoutineHandle ---------------------------------------------------------

bool RoutineHandle::running() const { return run_ && run_->state != RunState::Ended; }
bool RoutineHandle::done() const { return run_ && run_->state == RunState::Ended; }
bool RoutineHandle::faulted() const { return run_ && run_->faulted; }
bool RoutineHandle::stopped() const { return run_ && run_->stopped; }

void RoutineHandle::Stop() {
  if (run_ && run_->owner) run_->owner->Stop(*this);
}

void RoutineHandle::Run() {
  if (!run_ || !run_->owner || run_->state != RunState::Prepared) return;
  run_->owner->FirstStep(run_);
}

// ---- Scheduler ---------------------------------------------------------------

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { Reset(); }

Scheduler& Scheduler::Main() {
  // Never destroyed: frames still held at exit must not run their locals'
  // destructors after the rest of the engine is gone.
  static Scheduler* main = new Scheduler;
  return *main;
}

// Checks everything before recording anything, with the claim last, so a refused start leaves
// nothing to undo. The new run is registered but has executed no code yet.
RunPtr Scheduler::Make(RoutineHostPtr host, EnumPtr e) {
  const std::string name = host ? host->name : std::string();
  if (!host) {
    Debug::LogError("Cannot start a routine without a host");
    return nullptr;
  }
  if (host->destroyed) {
    Debug::LogError("Cannot start a routine on '" + name + "': the host is destroyed");
    return nullptr;
  }
  if (!host->activeAndEnabled) {
    Debug::LogError("Cannot start a routine on '" + name +
                    "': the host is not active and enabled");
    return nullptr;
  }
  if (!e) {
    Debug::LogError("Cannot start an empty routine on '" + name + "'");
    return nullptr;
  }
  std::shared_ptr<RoutineFrame> frame = FrameOf(e);
  if (frame && !frame->Claim()) {
    Debug::LogError("Cannot start a routine on '" + name +
                    "': it already runs under another runner");
    return nullptr;
  }
  auto run = std::make_shared<Run>();
  run->owner = this;
  run->host = std::move(host);
  run->stack = RoutineStack(std::move(e));
  // Must follow the assignment above, which overwrites the halt pointer along with the levels. The
  // flag lives in the same heap object as the stack, so its address stays put.
  run->stack.SetHalt(&run->stopRequested);
  run->claimed = std::move(frame);
  runs_.push_back(run);
  // Kept in step with runs_: Finish takes one off and removes the host's entry at zero.
  ++hostRuns_[run->host.get()];
  return run;
}

RoutineHandle Scheduler::Start(RoutineHostPtr host, Routine r) {
  return Start(std::move(host), EnumPtr(r));
}

// The first step may already finish the routine, in which case the returned handle is done.
RoutineHandle Scheduler::Start(RoutineHostPtr host, EnumPtr e) {
  RunPtr run = Make(std::move(host), std::move(e));
  if (!run) return {};
  FirstStep(run);
  return RoutineHandle(run);
}

RoutineHandle Scheduler::Prepare(RoutineHostPtr host, Routine r) {
  return Prepare(std::move(host), EnumPtr(r));
}

RoutineHandle Scheduler::Prepare(RoutineHostPtr host, EnumPtr e) {
  RunPtr run = Make(std::move(host), std::move(e));
  if (!run) return {};
  return RoutineHandle(run);
}

void Scheduler::FirstStep(const RunPtr& run) {
  Resume(run);
  DrainWoken();
}

// The host is checked before each step, so a routine whose host was disabled or destroyed ends as
// stopped without running further code.
void Scheduler::Resume(const RunPtr& run) {
  if (run->state == RunState::Ended) return;
  if (!HostCanRun(run->host.get())) {
    // The host went away without telling us: the routine stops where it is.
    Finish(run, false, true);
    return;
  }
  Advance(run);
}

// Steps until the routine parks or ends. Steps can nest, because routine code may start another
// routine, so busy_ is a depth and not a flag; waiters are resumed after it falls back to zero.
void Scheduler::Advance(const RunPtr& run) {
  ++busy_;
  run->state = RunState::Stepping;
  run->kind = WaitKind::None;
  run->waitingOn = nullptr;
  for (;;) {
    const RoutineStack::Status st = run->stack.Step();
    if (st == RoutineStack::Status::Faulted) {
      Debug::LogException(run->stack.fault(), run->host->name);
      Finish(run, true, run->stopRequested);
      break;
    }
    // Tested before Done, so a routine that stops itself in its last step is reported as stopped,
    // not as finished.
    if (run->stopRequested) {
      Finish(run, false, true);
      break;
    }
    if (st == RoutineStack::Status::Done) {
      Finish(run, false, false);
      break;
    }
    // False means there is nothing to wait for, such as Frames{0} or the handle of an ended
    // routine, and the routine takes another step in the same frame.
    if (Park(run, run->stack.wait())) break;
  }
  --busy_;
}

namespace {

// A wait of NaN seconds would never be reached (no time compares at or past
// it): it is read as 0, the next frame, with an engine error line. Infinite
// lengths keep their meaning (for ever, or at once when negative).
float WaitLength(float seconds, const std::string& hostName) {
  if (!std::isnan(seconds)) return seconds;
  Debug::LogError("Routine on '" + hostName + "' waits NaN seconds; it goes on at the next frame");
  return 0.0f;
}

}  // namespace

// Records what the routine waits for and files it in the matching place. Returns false, leaving
// the run in its stepping state, when the wait is already over or cannot be honoured.
bool Scheduler::Park(const RunPtr& run, const Yield& y) {
  Queue* queue = &framed_;
  run->beganFrame = Time::frameCount;
  if (std::holds_alternative<Seconds>(y)) {
    run->kind = WaitKind::Scaled;
    run->scaledDeadline = Time::time + WaitLength(std::get<Seconds>(y).s, run->host->name);
  } else if (std::holds_alternative<RealtimeSeconds>(y)) {
    run->kind = WaitKind::Realtime;
    run->realDeadline = realtimeNow() + WaitLength(std::get<RealtimeSeconds>(y).s, run->host->name);
  } else if (std::holds_alternative<Frames>(y)) {
    const int32_t n = std::get<Frames>(y).n;
    if (n <= 0) return false;
    run->kind = WaitKind::FrameCount;
    // Begun in frame 10, Frames{3} gives target 13 and is ready in frame 13.
    run->frameTarget = int64_t{Time::frameCount} + n;
  } else if (std::holds_alternative<EndOfFrame>(y)) {
    run->kind = WaitKind::EndOfFrame;
    queue = &endOfFrame_;
  } else if (std::holds_alternative<FixedStep>(y)) {
    run->kind = WaitKind::Fixed;
    queue = &fixed_;
  } else if (const auto* h = std::get_if<RoutineHandle>(&y)) {
    Run* target = h->run_.get();
    if (!target || target->state == RunState::Ended) return false;
    // A routine waiting for itself would never end, and one on another scheduler would put its
    // waiter into the wrong woken list.
    if (target == run.get() || target->owner != this) {
      Debug::LogError("Routine on '" + run->host->name + "' waits for " +
                      (target == run.get() ? "its own handle" : "a routine of another scheduler") +
                      "; it goes on at once");
      return false;
    }
    run->kind = WaitKind::Handle;
    run->waitingOn = target;
    // Handle waits sit in no queue. The new number still outdates any entry left from an earlier
    // wait.
    run->seq = ++seq_;
    run->state = RunState::Waiting;
    target->waiters.push_back(run);
    return true;
  } else if (const auto* e = std::get_if<EnumPtr>(&y); e && !*e) {
    return false;
  } else {
    // Nothing, NextFrame, or a plain value: the next frame.
    run->kind = WaitKind::Frame;
  }
  run->state = RunState::Waiting;
  Enqueue(*queue, run);
  return true;
}

// During the queue's own pass the entry goes to incoming, so the pass neither sees it nor has its
// vector changed underneath it.
void Scheduler::Enqueue(Queue& q, const RunPtr& run) {
  run->seq = ++seq_;
  (q.open ? q.incoming : q.items).push_back(Entry{run, run->seq});
}

// The frame comparison makes even a zero or negative time wait last until a later frame.
// Seconds{0.25} begun at time 1.0 has deadline 1.25, so with steps of 0.1 it resumes near 1.3.
bool Scheduler::Ready(const Run& run) const {
  switch (run.kind) {
    case WaitKind::Frame:
      return Time::frameCount > run.beganFrame;
    case WaitKind::Scaled:
      // A time scale of zero holds scaled waits back even when their deadline has been reached.
      return Time::frameCount > run.beganFrame && Time::timeScale != 0.0f &&
             Time::time >= run.scaledDeadline;
    case WaitKind::Realtime:
      return Time::frameCount > run.beganFrame &&
             realtimeNow() >= run.realDeadline;
    case WaitKind::FrameCount:
      return Time::frameCount >= run.frameTarget;
    default:
      return true;
  }
}

// Walks the entries from scratch while resumed routines add to incoming. Waits not yet ready come
// first in the rebuilt queue and new ones after them, which preserves the order in which they
// began. The vectors are swapped and cleared rather than recreated, so their capacity serves later
// frames.
template <class ReadyFn>
void Scheduler::RunQueue(Queue& q, ReadyFn ready) {
  if (q.open) return;  // a pass does not run inside itself
  q.open = true;
  q.scratch.swap(q.items);
  for (Entry& e : q.scratch) {
    Run& run = *e.run;
    // Stopping a run does not search the queues; its entry is discarded here instead.
    if (run.state != RunState::Waiting || run.seq != e.seq) continue;  // ended or moved on
    if (ready(run)) {
      // Holds the run through its step, since ending removes it from runs_.
      RunPtr keep = std::move(e.run);
      Resume(keep);
      DrainWoken();
    } else {
      q.kept.push_back(std::move(e));
    }
  }
  q.scratch.clear();
  q.items.swap(q.kept);
  q.items.insert(q.items.end(), std::make_move_iterator(q.incoming.begin()),
                 std::make_move_iterator(q.incoming.end()));
  q.incoming.clear();
  q.kept.clear();
  q.open = false;
}

void Scheduler::RoutinePass() {
  RunQueue(framed_, [this](const Run& r) { return Ready(r); });
}

// No readiness test is needed: a wait begun in this pass lands in incoming, so it lasts until the
// next fixed step.
void Scheduler::FixedStepPass() {
  RunQueue(fixed_, [](const Run&) { return true; });
}

void Scheduler::EndOfFramePass() {
  RunQueue(endOfFrame_, [](const Run&) { return true; });
}

// Marks the run ended before anything else, so a nested call for the same run returns at once.
void Scheduler::Finish(const RunPtr& run, bool faulted, bool stopped) {
  if (run->state == RunState::Ended) return;
  run->state = RunState::Ended;
  run->faulted = faulted;
  run->stopped = stopped;
  run->kind = WaitKind::None;
  if (run->waitingOn) {
    auto& w = run->waitingOn->waiters;
    w.erase(std::remove(w.begin(), w.end(), run), w.end());
    run->waitingOn = nullptr;
  }
  auto it = std::find(runs_.begin(), runs_.end(), run);
  if (it != runs_.end()) {
    runs_.erase(it);
    auto h = hostRuns_.find(run->host.get());
    if (h != hostRuns_.end() && --h->second == 0) hostRuns_.erase(h);
  }
  // Waiters are only collected here. Resuming them on the spot would run their code in the middle
  // of this cleanup.
  for (RunPtr& w : run->waiters) {
    if (w->state == RunState::Waiting && w->waitingOn == run.get()) woken_.push_back(std::move(w));
  }
  run->waiters.clear();
  if (run->claimed) {
    run->claimed->Release();
    run->claimed.reset();
  }
  // Last: destroying the frames runs their locals' destructors, which may
  // call back into the scheduler.
  run->stack.Clear();
}

void Scheduler::StopRun(const RunPtr& run) {
  switch (run->state) {
    case RunState::Ended:
      return;
    case RunState::Stepping:
      // Its coroutine is executing right now and cannot be destroyed under itself. The stack sees
      // the flag after the step and Advance then finishes the run.
      run->stopRequested = true;  // finishes its step up to the next suspension
      return;
    default:
      // Covers waiting runs and prepared ones; the latter end without having run any code.
      Finish(run, false, true);
  }
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (!handle.run_ || handle.run_->owner != this) return;
  StopRun(handle.run_);
  DrainWoken();
}

void Scheduler::StopAll(const RoutineHost* host) {
  if (!host || hostRuns_.find(host) == hostRuns_.end()) return;
  // Works on a copy, because finishing a run erases it from runs_ and may run destructors that
  // start or stop others.
  std::vector<RunPtr> hosted;
  for (const RunPtr& r : runs_)
    if (r->host.get() == host) hosted.push_back(r);
  for (const RunPtr& r : hosted) StopRun(r);
  DrainWoken();
}

// Resumes the waiters of ended runs in a flat loop. If A awaits B and B awaits C, the end of C
// wakes B, whose end appends A to the same list, so a long chain needs no native recursion.
void Scheduler::DrainWoken() {
  if (busy_ > 0 || draining_) return;  // the outer caller drains after its step
  draining_ = true;
  for (std::size_t i = 0; i < woken_.size(); ++i) {
    // Copied and reached by index, since resuming can grow the vector and move its elements.
    RunPtr r = woken_[i];
    // A waiter may have been stopped after it was put on the list.
    if (r->state != RunState::Waiting || r->kind != WaitKind::Handle) continue;
    Resume(r);
  }
  woken_.clear();
  draining_ = false;
}

void Scheduler::SetRealtimeClock(std::function<double()> clock) { realtime_ = std::move(clock); }

double Scheduler::realtimeNow() const {
  return realtime_ ? realtime_() : Time::realtimeSinceStartup();
}

// To be asked between passes: during one, the queue's entries are spread over its other vectors
// and are not seen. Handle waits add nothing of their own, as they depend on another run's end.
Scheduler::Pending Scheduler::PendingWaits() const {
  Pending pending;
  pending.polled = !endOfFrame_.items.empty() || !fixed_.items.empty() || !woken_.empty();
  for (const Entry& e : framed_.items) {
    const Run& run = *e.run;
    if (run.state != RunState::Waiting || run.seq != e.seq) continue;
    switch (run.kind) {
      case WaitKind::Scaled:
        // The first deadline found seeds the minimum: 2.0 followed by 1.5 leaves 1.5.
        pending.scaledDeadline =
            std::min(pending.scaledDeadline.value_or(run.scaledDeadline), run.scaledDeadline);
        break;
      case WaitKind::Realtime:
        pending.realDeadline = std::min(pending.realDeadline.value_or(run.realDeadline), run.realDeadline);
        break;
      default:
        pending.polled = true;
        break;
    }
  }
  return pending;
}

std::size_t Scheduler::activeCount() const { return runs_.size(); }

std::size_t Scheduler::activeCount(const RoutineHost* host) const {
  auto it = hostRuns_.find(host);
  return it == hostRuns_.end() ? 0 : it->second;
}

void Scheduler::Reset() {
  // The lists are emptied before any frame is destroyed, so destructors that call back in find no
  // old runs registered.
  std::vector<RunPtr> runs = std::move(runs_);
  runs_.clear();
  hostRuns_.clear();
  for (Queue* q : {&framed_, &endOfFrame_, &fixed_}) {
    q->items.clear();
    q->incoming.clear();
    q->scratch.clear();
    q->kept.clear();
    q->open = false;
  }
  woken_.clear();
  for (const RunPtr& r : runs) {
    r->state = RunState::Ended;
    r->stopped = true;
    r->waiters.clear();
    r->waitingOn = nullptr;
    if (r->claimed) r->claimed->Release();
    r->claimed.reset();
  }
  // A separate loop, so that all the runs are already marked ended when the first local's
  // destructor executes.
  for (const RunPtr& r : runs) r->stack.Clear();
  seq_ = 0;
  busy_ = 0;
  draining_ = false;
}

}  // namespace engine
