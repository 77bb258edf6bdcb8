/*
 * Checks sampling in both gradient modes, including times outside the keys, unsorted keys and
 * refused empty lists. Each test sets its keys through the public setters and compares the
 * evaluated colours.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());  // a new gradient is opaque white
  // Keys given out of order are sorted.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}},
            {{1.0f, 0.2f}, {0.0f, 0.8f}});
  ASSERT_EQ(g.colorKeys().size(), 3u);
  EXPECT_EQ(g.colorKeys().front().time, 0.0f);
  struct Case {
    float t;
    Color expected;
  };
  // Colour and alpha use different neighbours. At t = 0.75 the colour is halfway from green to
  // blue, while alpha is 0.55 / 0.6 of the way from 1 to 0, leaving 0.0833.
  const Case cases[] = {
      {-1.0f, {1, 0, 0, 1}},        {0.0f, {1, 0, 0, 1}},  {0.25f, {0.5f, 0.5f, 0, 0.9166667f}},
      {0.5f, {0, 1, 0, 0.5f}},      {0.75f, {0, 0.5f, 0.5f, 0.0833333f}},
      {1.0f, {0, 0, 1, 0}},         {5.0f, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
}

TEST(GradientTest, FixedTakesTheKeyAtOrAfterT) {
  Gradient g;
  g.mode = GradientMode::Fixed;
  g.SetColorKeys({{Color::red(), 0.25f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}});
  // Before the first key at 0.25 its own colour applies.
  EXPECT_EQ(g.Evaluate(0.1f), Color::red());
  EXPECT_EQ(g.Evaluate(0.3f), Color::green());
  EXPECT_EQ(g.Evaluate(0.5f), Color::green());
  // Just past green's key the next one, at 1.0, takes over completely.
  EXPECT_EQ(g.Evaluate(0.51f), Color::blue());
  EXPECT_THROW(g.SetColorKeys({}), std::invalid_argument);
  EXPECT_THROW(g.SetAlphaKeys({}), std::invalid_argument);
  EXPECT_EQ(g.colorKeys().size(), 3u);  // unchanged by the refused call
}

}  // namespace
}  // namespace engine
