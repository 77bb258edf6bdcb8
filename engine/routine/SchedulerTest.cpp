/*
 * Checks when a scheduler resumes coroutine routines, in what order, and what stops, restarts or
 * fails them. The small coroutines push strings into a shared trace, often tagged with
 * Time::frameCount, so comparing the trace with an exact list proves order and frame at once. The
 * fixture supplies a fresh scheduler, host, trace and log capture for each test. Start runs a
 * routine up to its first wait, and the driver then moves the clock and the passes on. Where a
 * test needs to act between the phases of a frame, it calls BeginFrame, RoutinePass and
 * EndOfFramePass itself.
 */
#include "engine/routine/Scheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/routine/RoutineTestSupport.h"

namespace engine {
namespace {

using test::FrameDriver;
using test::LogCapture;
using test::MakeHost;
using Trace = std::vector<std::string>;

class SchedulerTest : public ::testing::Test {
 protected:
  Scheduler sched;
  // Takes sched, so it must be declared after it: members are initialised in the order of
  // declaration.
  FrameDriver drive{sched};
  RoutineHostPtr host = MakeHost("Host");
  Trace trace;
  LogCapture log;
};

// The co_return makes this a coroutine, so the push happens in its first step and not at the call.
// The Prepare test depends on that difference.
Routine Mark(Trace* t, std::string name) {
  t->push_back(name);
  co_return;
}

// The name is taken by value because it is read again after a wait, when a caller's temporary
// would be gone. With frames = 2, started in frame f, it pushes in f and f+1, and its "end" entry
// comes in f+2.
Routine MarkEachFrame(Trace* t, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    t->push_back(name + std::to_string(Time::frameCount));
    co_await NextFrame{};
  }
  t->push_back(name + "end");
}

// ---- first step, two-phase start ------------------------------------------

Routine StepsThenWaits(Trace* t) {
  t->push_back("a");
  co_await NextFrame{};
  t->push_back("b");
}

TEST_F(SchedulerTest, StartRunsTheFirstStepBeforeReturning) {
  RoutineHandle h = sched.Start(host, StepsThenWaits(&trace));
  EXPECT_EQ(trace, Trace({"a"}));
  EXPECT_TRUE(h.running());
  EXPECT_FALSE(h.done());

  RoutineHandle ended = sched.Start(host, Mark(&trace, "quick"));
  // No frame was driven, so the whole body must have run inside Start.
  EXPECT_TRUE(ended.done()) << "a routine that ends in its first step returns a finished handle";
  EXPECT_FALSE(ended.running());
  EXPECT_FALSE(ended.faulted());
}

TEST_F(SchedulerTest, PrepareKeepsTheFirstStepUntilRun) {
  RoutineHandle h = sched.Prepare(host, Mark(&trace, "ran"));
  ASSERT_TRUE(h);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(h.running());
  // A prepared routine already counts as active although none of its body has run.
  EXPECT_EQ(sched.activeCount(), 1u);

  h.Run();
  EXPECT_EQ(trace, Trace({"ran"}));
  EXPECT_TRUE(h.done());
  h.Run();  // a second Run does nothing
  EXPECT_EQ(trace.size(), 1u);

  // A prepared routine that is stopped before Run never runs.
  RoutineHandle never = sched.Prepare(host, Mark(&trace, "never"));
  // Stop comes before the first step here, so the later Run must find the routine ended and leave
  // the trace at one entry.
  never.Stop();
  never.Run();
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_TRUE(never.stopped());
}

// ---- nesting and custom waits ----------------------------------------------

Routine Leaf(Trace* t, bool wait) {
  // The flag chooses whether the innermost of three nested routines suspends, which is the one
  // thing that can make the chain take time.
  t->push_back("leaf");
  if (wait) co_await NextFrame{};
  t->push_back("leaf-end");
}

Routine Middle(Trace* t, bool wait) {
  co_await Leaf(t, wait);
  t->push_back("middle-end");
}

Routine Outer(Trace* t, bool wait) {
  co_await Middle(t, wait);
  t->push_back("outer-end@" + std::to_string(Time::frameCount));
}

// Without a wait, all four entries appear inside Start, in frame f. With one NextFrame in the
// leaf, the whole chain ends in f+1: unwinding through two parents adds no further frame.
TEST_F(SchedulerTest, NestedRoutinesRunInlineAndCostNoFrames) {
  const int f = Time::frameCount;
  RoutineHandle h = sched.Start(host, Outer(&trace, false));
  EXPECT_TRUE(h.done());
  EXPECT_EQ(trace, Trace({"leaf", "leaf-end", "middle-end", "outer-end@" + std::to_string(f)}));

  trace.clear();
  h = sched.Start(host, Outer(&trace, true));
  // The wait in the leaf suspends its parents too, so Start returns with one entry.
  EXPECT_EQ(trace, Trace({"leaf"}));
  drive.Frame();
  EXPECT_TRUE(h.done());
  EXPECT_EQ(trace, Trace({"leaf", "leaf-end", "middle-end", "outer-end@" + std::to_string(f + 1)}));
}

struct CountingWait final : KeepWaiting {
  int polls = 0;
  int doneAt = 0;  // poll number that answers done
  explicit CountingWait(int d) : doneAt(d) {}
  // Counts the call before comparing. With doneAt = 2, poll 1 gives 1 < 2 and keeps waiting, and
  // poll 2 gives 2 < 2, which is false, and ends the wait.
  bool keepWaiting() override { return ++polls < doneAt; }
};

Routine AwaitCustom(Trace* t, std::shared_ptr<CountingWait> w) {
  co_await w;  // a shared_ptr of a class derived from KeepWaiting
  t->push_back("after@" + std::to_string(Time::frameCount));
}

TEST_F(SchedulerTest, CustomWaitIsPolledAtOnceThenOncePerPass) {
  struct Case {
    int doneAtPoll;
    int framesUntilDone;
  };
  // For doneAtPoll = 4, poll 1 happens at the await in frame f, and polls 2, 3 and 4 in frames f+1
  // to f+3. Hence framesUntilDone is one less than the poll number.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.doneAtPoll);
    trace.clear();
    auto w = std::make_shared<CountingWait>(c.doneAtPoll);
    const int f = Time::frameCount;
    sched.Start(host, AwaitCustom(&trace, w));
    EXPECT_EQ(w->polls, 1) << "polled at the await";
    for (int i = 0; i < c.framesUntilDone; ++i) drive.Frame();
    EXPECT_EQ(trace, Trace({"after@" + std::to_string(f + c.framesUntilDone)}));
    EXPECT_EQ(w->polls, c.doneAtPoll);
    // One more frame shows that the finished wait has been dropped: a further poll would raise the
    // count.
    drive.Frame();
    EXPECT_EQ(w->polls, c.doneAtPoll) << "not polled after it answered done";
  }
}

TEST_F(SchedulerTest, OperationCompletedBeforeThePassResumesItsWaiterInThatPass) {
  struct Operation final : KeepWaiting {
    bool isDone = false;
    bool keepWaiting() override { return !isDone; }
  };
  auto op = std::make_shared<Operation>();
  struct Local {
    // A static member of a local struct keeps the coroutine beside its test, and its arguments
    // live in the coroutine frame instead of in a lambda's captures.
    static Routine Await(Trace* t, std::shared_ptr<Operation> o) {
      co_await o;
      t->push_back("loaded@" + std::to_string(Time::frameCount));
    }
  };
  sched.Start(host, Local::Await(&trace, op));
  drive.Frame();
  EXPECT_TRUE(trace.empty());
  // The frame is split by hand so that the flag can change after the frame has begun but before
  // its routine pass polls the operation.
  drive.BeginFrame();
  op->isDone = true;  // completes in the platform phase of this frame
  sched.RoutinePass();
  EXPECT_EQ(trace, Trace({"loaded@" + std::to_string(Time::frameCount)}));
}

// ---- frame-based waits -------------------------------------------------------

Routine YieldNextFrame(Trace* t) {
  co_await NextFrame{};
  t->push_back("next@" + std::to_string(Time::frameCount));
}
Routine YieldValue(Trace* t) {
  // A plain yielded value is expected to act just like NextFrame, whatever the value is.
  co_yield 42;
  t->push_back("next@" + std::to_string(Time::frameCount));
}
Routine YieldNothing(Trace* t) {
  co_yield nullptr;
  t->push_back("next@" + std::to_string(Time::frameCount));
}

TEST_F(SchedulerTest, NextFrameAndPlainValuesResumeInTheNextFramesPass) {
  using Maker = Routine (*)(Trace*);
  // The three makers push the same label, so a single expectation covers them.
  for (Maker make : {&YieldNextFrame, &YieldValue, &YieldNothing}) {
    trace.clear();
    const int f = Time::frameCount;
    sched.Start(host, make(&trace));
    // Both passes of the starting frame are run on purpose. A scheduler that resumed on the next
    // pass, without comparing frames, would fail here.
    sched.RoutinePass();  // this frame's pass: too early
    sched.EndOfFramePass();
    EXPECT_TRUE(trace.empty());
    drive.Frame();
    EXPECT_EQ(trace, Trace({"next@" + std::to_string(f + 1)}));
  }
}

Routine WaitSeconds(Trace* t, float s) {
  co_await Seconds{s};
  t->push_back("at " + std::to_string(Time::frameCount));
}

TEST_F(SchedulerTest, SecondsResumeOnScaledTimeAtTheEarliestNextFrame) {
  struct Case {
    float seconds;
    float scale;
    int framesOf100ms;  // frame (after the start) in which it resumes; -1: never in 20
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN is read as 0; infinity waits for ever, minus infinity not at all.
  for (Case c : {Case{0.0f, 1.0f, 1}, Case{0.25f, 1.0f, 3}, Case{0.25f, 0.5f, 5}, Case{0.3f, 0.0f, -1},
                 Case{0.0f, 0.0f, -1}, Case{nan, 1.0f, 1}, Case{inf, 1.0f, -1}, Case{-inf, 1.0f, 1}}) {
    SCOPED_TRACE(c.seconds);
    SCOPED_TRACE(c.scale);
    trace.clear();
    Time::timeScale = c.scale;
    const int f = Time::frameCount;
    RoutineHandle h = sched.Start(host, WaitSeconds(&trace, c.seconds));
    int resumedAfter = -1;
    // Ends at the first entry. Twenty frames without one leave resumedAfter at -1, which is what
    // the "never" rows expect.
    for (int i = 1; i <= 20 && trace.empty(); ++i) {
      drive.Frame(0.1f);
      if (!trace.empty()) resumedAfter = i;
    }
    EXPECT_EQ(resumedAfter, c.framesOf100ms);
    if (resumedAfter > 0) {
      EXPECT_EQ(trace[0], "at " + std::to_string(f + resumedAfter));
    }
    // Ends the waits that never resumed, so that they cannot write into the trace of a later case
    // once the scale is back at 1.
    h.Stop();
    Time::timeScale = 1.0f;
  }
}

Routine WaitReal(Trace* t, std::string name, float s) {
  co_await RealtimeSeconds{s};
  t->push_back(name + "@" + std::to_string(Time::frameCount));
}

// The driver's default frame is 0.1 s of real time. The first 0.5 s wait begins in frame f and
// ends in f+5; the second begins in f+2 and ends in f+7, so each deadline counts from its own
// await.
TEST_F(SchedulerTest, RealtimeSecondsRunAtTimeScaleZeroWithADeadlinePerRoutine) {
  Time::timeScale = 0.0f;
  const int f = Time::frameCount;
  const RealtimeSeconds shared{0.5f};  // one value shared by two routines
  sched.Start(host, WaitReal(&trace, "first", shared.s));
  drive.Frames(2);  // 0.2 s later the second one begins
  sched.Start(host, WaitReal(&trace, "second", shared.s));
  drive.Frames(3);
  EXPECT_EQ(trace, Trace({"first@" + std::to_string(f + 5)}));
  drive.Frames(2);
  EXPECT_EQ(trace, Trace({"first@" + std::to_string(f + 5), "second@" + std::to_string(f + 7)}));

  // A NaN length is reported and read as 0; infinity never comes.
  trace.clear();
  sched.Start(host, WaitReal(&trace, "nan", std::numeric_limits<float>::quiet_NaN()));
  RoutineHandle never = sched.Start(host, WaitReal(&trace, "inf", std::numeric_limits<float>::infinity()));
  drive.Frame();
  // Even a jump of 1e30 s must not satisfy an infinite wait. The NaN wait had already ended one
  // frame earlier, hence frameCount - 1 below.
  drive.AdvanceReal(1e30);
  drive.Frame();
  EXPECT_EQ(trace, Trace({"nan@" + std::to_string(Time::frameCount - 1)}));
  EXPECT_EQ(log.Count("Error: Routine on 'Host' waits NaN seconds"), 1u)
      << ::testing::PrintToString(log.Lines());
  never.Stop();

  // Real time spent without frames counts at the next frame.
  trace.clear();
  sched.Start(host, WaitReal(&trace, "bg", 600.0f));
  drive.AdvanceReal(700.0);
  drive.Frame();
  EXPECT_EQ(trace.size(), 1u);
}

Routine WaitFrames(Trace* t, std::string name, int n) {
  co_await Frames{n};
  t->push_back(name + "@" + std::to_string(Time::frameCount));
}

TEST_F(SchedulerTest, FramesGoOnAtThePollNFramesLater) {
  // Setting the counter lets the expectations use literal frame numbers. A three-frame wait begun
  // in frame 10 ends at 10 + 3 = 13.
  Time::frameCount = 9;
  drive.Frame();  // frame 10
  sched.Start(host, WaitFrames(&trace, "a", 3));
  drive.Frames(2);  // 11, 12
  EXPECT_TRUE(trace.empty());
  drive.Frame();  // 13
  EXPECT_EQ(trace, Trace({"a@13"}));

  // Per-routine deadline: begun in frames 13 and 15, five frames each.
  trace.clear();
  sched.Start(host, WaitFrames(&trace, "x", 5));
  drive.Frames(2);
  sched.Start(host, WaitFrames(&trace, "y", 5));
  // Moves from frame 15 to 20, which covers both deadlines: 13 + 5 = 18 for x and 15 + 5 = 20 for
  // y.
  drive.Frames(5);
  EXPECT_EQ(trace, Trace({"x@18", "y@20"}));

  // With n at or below zero the entry must appear inside Start, so the frame is still 20. The
  // smallest int32_t checks that a large negative count is not turned into a long wait.
  for (int n : {0, -1, std::numeric_limits<int32_t>::min()}) {
    trace.clear();
    sched.Start(host, WaitFrames(&trace, "now", n));
    EXPECT_EQ(trace, Trace({"now@20"})) << n;
  }

  // The longest wait is not cut short by the frame counter's range.
  trace.clear();
  // Frame 20 plus 2147483647 does not fit in 32 bits. A target that wrapped round to a negative
  // number would already be passed, and the routine would resume within these three frames.
  RoutineHandle longest = sched.Start(host, WaitFrames(&trace, "max", std::numeric_limits<int32_t>::max()));
  drive.Frames(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(longest.running());
  longest.Stop();
}

Routine WaitPredicate(Trace* t, bool until, std::shared_ptr<int> counter, int threshold) {
  // Each call adds one to the shared counter, so the counter also tells how often the scheduler
  // asked. While gets the negated predicate, which makes both forms end on the same call.
  auto pred = [counter, threshold] { return ++*counter >= threshold; };
  EnumPtr wait = until ? Until(pred) : While([pred] { return !pred(); });
  co_await wait;
  t->push_back("go@" + std::to_string(Time::frameCount));
}

TEST_F(SchedulerTest, UntilAndWhileAreCheckedAtOnceThenOncePerFrame) {
  for (bool until : {true, false}) {
    for (int threshold : {1, 3}) {
      SCOPED_TRACE(std::to_string(until) + "/" + std::to_string(threshold));
      trace.clear();
      auto counter = std::make_shared<int>(0);
      const int f = Time::frameCount;
      sched.Start(host, WaitPredicate(&trace, until, counter, threshold));
      EXPECT_EQ(*counter, 1);
      // The first check was made at the await, so threshold 3 needs two more frames, and threshold
      // 1 needs none.
      drive.Frames(threshold - 1);
      EXPECT_EQ(trace, Trace({"go@" + std::to_string(f + threshold - 1)}));
      EXPECT_EQ(*counter, threshold);
    }
  }
}

Routine PhaseWaits(Trace* t) {
  co_await EndOfFrame{};
  t->push_back("eof@" + std::to_string(Time::frameCount));
  co_await EndOfFrame{};  // begun inside the end-of-frame pass: the next frame's
  t->push_back("eof@" + std::to_string(Time::frameCount));
}

// The phases are stepped by hand to show that the routine pass leaves this wait alone. The second
// wait begins while the end-of-frame pass is running, and that pass must not pick it up, so its
// entry carries f+1.
TEST_F(SchedulerTest, EndOfFrameResumesAfterTheRoutinePassOfTheSameFrame) {
  drive.BeginFrame();
  const int f = Time::frameCount;
  sched.Start(host, PhaseWaits(&trace));  // from an update
  sched.RoutinePass();
  EXPECT_TRUE(trace.empty());
  sched.EndOfFramePass();
  EXPECT_EQ(trace, Trace({"eof@" + std::to_string(f)}));
  drive.Frame();
  EXPECT_EQ(trace, Trace({"eof@" + std::to_string(f), "eof@" + std::to_string(f + 1)}));
}

// Loops without end, so the count shows how many fixed steps resumed it.
Routine CountFixed(int* n) {
  for (;;) {
    co_await FixedStep{};
    ++*n;
  }
}

TEST_F(SchedulerTest, FixedStepResumesOncePerFixedStep) {
  int n = 0;
  sched.Start(host, CountFixed(&n));
  struct Case {
    int steps;
    int total;
  };
  // The totals add up over the rows: 2, then 2 + 0, 2 + 1 and 3 + 3. The row without a step shows
  // that a frame alone does not resume the wait.
  for (Case c : {Case{2, 2}, Case{0, 2}, Case{1, 3}, Case{3, 6}}) {
    drive.Frame(0.1f, c.steps);
    EXPECT_EQ(n, c.total) << c.steps;
  }
}

// ---- handles -------------------------------------------------------------------

Routine AwaitHandle(Trace* t, RoutineHandle h) {
  co_await h;
  t->push_back("waiter@" + std::to_string(Time::frameCount));
}

// Takes a pointer because the handle does not exist yet when the coroutine is created. It is read
// at the first step.
Routine AwaitOwnHandle(Trace* t, const RoutineHandle* self) {
  co_await *self;
  t->push_back("went on");
}

TEST_F(SchedulerTest, AwaitingAHandleResumesRightAfterTheRoutineEnds) {
  RoutineHandle target = sched.Start(host, MarkEachFrame(&trace, "t", 2));
  sched.Start(host, AwaitHandle(&trace, target));
  const int f = Time::frameCount;
  // The target ends in frame f+2 and its waiter is resumed in that same frame, right after "tend".
  drive.Frames(2);
  EXPECT_EQ(trace, Trace({"t" + std::to_string(f), "t" + std::to_string(f + 1), "tend",
                          "waiter@" + std::to_string(f + 2)}));

  // Already ended: at once. Stopped: the waiter resumes too.
  trace.clear();
  sched.Start(host, AwaitHandle(&trace, target));
  EXPECT_EQ(trace.size(), 1u);
  trace.clear();
  RoutineHandle forever = sched.Start(host, MarkEachFrame(&trace, "f", 1000));
  sched.Start(host, AwaitHandle(&trace, forever));
  forever.Stop();
  // No frame is driven between Stop and this check, so the waiter must have been resumed from
  // within Stop.
  EXPECT_EQ(trace.back(), "waiter@" + std::to_string(Time::frameCount));
  EXPECT_TRUE(forever.stopped());

  // An empty handle (a refused start) does not hold its waiter.
  trace.clear();
  sched.Start(host, AwaitHandle(&trace, RoutineHandle{}));
  EXPECT_EQ(trace.size(), 1u);

  // Waiting for its own handle would never end: an error line, and it goes on.
  trace.clear();
  RoutineHandle self;
  // Prepare is needed here: Start would run the first step before the assignment, and the routine
  // would then await an empty handle instead of its own.
  self = sched.Prepare(host, AwaitOwnHandle(&trace, &self));
  self.Run();
  EXPECT_EQ(trace, Trace({"went on"}));
  EXPECT_TRUE(self.done());
  EXPECT_EQ(log.Count("Error: "), 1u);
}

// ---- stopping ------------------------------------------------------------------

TEST_F(SchedulerTest, RoutinesStopWithTheirHostAndStartIsRefusedOnAnInactiveHost) {
  enum class How { StopHandle, StopAll, Disable, Destroy };
  for (How how : {How::StopHandle, How::StopAll, How::Disable, How::Destroy}) {
    trace.clear();
    auto h = MakeHost("Victim");
    // The first step runs in Start and marks the current frame. The check below looks for the next
    // frame's mark, so this entry does not disturb it.
    RoutineHandle r = sched.Start(h, MarkEachFrame(&trace, "r", 10));
    RoutineHandle other = sched.Start(host, MarkEachFrame(&trace, "o", 10));
    switch (how) {
      case How::StopHandle: sched.Stop(r); break;
      case How::StopAll: sched.StopAll(h.get()); break;
      case How::Disable: h->activeAndEnabled = false; break;  // noticed at its next resume
      case How::Destroy: h->destroyed = true; break;
    }
    drive.Frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r" + std::to_string(Time::frameCount)), 0);
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(r.stopped());
    EXPECT_TRUE(other.running()) << "other hosts' routines go on";
    EXPECT_EQ(sched.activeCount(h.get()), 0u);
    // Keeps this round's bystander from running on into the next one.
    other.Stop();
  }

  // Four starts are refused below. Counting from here shows that each adds one line, whatever was
  // logged before, and fixes the order in which the names are looked up.
  const std::size_t before = log.Lines().size();
  auto disabled = MakeHost("Sleeper", false);
  EXPECT_FALSE(sched.Start(disabled, Mark(&trace, "no")));
  auto dead = MakeHost("Ghost");
  dead->destroyed = true;
  EXPECT_FALSE(sched.Start(dead, Mark(&trace, "no")));
  EXPECT_FALSE(sched.Start(nullptr, Mark(&trace, "no")));
  EXPECT_FALSE(sched.Prepare(disabled, Mark(&trace, "no")));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "no"), 0);
  ASSERT_EQ(log.Lines().size(), before + 4);
  EXPECT_NE(log.Lines()[before].find("'Sleeper'"), std::string::npos);
  EXPECT_NE(log.Lines()[before + 1].find("'Ghost'"), std::string::npos);
}

// Its destructor writes to the trace, which makes the destruction of a coroutine frame visible.
struct Noisy {
  Trace* t;
  std::string name;
  ~Noisy() { t->push_back("~" + name); }
};

Routine InnerWithLocal(Trace* t) {
  Noisy n{t, "inner"};
  co_await NextFrame{};
  t->push_back("inner-after");
}

Routine OuterWithLocal(Trace* t) {
  Noisy n{t, "outer"};
  co_await InnerWithLocal(t);
  t->push_back("outer-after");
}

TEST_F(SchedulerTest, StoppingDestroysFramesInnermostFirstUnlessHeld) {
  // Both frames are suspended at this point, the inner one awaited by the outer. Neither "-after"
  // entry may appear, since stopping destroys the frames without resuming them.
  RoutineHandle h = sched.Start(host, OuterWithLocal(&trace));
  h.Stop();
  EXPECT_EQ(trace, Trace({"~inner", "~outer"}));

  // A routine object held elsewhere keeps its frames (and locals) alive.
  trace.clear();
  Routine held = OuterWithLocal(&trace);
  h = sched.Start(host, held);
  h.Stop();
  EXPECT_TRUE(trace.empty());
  // Drops the last reference to the coroutine. The locals are destroyed here and not at Stop.
  held = Routine{};
  EXPECT_EQ(trace, Trace({"~inner", "~outer"}));
}

Routine StopsItself(Trace* t, RoutineHandle* self) {
  co_await NextFrame{};
  // Called while the routine is itself running, so the stop can take effect at the next co_await
  // at the earliest.
  self->Stop();
  t->push_back("rest of the step");
  co_await NextFrame{};
  t->push_back("never");
}

TEST_F(SchedulerTest, ARoutineStoppedByItsOwnStepFinishesThatStep) {
  RoutineHandle self;
  // Start is enough here, because the routine reads the handle after a frame has passed, when the
  // assignment is done.
  self = sched.Start(host, StopsItself(&trace, &self));
  drive.Frames(3);
  EXPECT_EQ(trace, Trace({"rest of the step"}));
  EXPECT_TRUE(self.stopped());
}

// ---- resumable routines -----------------------------------------------------------

Routine Steps(Trace* t) {
  t->push_back("1");
  co_await Seconds{10.0f};
  t->push_back("2");
  co_await NextFrame{};
  t->push_back("3");
}

TEST_F(SchedulerTest, AHeldRoutineStartedAgainGoesOnWhereItStopped) {
  // Holding the routine object keeps its suspended frame alive through StopAll, which is what
  // makes a second start possible.
  Routine r = Steps(&trace);
  sched.Start(host, r);
  sched.StopAll(host.get());
  EXPECT_EQ(trace, Trace({"1"}));

  // Starting again: the interrupted ten-second wait is not issued again.
  sched.Start(host, r);
  // No time has passed, yet "2" is there: the restart dropped the rest of the ten-second wait and
  // ran on from behind it.
  EXPECT_EQ(trace, Trace({"1", "2"}));
  const std::size_t lines = log.Lines().size();
  // The routine is now waiting for the next frame under its second start, so a third start is
  // refused with an empty handle and one log line.
  EXPECT_FALSE(sched.Start(host, r)) << "one runner at a time";
  EXPECT_EQ(log.Lines().size(), lines + 1);
  EXPECT_NE(log.Lines().back().find("another runner"), std::string::npos);

  drive.Frame();
  EXPECT_EQ(trace, Trace({"1", "2", "3"}));
  RoutineHandle again = sched.Start(host, r);
  EXPECT_TRUE(again.done()) << "a finished routine started again ends at once";
  EXPECT_EQ(trace.size(), 3u);
}

// ---- exceptions ------------------------------------------------------------------

Routine Throws(Trace* t, std::string what) {
  t->push_back("throwing");
  // Puts the throw into a later pass, so the exception leaves a resumed step and not the call to
  // Start.
  co_await NextFrame{};
  throw std::runtime_error(what);
}

Routine CatchesNested(Trace* t) {
  try {
    co_await Throws(t, "nested boom");
    t->push_back("not reached");
  } catch (const std::runtime_error& e) {
    t->push_back(std::string("caught ") + e.what());
  }
  // Stands after the handler because co_await is not allowed inside a catch block. It also shows
  // that the parent can still wait after a child has failed.
  co_await NextFrame{};
  t->push_back("parent goes on");
}

Routine LetsItThrough(Trace* t) {
  co_await Throws(t, "root boom");
  t->push_back("not reached");
}

TEST_F(SchedulerTest, NestedExceptionsReachTheParentAndRootOnesAreLoggedOnce) {
  sched.Start(host, CatchesNested(&trace));
  // The child throws and is caught in the first frame; the parent's own wait ends in the second.
  drive.Frames(2);
  EXPECT_EQ(trace, Trace({"throwing", "caught nested boom", "parent goes on"}));
  EXPECT_EQ(log.Count("Exception"), 0u);

  trace.clear();
  RoutineHandle bad = sched.Start(host, LetsItThrough(&trace));
  sched.Start(host, AwaitHandle(&trace, bad));
  RoutineHandle bystander = sched.Start(host, MarkEachFrame(&trace, "b", 5));
  // One pass has to fault the routine, resume its waiter and leave the bystander running.
  drive.Frame();
  EXPECT_TRUE(bad.faulted());
  EXPECT_TRUE(bad.done());
  EXPECT_TRUE(bystander.running());
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "not reached"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "waiter@" + std::to_string(Time::frameCount)),
            1)
      << "the waiter resumes without a rethrow";
  ASSERT_EQ(log.Count("Exception"), 1u);
  const std::string line = log.Lines().back();
  // Searching backwards from position 0 can match at the very start alone, so this tests for a
  // prefix.
  EXPECT_EQ(line.rfind("Exception [Host]: ", 0), 0u) << line;
  EXPECT_NE(line.find("root boom"), std::string::npos) << line;
}

// ---- pass order --------------------------------------------------------------------

Routine Waiter(Trace* t, std::string name, Yield first) {
  // Yield lets one routine begin with different kinds of wait, so the order test can mix them.
  co_yield first;
  t->push_back(name);
}

Routine Spawner(Trace* t, Scheduler* s, RoutineHostPtr h) {
  co_await NextFrame{};
  t->push_back("spawner");
  s->Start(h, MarkEachFrame(t, "child", 2));  // first step now, next check next pass
}

// Begins its next wait while the pass is still running. If the pass took up new waits, this loop
// would be resumed again in the same frame.
Routine Rewaiter(Trace* t) {
  for (;;) {
    co_await NextFrame{};
    t->push_back("re@" + std::to_string(Time::frameCount));
  }
}

TEST_F(SchedulerTest, EachPassResumesWaitersOnceInTheOrderTheyBeganWaiting) {
  drive.Frame(0.5f);
  // All of these waits are due in the next 0.5 s frame. The order B, A, C follows the order of the
  // starts and not the names, the kinds of wait or the deadlines.
  sched.Start(host, Waiter(&trace, "B", Seconds{0.1f}));
  sched.Start(host, Waiter(&trace, "A", NextFrame{}));
  sched.Start(host, Waiter(&trace, "C", Frames{1}));
  sched.Start(host, Rewaiter(&trace));
  sched.Start(host, Spawner(&trace, &sched, host));
  const int f = Time::frameCount;
  // The child is started during this pass: its first step runs at once, but its own wait is left
  // for the next pass.
  drive.Frame(0.5f);
  EXPECT_EQ(trace, Trace({"B", "A", "C", "re@" + std::to_string(f + 1), "spawner",
                          "child" + std::to_string(f + 1)}));
  trace.clear();
  drive.Frame(0.5f);
  // The rewaiter began its new wait before the child began its first, so it comes first again.
  EXPECT_EQ(trace, Trace({"re@" + std::to_string(f + 2), "child" + std::to_string(f + 2)}));
}

}  // namespace
}  // namespace engine
