/*
 * Checks the controller's admission rules, the handover between two draggers and the phase change,
 * against a recording host. The fake dragger and tooltip append to a shared trace, so a test can
 * compare the order of cancels and closes as well as their number. Neither fake reports back to
 * the controller, which leaves each EndDrag to the test itself.
 */
#include "battle/input/BattleUIController.h"

#include <gtest/gtest.h>

#include "battle/input/InputTestSupport.h"
#include "battle/protocol/messages/ToggleAttacker.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

struct TraceDragger final : Battle::IBattleDragger {
  std::vector<std::string>* trace;
  std::string name;
  void ForceDragCancel() override { trace->push_back("cancel " + name); }
};
struct TraceTooltip final : Battle::IBattleTooltip {
  std::vector<std::string>* trace;
  std::string name;
  void ForceTooltipCancel() override { trace->push_back("close " + name); }
};

TEST(BattleUIControllerTest, DragAdmissionByPhaseAndSide) {
  struct Case {
    MainStatePhase phase;
    bool localIsCurrent;
    bool admitted;
  } cases[] = {
      {MainStatePhase::Init, false, false},     {MainStatePhase::Init, true, false},
      {MainStatePhase::GameOver, true, false},  {MainStatePhase::GameOver, false, false},
      {MainStatePhase::Defense, true, false},   {MainStatePhase::Defense, false, true},
      {MainStatePhase::Main, true, true},       {MainStatePhase::Main, false, true},
      {MainStatePhase::SecondMain, true, true}, {MainStatePhase::Warmup, true, true},
  };
  for (const Case& c : cases) {
    // Phase and side share one number: the last digit is 1 when the local player is current, the
    // digits before it are the phase.
    SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.localIsCurrent);
    Host host;
    host.Phase = c.phase;
    host.LocalIsCurrent = c.localIsCurrent;
    Battle::BattleUIController controller(host);
    std::vector<std::string> trace;
    TraceDragger drag;
    drag.trace = &trace;
    TraceTooltip tip;
    tip.trace = &trace;
    EXPECT_EQ(controller.TryBeginDrag(drag), c.admitted);
    EXPECT_EQ(controller.IsDragging(), c.admitted);
    EXPECT_EQ(host.DraggingBlocks, c.admitted ? 1 : 0);
    // A tooltip is refused in the first and last phase and during a drag.
    controller.EndDrag(drag);
    // The side plays no part here: in Defense with the local player current the drag is refused,
    // yet the tooltip is admitted.
    const bool tooltipOk = c.phase != MainStatePhase::Init && c.phase != MainStatePhase::GameOver;
    EXPECT_EQ(controller.TryTooltip(tip), tooltipOk);
  }
}

TEST(BattleUIControllerTest, OneDraggerAtATime) {
  Host host;
  Battle::BattleUIController controller(host);
  std::vector<std::string> trace;
  TraceDragger a, b;
  a.trace = b.trace = &trace;
  a.name = "a";
  b.name = "b";
  TraceTooltip tip;
  tip.trace = &trace;
  tip.name = "tip";
  ASSERT_TRUE(controller.TryTooltip(tip));
  ASSERT_TRUE(controller.TryBeginDrag(a));
  // Again for the current dragger: nothing happens a second time.
  ASSERT_TRUE(controller.TryBeginDrag(a));
  EXPECT_EQ(host.DraggingBlocks, 1);
  ASSERT_TRUE(controller.TryBeginDrag(b));
  // The tooltip closed when a began and left the list then, so b's start adds only the cancel of
  // a.
  EXPECT_EQ(trace, (std::vector<std::string>{"close tip", "cancel a"}));
  EXPECT_EQ(controller.CurrentDragger(), &b);
  // The cancelled dragger's late EndDrag changes nothing.
  controller.EndDrag(a);
  EXPECT_EQ(controller.CurrentDragger(), &b);
  EXPECT_FALSE(controller.TryTooltip(tip));
  controller.EndDrag(b);
  EXPECT_FALSE(controller.IsDragging());
  // The block was requested for a and again for b but lifted once, as a's late EndDrag was
  // ignored. Zero is still expected, so repeated requests must not add up in the host.
  EXPECT_EQ(host.DraggingBlocks, 0);
}

TEST(BattleUIControllerTest, PhaseChangeForgetsTheDraggerWithoutCancelling) {
  Host host;
  Battle::BattleUIController controller(host);
  std::vector<std::string> trace;
  TraceDragger a;
  a.trace = &trace;
  ASSERT_TRUE(controller.TryBeginDrag(a));
  controller.OnMainPhaseChange(MainStatePhase::Defense);
  EXPECT_FALSE(controller.IsDragging());
  EXPECT_EQ(host.DraggingBlocks, 0);
  // An empty trace proves that ForceDragCancel was not called, although the drag is over and its
  // block lifted.
  EXPECT_TRUE(trace.empty());
  // The refresh has to be the last thing the host sees, after the drag's end.
  EXPECT_EQ(host.Trace.back(), "pass refresh");
  // A cancel from outside with no drag does nothing.
  controller.CancelDrag();
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace Corvane
