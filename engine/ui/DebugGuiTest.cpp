/*
 * Plays both sides of DebugGui: the driver queues clicks and typing, and the controls called after
 * BeginFrame answer them. A click must be queued before BeginFrame, typing only before its field
 * is called, and the order of calls decides which control gets a click.
 */
#include "engine/ui/DebugGui.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

class DebugGuiTest : public ::testing::Test {
 protected:
  // The GUI state is one static object, so a leftover click or focus would otherwise reach the
  // next test.
  void TearDown() override { DebugGui::Reset(); }
};

TEST_F(DebugGuiTest, AClickIsTakenByTheFirstControlOfTheNextFrameThatHoldsIt) {
  DebugGui::DriverClick({50, 15});
  DebugGui::BeginFrame();
  DebugGui::Label({0, 0, 100, 30}, "title");  // labels take no clicks
  const bool first = DebugGui::Button({0, 0, 100, 30}, "Win");
  // Its rect holds the point too, but the button before it has used up the click.
  const bool second = DebugGui::Button({0, 0, 100, 30}, "Lose");
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  DebugGui::BeginFrame();
  EXPECT_FALSE(DebugGui::Button({0, 0, 100, 30}, "Win")) << "a click is used once";
  ASSERT_EQ(DebugGui::LastFrame().size(), 3u);
  EXPECT_EQ(DebugGui::LastFrame()[1].text, "Win");
  EXPECT_EQ(DebugGui::CurrentFrame().size(), 1u);
}

TEST_F(DebugGuiTest, TogglesFlipOnAClickAndTextGoesToTheClickedFieldWithinItsLimit) {
  DebugGui::BeginFrame();
  EXPECT_TRUE(DebugGui::Toggle({0, 0, 50, 50}, true, "sound"));
  DebugGui::DriverClick({10, 10});
  DebugGui::BeginFrame();
  EXPECT_FALSE(DebugGui::Toggle({0, 0, 50, 50}, true, "sound"));
  EXPECT_FALSE(DebugGui::CurrentFrame()[0].value);

  // Only the second field spans y = 110 (100 to 150). Focus is kept as its index in the frame, 1,
  // so the next frame must record its controls in the same order.
  DebugGui::DriverClick({10, 110});
  DebugGui::BeginFrame();
  std::string other = DebugGui::TextField({0, 0, 200, 50}, "a");
  std::string name = DebugGui::TextField({0, 100, 200, 50}, "R\xC3\xA9", 4);
  DebugGui::DriverType("mi\xC3\xA9xyz");
  DebugGui::BeginFrame();
  other = DebugGui::TextField({0, 0, 200, 50}, other);
  // "Ré" plus the typed text makes eight code points, cut to the first four.
  name = DebugGui::TextField({0, 100, 200, 50}, name, 4);
  EXPECT_EQ(other, "a");
  EXPECT_EQ(name, "R\xC3\xA9mi") << "four characters kept, not four bytes";
}

TEST_F(DebugGuiTest, DisabledControlsTakeNoClickAndLeaveItForTheNextControl) {
  DebugGui::DriverClick({10, 10});
  DebugGui::BeginFrame();
  DebugGui::SetEnabled(false);
  EXPECT_FALSE(DebugGui::Button({0, 0, 50, 50}, "off"));
  EXPECT_TRUE(DebugGui::UntakenClick().has_value());
  DebugGui::SetEnabled(true);
  EXPECT_TRUE(DebugGui::Button({0, 0, 50, 50}, "on"));
  EXPECT_FALSE(DebugGui::UntakenClick().has_value());
  EXPECT_FALSE(DebugGui::CurrentFrame()[0].enabled);
  EXPECT_TRUE(DebugGui::CurrentFrame()[1].enabled);
  DebugGui::SetEnabled(false);
  DebugGui::BeginFrame();
  EXPECT_TRUE(DebugGui::Enabled()) << "every frame starts enabled";
}

}  // namespace
}  // namespace engine
