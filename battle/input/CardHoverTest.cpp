#include "battle/input/CardHover.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

// A flat screen: 100 pixels per world unit, world x 0 at the screen's centre.
CardHoverFrame FrameAt(float cardX) {
  CardHoverFrame f;
  f.LocalToWorld = [cardX](engine::Vector3 p) { return engine::Vector3{p.x + cardX, p.y, p.z}; };
  f.WorldToLocal = [cardX](engine::Vector3 p) { return engine::Vector3{p.x - cardX, p.y, p.z}; };
  f.WorldToScreen = [](engine::Vector3 p) { return engine::Vector3{p.x * 100 + 960, p.y * 100 + 540, 10}; };
  f.ScreenToWorld = [](engine::Vector3 s) {
    return engine::Vector3{(s.x - 960) / 100, (s.y - 540) / 100, 0};
  };
  return f;
}

TEST(CardHoverTest, GrownCardsAreKeptOnScreen) {
  struct Case {
    const char* name;
    float cardX;
    engine::Vector3 target;
  } cases[] = {
      // Centre 0.75 (half the grown width) right of the line at 10 % of the width.
      {"left edge", -9, {-7.68f - 0.75f + 9, 1 + 1.0f / 3, -1}},
      {"right edge", 9, {7.68f - 0.75f - 9, 1, -1}},
      {"on screen", 0, {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vector3 p = HoverTarget({}, FrameAt(c.cardX));
    EXPECT_NEAR(p.x, c.target.x, 1e-4);
    EXPECT_NEAR(p.y, c.target.y, 1e-4);
    EXPECT_NEAR(p.z, c.target.z, 1e-4);
  }
}

TEST(CardHoverTest, OneCardIsHoveredAtATime) {
  const engine::Vector3 small{1, 1, 1}, big{2, 2, 1};
  CardHover a(small, big), b(small, big);
  EXPECT_FALSE(a.OnPointerEnter(false, true, {}, FrameAt(0)));  // not in the battle scene
  ASSERT_TRUE(a.OnPointerEnter(true, true, {}, FrameAt(0)));
  EXPECT_EQ(a.ColliderSize().x, 2);
  // Straight onto the next card: it reacts only after the first was left.
  EXPECT_FALSE(b.OnPointerEnter(true, true, {}, FrameAt(1)));
  b.OnPointerExit();
  EXPECT_TRUE(a.Hovered());
  a.OnPointerExit();
  EXPECT_EQ(a.ColliderSize().x, 1);
  EXPECT_TRUE(b.OnPointerEnter(true, true, {}, FrameAt(1)));
  b.ClearInspectState();
  EXPECT_EQ(CardHover::InspectedCardHover(), nullptr);
  {
    CardHover gone(small, big);
    ASSERT_TRUE(gone.OnPointerEnter(true, true, {}, FrameAt(0)));
  }
  // A destroyed hovered card does not hold the token.
  EXPECT_EQ(CardHover::InspectedCardHover(), nullptr);
}

}  // namespace
}  // namespace Corvane
