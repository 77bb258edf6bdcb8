// Counts heap allocations made while a frame is stepped. The replacement
// operators below only count; they forward to malloc/free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/SanitizerBuild.h"
#include "engine/routine/RoutineTestSupport.h"
#include "engine/routine/Scheduler.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Sanitizer runtimes bring their own allocator; counting is only done without them.
#define CORVANE_COUNT_ALLOCATIONS (!CORVANE_SANITIZED)

#if CORVANE_COUNT_ALLOCATIONS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

Routine LoopOn(Yield wait) {
  for (;;) co_yield wait;
}

Routine NestedLoop() {
  for (;;) co_await LoopOn(Yield{Frames{2}});
}

TEST(SchedulerAllocationTest, SteppingFramesOfPlainWaitsAllocatesNothing) {
  if (!CORVANE_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  Scheduler sched;
  test::FrameDriver drive(sched);
  auto host = test::MakeHost("Host");
  const Yield waits[] = {Yield{NextFrame{}},     Yield{Seconds{0.25f}}, Yield{RealtimeSeconds{0.3f}},
                         Yield{Frames{3}},       Yield{EndOfFrame{}},   Yield{FixedStep{}},
                         Yield{std::monostate{}}};
  for (int i = 0; i < 50; ++i)
    for (const Yield& w : waits) sched.Start(host, LoopOn(w));
  sched.Start(host, NestedLoop());
  for (int i = 0; i < 20; ++i) drive.Frame(0.1f, 2);  // queues reach their size

  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 30; ++i) drive.Frame(0.1f, 2);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_EQ(sched.activeCount(), 351u);
}

}  // namespace
}  // namespace engine
