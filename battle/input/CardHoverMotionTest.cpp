#include "battle/input/CardHoverMotion.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"

namespace Corvane {
namespace {

constexpr float kFrame = ::Corvane::Test::Stage::kFrame;

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
  // Within a frame's float sums.
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A hand card with its visual part, hovered at a fixed frame step.
class CardHoverMotionTest : public ::testing::Test {
 protected:
  CardHoverMotionTest() {
    auto card = engine::GameObject::Create("Card");
    auto visual = engine::GameObject::Create("VisualElements");
    visual->transform().SetParent(&card->transform(), false);
    motion = card->AddComponent<CardHoverMotion>();
    motion->VisualElements = engine::Ref<engine::Transform>(&visual->transform());
    motion->TransitionTime = 10 * kFrame;
    motion->DriftTime = 20 * kFrame;
    motion->DriftMagnitude = 0.5f;
  }
  engine::Transform& Visual() { return *motion->VisualElements; }

  ::Corvane::Test::Stage stage;
  engine::Ref<CardHoverMotion> motion;
  const engine::Quaternion facing = engine::Quaternion::Euler(30, 0, 0);
};

TEST_F(CardHoverMotionTest, TheCardGrowsBySmoothStepFacesTheCameraThenDriftsAlongItsRise) {
  motion->Grow({1.5f, 1.5f, 1}, {0, 2, 0}, facing);
  struct Step {
    int frames;  // since the grow
    float scale, y;
  } steps[] = {
      {5, 1.0f + 0.5f * engine::Mathf::SmoothStep(0, 1, 0.5f), 2.0f * engine::Mathf::SmoothStep(0, 1, 0.5f)},
      {10, 1.5f, 2.0f},
  };
  int done = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frames);
    stage.Frames(s.frames - done);
    done = s.frames;
    EXPECT_NEAR(Visual().localScale().x, s.scale, 1e-4f);
    EXPECT_NEAR(Visual().localPosition().y, s.y, 1e-4f);
  }
  stage.Frames(2);  // the summed frame times may need one more frame
  EXPECT_FALSE(motion->Transitioning());
  EXPECT_NEAR(engine::Quaternion::Angle(Visual().rotation(), facing), 0.0f, 1e-2f) << "faces the camera";
  ASSERT_TRUE(motion->Drifting()) << "the drift starts once the card has risen";
  stage.Frames(25);
  EXPECT_FALSE(motion->Drifting());
  // Up the way it rose, by its magnitude less the last frame's share (the
  // drift places, then counts the frame).
  EXPECT_NEAR(Visual().localPosition().y, 2.0f + 0.5f * 19.0f / 20.0f, 1e-3f);
  EXPECT_NEAR(Visual().localPosition().x, 0.0f, 1e-5f);
}

TEST_F(CardHoverMotionTest, AnExitStopsTheDriftAndShrinksTheCardToItsRestPose) {
  motion->Grow({1.5f, 1.5f, 1}, {0, 2, 0}, facing);
  stage.Frames(15);
  ASSERT_TRUE(motion->Drifting());
  motion->Shrink();
  EXPECT_FALSE(motion->Drifting());
  stage.Frames(12);
  EXPECT_FALSE(motion->Transitioning());
  ExpectNear(Visual().localScale(), {1, 1, 1}, "scale");
  ExpectNear(Visual().localPosition(), {0, 0, 0}, "position");
  // A grow cut short by a second grow starts from where the card is.
  motion->Grow({2, 2, 1}, {0, 1, 0}, facing);
  stage.Frames(3);
  const engine::Vector3 midway = Visual().localPosition();
  motion->Grow({2, 2, 1}, {0, 1, 0}, facing);
  stage.Frame();
  EXPECT_GE(Visual().localPosition().y, midway.y) << "no jump back to the rest pose";
}

// A drag takes the hovered card: it shows at its own size at once, and
// neither the cut grow nor the drift moves it later.
TEST_F(CardHoverMotionTest, SwitchedOffMidRiseTheCardIsAtRestAtOnceAndStaysThere) {
  const engine::Quaternion fanned = engine::Quaternion::Euler(0, 0, 12);
  motion->transform().SetRotation(fanned);
  motion->Grow({1.5f, 1.5f, 1}, {0, 2, 0}, facing);
  stage.Frames(2);
  ASSERT_TRUE(motion->Transitioning());
  motion->Rest();
  EXPECT_FALSE(motion->Transitioning());
  EXPECT_FALSE(motion->Drifting());
  stage.Frames(30);
  ExpectNear(Visual().localScale(), {1, 1, 1}, "scale");
  ExpectNear(Visual().localPosition(), {0, 0, 0}, "position");
  EXPECT_NEAR(engine::Quaternion::Angle(Visual().rotation(), fanned), 0.0f, 1e-2f) << "turned as the card";
}

}  // namespace
}  // namespace Corvane
