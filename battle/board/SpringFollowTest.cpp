/*
 * Runs the spring follower, the curved path and the Bezier mover on a test stage and checks final
 * poses, callback counts and idle states. The spring tests share one fixture: it starts a
 * follower, the test issues a move, then frames are stepped by hand. Since the frame length equals
 * the fixed step, frame counts repeat from run to run. The path tests mostly compute points and
 * rotations directly, and step frames only for the Bezier move.
 */
#include "battle/board/SpringFollow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/BezierCurveAnimation.h"
#include "battle/board/TargetCurve.h"
#include "cards/view/CardTweaker.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A follower on a fresh stage, started (so its tuning is in place) with the
// frame length equal to the fixed step: one fixed step per frame.
class SpringFixture : public ::testing::Test {
 protected:
  // The fixed step is set before the follower exists, and the closing frame lets its Start run;
  // without that frame the first move of a test would wait for the tuning.
  void SetUp() override {
    engine::Time::fixedDeltaTime = ::Corvane::Test::Stage::kFrame;
    _object = engine::GameObject::Create("Card");
    _spring = _object->AddComponent<SpringFollow>();
    _stage.Frame();
  }
  engine::Transform& T() { return _object->transform(); }
  // Frames until the follower is idle; -1 when it does not settle in max.
  int FramesToSettle(int max = 500) {
    // Steps before it checks, so a follower that is already idle still yields 1. The -1 on a
    // timeout makes the callers' ASSERT_GT checks fail.
    for (int i = 1; i <= max; ++i) {
      _stage.Frame();
      if (_spring->IsFinishedMoving()) return i;
    }
    return -1;
  }

  ::Corvane::Test::Stage _stage;
  engine::Ref<engine::GameObject> _object;
  engine::Ref<SpringFollow> _spring;
};

TEST_F(SpringFixture, MoveSettlesExactlyOnTargetAndCallsBackBeforeIdle) {
  std::vector<std::string> trace;
  const Vector3 target{3.0f, -1.0f, 2.0f};
  const Quaternion rot = Quaternion::Euler(0, 90, 0);
  _spring->MoveTo(target, rot, false, false, [&] {
    trace.push_back(_spring->IsFinishedMoving() ? "callback idle" : "callback moving");
  });
  // The first step runs inside the call.
  EXPECT_NE(T().position(), Vector3::zero());
  EXPECT_FALSE(_spring->IsFinishedMoving());
  const int frames = FramesToSettle();
  ASSERT_GT(frames, 1);
  EXPECT_EQ(trace, std::vector<std::string>{"callback moving"});
  // Exact comparison is meant here: the last step sets the pose on the target, where the spring
  // alone may stop up to 1/16 unit away.
  EXPECT_EQ(T().position().x, target.x);
  EXPECT_EQ(T().position().y, target.y);
  EXPECT_EQ(T().position().z, target.z);
  EXPECT_TRUE(T().rotation() == rot);

  // The same run at the same fixed step takes the same frames.
  T().SetPosition(Vector3::zero());
  // Position and rotation both go back to the start values, and each move begins with zero
  // velocity, so the second run repeats the first.
  T().SetRotation(Quaternion::identity());
  _spring->MoveTo(target, rot, false, false, nullptr);
  EXPECT_EQ(FramesToSettle(), frames);
}

// Offset and velocity are zero from the outset, yet the callback does not run inside MoveTo; it
// comes with the next frame, so a caller can finish its own work first.
TEST_F(SpringFixture, MoveToTheCurrentPositionEndsAtTheNextFixedStep) {
  int calls = 0;
  T().SetPosition({1, 1, 1});
  _spring->MoveTo(Vector3{1, 1, 1}, Quaternion::identity(), false, false, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  _stage.Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(_spring->IsFinishedMoving());
}

TEST_F(SpringFixture, ReplacedOrHaltedMovesNeverCallBack) {
  int first = 0, second = 0;
  _spring->MoveTo(Vector3{5, 0, 0}, Quaternion::identity(), false, false, [&] { ++first; });
  _stage.Frames(3);
  _spring->MoveTo(Vector3{0, 5, 0}, Quaternion::identity(), false, false, [&] { ++second; });
  ASSERT_GT(FramesToSettle(), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  _spring->MoveTo(Vector3{9, 0, 0}, Quaternion::identity(), false, false, [&] { ++first; });
  _spring->HaltMovement();
  _stage.Frames(200);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(_spring->IsFinishedMoving());
}

TEST_F(SpringFixture, ACallbackMayStartTheNextMove) {
  const Vector3 second{0, 0, 4};
  std::vector<std::string> trace;
  _spring->MoveTo(Vector3{2, 0, 0}, Quaternion::identity(), false, false, [&] {
    trace.push_back("first");
    _spring->MoveTo(second, Quaternion::identity(), false, false, [&] { trace.push_back("second"); });
  });
  // The follower never reads idle between the two moves.
  ASSERT_GT(FramesToSettle(), 0);
  // FramesToSettle returns at the first idle frame, so an idle frame between the moves would leave
  // only the first entry.
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(T().position().z, second.z);
  EXPECT_EQ(T().position().x, 0.0f);
}

TEST_F(SpringFixture, AZeroStiffnessOverrideKeepsTheTuningsDamping) {
  // Same path with the tuning as with a zero override carrying a damping of 5.
  _spring->MoveTo(Vector3{4, 0, 0}, Quaternion::identity(), false, false, nullptr);
  // Sampled early, because every path ends on the same target and a late sample could not tell
  // them apart.
  _stage.Frames(4);
  const Vector3 tuned = T().position();
  T().SetPosition(Vector3::zero());
  // A stiffness of 0 means no override, so the damping of 5 passed with it is ignored too.
  _spring->MoveTo(Vector3{4, 0, 0}, 0.0f, 5.0f, true);
  _stage.Frames(4);
  EXPECT_FLOAT_EQ(T().position().x, tuned.x);
  // A real override changes the path.
  T().SetPosition(Vector3::zero());
  _spring->MoveTo(Vector3{4, 0, 0}, 50.0f, 5.0f, true);
  _stage.Frames(4);
  EXPECT_NE(T().position().x, tuned.x);
}

TEST_F(SpringFixture, DestinationAndDistanceThresholds) {
  struct Case {
    float distance;
    bool atDestination;
  } cases[] = {{0.49f, true}, {0.5f, false}, {2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    T().SetPosition(Vector3::zero());
    _spring->MoveTo(Vector3{c.distance, 0, 0}, 1e-6f, 1e6f, true);  // a stiff, hardly moving spring
    // The first spring step ran inside MoveTo, so the position is put back to make the offset
    // exactly the distance of the case.
    T().SetPosition(Vector3::zero());
    EXPECT_EQ(_spring->IsAtDestination(), c.atDestination);
  }
  // Halting keeps the last target, (2, 0, 0), which the distance checks below rely on.
  _spring->HaltMovement();
  EXPECT_TRUE(_spring->IsAtDestination());  // idle is always there
  T().SetPosition(Vector3{-1, 0, 0});       // target is (2, 0, 0): exactly 3 units
  EXPECT_FALSE(_spring->IsLessThanDistanceFromTarget(3.0f));
  EXPECT_TRUE(_spring->IsLessThanDistanceFromTarget(3.01f));
}

TEST_F(SpringFixture, MovesWaitForTheTuning) {
  auto other = engine::GameObject::Create("Late");
  auto spring = other->AddComponent<SpringFollow>();  // not started yet: no tuning
  spring->SetCardTweaker(nullptr);
  spring->MoveTo(Vector3{1, 0, 0}, Quaternion::identity(), false, false, nullptr);
  EXPECT_EQ(other->transform().position(), Vector3::zero());
  // Start runs within these frames and supplies the tuning, after which the waiting move goes
  // ahead without a second call.
  _stage.Frames(100);
  EXPECT_EQ(other->transform().position().x, 1.0f);
}

TEST_F(SpringFixture, DragTiltsTowardTravelAndSnapsToTheLastRotationAtTheEnd) {
  auto camObject = engine::GameObject::Create("Camera");
  _spring->Cam = camObject->AddComponent<engine::Camera>();
  const Quaternion kept = Quaternion::Euler(0, 0, 30);
  // Drag takes no rotation, so this move and the jump leave the tilted pose behind as the target
  // rotation that the drag ends on.
  _spring->MoveTo(Vector3::zero(), kept, false, false, nullptr);
  _spring->JumpToFinalPosition();
  _spring->Drag(Vector3{6, 0, 0});
  _stage.Frames(2);
  EXPECT_FALSE(T().rotation() == kept);
  ASSERT_GT(FramesToSettle(), 0);
  EXPECT_TRUE(T().rotation() == kept);
}

TEST_F(SpringFixture, ScaleOverTimeAndOverDistance) {
  auto face = engine::GameObject::Create("Face");
  _spring->ScaleOverTime(face->transform(), Vector3{2, 2, 2}, 0.1f);
  _stage.Frames(2);
  EXPECT_GT(face->transform().localScale().x, 1.0f);
  EXPECT_LT(face->transform().localScale().x, 2.0f);
  _stage.Frames(5);
  EXPECT_EQ(face->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(_spring->IsScaling());

  // Already at the position target: the scale is set within the call.
  _spring->ScaleOverDistance(face->transform(), Vector3{3, 3, 3}, T().position());
  EXPECT_EQ(face->transform().localScale(), (Vector3{3, 3, 3}));
  EXPECT_FALSE(_spring->IsScaling());

  // The scale follows the distance travelled.
  _spring->ScaleOverDistance(face->transform(), Vector3{1, 1, 1}, Vector3{10, 0, 0});
  // The scale routine moves nothing itself; this move covers the 10 units that take the scale from
  // 3 down to 1.
  _spring->MoveTo(Vector3{10, 0, 0}, Quaternion::identity(), false, false, nullptr);
  ASSERT_GT(FramesToSettle(), 0);
  _stage.Frames(2);
  EXPECT_EQ(face->transform().localScale(), (Vector3{1, 1, 1}));

  _spring->StopAll();
  EXPECT_EQ(_spring->TargetPosition(), T().position());
  EXPECT_EQ(_spring->TargetScale(), face->transform().localScale());
}

TEST(TargetCurveTest, FacingLooksAlongTravelOnBothSides) {
  const TargetCurve curve(Vector3::up(), {1, 1}, std::nullopt, std::nullopt, std::nullopt);
  const Vector3 start{0, 0, 0}, end{0, 0, 10};
  // The two values reach both branches: at 0 the direction comes from a sample ahead, at 0.5 from
  // one behind that needs the half turn.
  for (float k : {0.0f, 0.5f}) {
    SCOPED_TRACE(k);
    const Vector3 forward = curve.Facing(start, end, k) * Vector3::forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
  }
  EXPECT_TRUE(curve.Facing(start, start, 0.5f) == Quaternion::identity());
}

TEST(TargetCurveTest, LerpAddsSwerveAndLiftAndClampsProgress) {
  // With both curves constant at 1, the offsets equal the scale: 2 sideways and 3 along the plane.
  const TargetCurve curve(Vector3::up(), {2, 3}, std::nullopt, engine::AnimationCurve::Constant(0, 1, 1.0f),
                          engine::AnimationCurve::Constant(0, 1, 1.0f));
  const Vector3 p = curve.Lerp({0, 0, 0}, {0, 0, 10}, 0.5f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);            // lift along the plane
  EXPECT_NEAR(std::abs(p.x), 2.0f, 1e-4f);  // swerve sideways
  const TargetCurve plain;
  EXPECT_NEAR(plain.Lerp({0, 0, 0}, {0, 0, 10}, 1.5f).z, 10.0f, 1e-4f);
}

// Follow places the object where Lerp puts it, turned as Facing turns it,
// at the start (the sample ahead), mid-way and at the end of a curved path.
TEST(TargetCurveTest, FollowPlacesOnThePathFacingItsTravel) {
  ::Corvane::Test::Stage stage;
  // The lift falls from 3 to 0 while the swerve grows from 0 to 2, so the path is off the straight
  // line at both ends.
  const TargetCurve curve(Vector3::up(), {2, 3}, std::nullopt, engine::AnimationCurve::Linear(0, 0, 1, 1),
                          engine::AnimationCurve::Linear(0, 1, 1, 0));
  const Vector3 start{1, 0, -2}, end{4, 0, 6};
  auto shot = engine::GameObject::Create("Shot");
  for (float k : {0.0f, 0.4f, 1.0f}) {
    SCOPED_TRACE(k);
    curve.Follow(shot->transform(), start, end, k);
    const Vector3 at = curve.Lerp(start, end, k), position = shot->transform().position();
    EXPECT_NEAR((position - at).magnitude(), 0.0f, 1e-4f);
    const Vector3 facing = curve.Facing(start, end, k) * Vector3::forward();
    const Vector3 turned = shot->transform().rotation() * Vector3::forward();
    EXPECT_NEAR((turned - facing).magnitude(), 0.0f, 1e-4f);
  }
}

TEST(TargetCurveTest, RandomCurveCountsItsEndKeys) {
  // With two keys there are no inner ones, so the jitter ranges have no effect and the end keys
  // are exact.
  const engine::AnimationCurve two = TargetCurve::RandomAnimationCurve(2, 1.0f, 4.0f, 0.5f, 0.1f);
  ASSERT_EQ(two.length(), 2);
  EXPECT_EQ(two[0].time, 0.0f);
  EXPECT_EQ(two[0].value, 1.0f);
  EXPECT_EQ(two[1].time, 1.0f);
  EXPECT_EQ(two[1].value, 4.0f);
  EXPECT_EQ(TargetCurve::RandomAnimationCurve(5, 0.0f, 1.0f, 0.1f, 0.05f).length(), 5);
}

TEST(BezierCurveTest, AMoveWithAnEasingBelowOneStillEndsOnTime) {
  ::Corvane::Test::Stage stage;
  auto card = engine::GameObject::Create("Drawn");
  auto bezier = card->AddComponent<BezierCurveAnimation>();
  int done = 0;
  // The easing stops at 0.8, so the end has to come from the elapsed time, with the object then
  // set on the target.
  bezier->MoveObject(card->transform(), Vector3{0, 0, 5}, Quaternion::identity(), 0.1f,
                     engine::AnimationCurve::Linear(0, 0, 1, 0.8f), [&] { ++done; });
  stage.Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(bezier->IsMoving());
  EXPECT_EQ(card->transform().position(), (Vector3{0, 0, 5}));
  // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: x is 3/8 + 1/8 = 0.5 and y is 3/8 + 3/8 = 0.75.
  EXPECT_EQ(BezierCurveAnimation::GetPointOnBezierCurve({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f),
            (Vector3{0.5f, 0.75f, 0}));
}

}  // namespace
}  // namespace Corvane
