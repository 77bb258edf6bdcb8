/*
 * Drives one hook through no engine, a second engine on top of the first, and a replaced engine,
 * counting handler runs to show that repeated attaching leaves a single live subscription.
 */
#include "engine/PhaseHook.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace engine {
namespace {

int gRuns = 0;
void Count() { ++gRuns; }

std::unique_ptr<Engine> NewEngine() {
  EngineConfig config;
  config.clock = std::make_shared<VirtualClock>();
  return std::make_unique<Engine>(std::move(config));
}

TEST(PhaseHook, RunsOncePerFrameOfTheCurrentEngineWhateverEnginesComeAndGo) {
  PhaseHook hook(&Engine::platformPhase, &Count);
  EXPECT_FALSE(hook.Attach()) << "no engine";
  gRuns = 0;
  auto a = NewEngine();
  ASSERT_TRUE(hook.Attach());
  ASSERT_TRUE(hook.Attach());
  a->StepFrames(2, 0.02f);
  EXPECT_EQ(gRuns, 2) << "attached once however often asked";

  {
    auto b = NewEngine();  // on top of a
    hook.Attach();
    b->StepFrame(0.02f);
    // Attaching to b removed the handler from a, so only b's frame counts: 2 + 1 + 0 = 3.
    a->StepFrame(0.02f);
    EXPECT_EQ(gRuns, 3) << "moved to the newer engine";
  }
  // b is destroyed here, so its token has expired and a is subscribed afresh.
  hook.Attach();
  a->StepFrame(0.02f);
  EXPECT_EQ(gRuns, 4) << "back on the first engine, once";

  a.reset();
  auto c = NewEngine();
  hook.Attach();
  c->StepFrame(0.02f);
  EXPECT_EQ(gRuns, 5);
  hook.Detach();
  c->StepFrame(0.02f);
  EXPECT_EQ(gRuns, 5);
}

}  // namespace
}  // namespace engine
