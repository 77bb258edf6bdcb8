#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

namespace detail {
struct Run;
using RunPtr = std::shared_ptr<Run>;
}  // namespace detail

// Steps every started routine. The frame loop calls the three passes; a
// routine's first step runs inside Start. Main thread only.
//
// In each pass every waiting routine resumes at most once, in the order it
// began waiting; a wait begun during a pass is first checked in the next one.
// A routine that ends wakes the routines awaiting its handle right after its
// step, in the same pass.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler& Main();

  // Starts r on host and runs its first step at once; the handle comes back
  // after that step. Refused (engine error line, empty handle) when the host
  // is absent, destroyed or not active and enabled, or when the routine
  // already runs under another runner.
  RoutineHandle Start(RoutineHostPtr host, Routine r);
  RoutineHandle Start(RoutineHostPtr host, EnumPtr e);

  // Two-phase start: the handle exists before any code of the routine runs;
  // handle.Run() then runs the first step. Refused like Start.
  RoutineHandle Prepare(RoutineHostPtr host, Routine r);
  RoutineHandle Prepare(RoutineHostPtr host, EnumPtr e);

  void Stop(const RoutineHandle& handle);
  // Stops every routine hosted on host.
  void StopAll(const RoutineHost* host);

  // Routine pass of the frame: next-frame, timed, frame-count and custom waits.
  void RoutinePass();
  // After each fixed step's FixedUpdate.
  void FixedStepPass();
  // After the render phase, before deferred destroys.
  void EndOfFramePass();

  // Number of routines started and not yet ended (prepared ones included).
  std::size_t activeCount() const;
  // Number of routines hosted on host that have not ended.
  std::size_t activeCount(const RoutineHost* host) const;

  // What the waiting routines ask of the coming frames (an unpaced frame
  // loop rests while they ask nothing, FrameWake.h): polled, when some wait
  // is checked every frame (a next frame, a frame count, a custom wait, end
  // of frame, a fixed step); the earliest deadline of the waits on scaled
  // time (Time::time) and on real time (realtimeNow()), none without such
  // waits.
  struct Pending {
    bool polled = false;
    std::optional<float> scaledDeadline;
    std::optional<double> realDeadline;
  };
  Pending PendingWaits() const;

  // Tests: stops every routine and forgets all state.
  void Reset();

  // The real-time clock RealtimeSeconds waits read, in seconds since start-up.
  // Null (the default): Time::realtimeSinceStartup(), the engine clock.
  void SetRealtimeClock(std::function<double()> clock);
  double realtimeNow() const;

 private:
  friend class RoutineHandle;
  struct Entry {
    detail::RunPtr run;
    uint64_t seq;
  };
  // One wait queue: entries in the order their waits began. During its pass
  // new waits go to `incoming` and join after the entries kept.
  struct Queue {
    std::vector<Entry> items, incoming, scratch, kept;
    bool open = false;
  };

  detail::RunPtr Make(RoutineHostPtr host, EnumPtr e);
  void FirstStep(const detail::RunPtr& run);
  void Resume(const detail::RunPtr& run);
  void Advance(const detail::RunPtr& run);
  bool Park(const detail::RunPtr& run, const Yield& y);
  bool Ready(const detail::Run& run) const;
  void Finish(const detail::RunPtr& run, bool faulted, bool stopped);
  void StopRun(const detail::RunPtr& run);
  void DrainWoken();
  void Enqueue(Queue& q, const detail::RunPtr& run);
  template <class ReadyFn>
  void RunQueue(Queue& q, ReadyFn ready);

  std::vector<detail::RunPtr> runs_;  // every run not yet ended, in start order
  std::unordered_map<const RoutineHost*, std::size_t> hostRuns_;  // runs_ per host
  Queue framed_, endOfFrame_, fixed_;
  std::vector<detail::RunPtr> woken_;
  std::function<double()> realtime_;
  uint64_t seq_ = 0;
  int busy_ = 0;
  bool draining_ = false;
};

}  // namespace engine
