/*
 * These tests check curve evaluation and key editing against values worked out by hand. They cover
 * the ready-made curves, the cubic between keys, the wrap modes outside the keys, the indexes
 * returned by edits, and tangent smoothing.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, LinearDefaultInsideAndOutsideTheKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    float t, expected;
  };
  // The last two times lie outside the keys and show the default behaviour: the nearest end value
  // is held.
  const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {3.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-6f);
  }
  EXPECT_EQ(line.length(), 2);
  EXPECT_EQ(line.keys().back().time, 1.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsAndOvershoot) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  // Time 0.5 on a curve of length 2 is s = 0.25, so the result is 10 * (3s² - 2s³) = 1.5625.
  EXPECT_NEAR(ease.Evaluate(0.5f), 10.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);  // smoothstep
  // Steep tangents overshoot and the result is not clamped.
  const AnimationCurve overshoot({Keyframe(0, 0, 0, 8), Keyframe(1, 1, 0, 0)});
  EXPECT_NEAR(overshoot.Evaluate(0.5f), 1.5f, 1e-5f);
  // An infinite tangent holds the earlier value (stepped).
  const AnimationCurve step({Keyframe(0, 2, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
  // The step ends exactly at the second key, whose own value counts from there on.
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(3, 7)}).Evaluate(-100.0f), 7.0f);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.5f), 4.0f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheRange) {
  // The value rises by 5 per unit of time, so a wrapped time t reads as 5 * (t - 1).
  AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 10);  // range [1, 3]
  struct Case {
    WrapMode mode;
    float t, expected;
  };
  // Loop at 0.5 is half a unit before the start and wraps to 2.5, giving 7.5; PingPong mirrors it
  // to 1.5, giving 2.5. At 5, two whole ranges past the start, both are back at the first key.
  const Case cases[] = {
      {WrapMode::Clamp, 4.0f, 10.0f},   {WrapMode::Once, -1.0f, 0.0f},    {WrapMode::ClampForever, 9.0f, 10.0f},
      {WrapMode::Loop, 4.0f, 5.0f},     {WrapMode::Loop, 0.5f, 7.5f},     {WrapMode::Loop, 5.0f, 0.0f},
      {WrapMode::PingPong, 4.0f, 5.0f}, {WrapMode::PingPong, 3.5f, 7.5f}, {WrapMode::PingPong, 0.5f, 2.5f},
      {WrapMode::PingPong, 5.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.mode) << " at " << k.t);
    c.preWrapMode = k.mode;
    c.postWrapMode = k.mode;
    EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f);
  }
  // Pre and post modes are independent.
  c.preWrapMode = WrapMode::Clamp;
  c.postWrapMode = WrapMode::Loop;
  // Time 0 lies before the keys and uses the pre mode, so it holds 0; a loop would have given 5.
  // Time 3.5 uses the post mode and wraps to 1.5.
  EXPECT_NEAR(c.Evaluate(0.0f), 0.0f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(3.5f), 2.5f, 1e-5f);
}

TEST(AnimationCurveTest, AddMoveRemoveKeys) {
  // The return values are positions after sorting, not the order of insertion: the second key
  // added goes in front and gets index 0.
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);  // sorted insert
  EXPECT_EQ(c.AddKey(2.0f, 0.0f), 2);
  EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);  // duplicate time: refused, nothing changed
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[1].value, 10.0f);
  // The (time, value) form smooths the new key's tangents towards its neighbours.
  EXPECT_EQ(c[0].outTangent, 10.0f);
  // Tangents were set when the key was added, from the one segment it then had: (0 - 10) / (2 - 1)
  // = -10.
  EXPECT_EQ(c[2].inTangent, -10.0f);

  // Removing the key at 0 leaves times 1 and 2, so a key at 3 goes in behind them at index 2.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 5.0f)), 2);  // moves to the end
  EXPECT_EQ(c[2].time, 3.0f);
  EXPECT_EQ(c.MoveKey(2, Keyframe(1.0f, 7.0f)), 2);  // time taken: keeps its old time
  EXPECT_EQ(c[2].time, 3.0f);
  EXPECT_EQ(c[2].value, 7.0f);
  // Drops the key at time 1, so times 2 and 3 remain and index 2 is now the first invalid one.
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c[0].time, 2.0f);
  EXPECT_THROW(c.RemoveKey(2), std::out_of_range);
  EXPECT_THROW(c.MoveKey(-1, Keyframe()), std::out_of_range);
  EXPECT_THROW(c.SmoothTangents(5, 0), std::out_of_range);
  EXPECT_THROW(c[2], std::out_of_range);
}

TEST(AnimationCurveTest, SmoothTangentsAveragesNeighbourSlopes) {
  // The segments have slopes 2 and 0.5. The middle key gets their average, while an end key takes
  // the slope of the one segment it touches.
  AnimationCurve c({Keyframe(0, 0), Keyframe(1, 2), Keyframe(3, 3)});
  c.SmoothTangents(1, 0.0f);
  EXPECT_FLOAT_EQ(c[1].inTangent, 1.25f);  // (2 + 0.5) / 2
  EXPECT_FLOAT_EQ(c[1].outTangent, 1.25f);
  c.SmoothTangents(0, 0.0f);
  EXPECT_FLOAT_EQ(c[0].outTangent, 2.0f);
  c.SmoothTangents(2, 0.0f);
  EXPECT_FLOAT_EQ(c[2].inTangent, 0.5f);
}

}  // namespace
}  // namespace engine
