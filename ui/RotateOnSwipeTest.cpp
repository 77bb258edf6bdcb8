/*
 * Drives a swipe-to-rotate component with hand-made pointer events and fixed frame steps, then
 * checks the model's yaw. Press and DragTo reuse one pointer event, so a test reads as a row of x
 * positions, and a turn comes from the difference between successive ones. Stepping frames lets
 * the idle time and the return run. The fixture starts the application and sets its swipe
 * preferences first; the last test leaves it unstarted and expects swipes to have no effect.
 */
#include "ui/RotateOnSwipe.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A model turned 30 degrees about y, on a 200 dpi screen with a swipe speed
// of 100, a reset after 1 s idle, stepped in 0.1 s frames.
class SwipeTest : public WidgetTest {
 protected:
  SwipeTest() {
    engine::Screen::SetDpi(200);
    StartApp();
    uiPrefs->UIModelSwipeSpeedFactor = 100;
    uiPrefs->UIModelSwipeClampFactor = 420;
    uiPrefs->UIModelResetIdleInterval = 1.0f;
    uiPrefs->UIModelResetRotationSpeed = 2.0f;
    model = engine::GameObject::Create("Hero");
    // The rotation is set before the component is added and the first frame runs, so that 30
    // degrees is the starting rotation the return goes back to.
    model->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    swipe = model->AddComponent<RotateOnSwipe>();
    Frame(0.1f);
  }
  void Press(float x) {
    pointer.position = {x, 500};
    swipe->OnPointerDown(pointer);
  }
  void DragTo(float x) {
    pointer.position = {x, 500};
    swipe->OnDrag(pointer);
  }
  float Yaw() const { return model->transform().rotation().eulerAngles().y; }

  engine::Ref<engine::GameObject> model;
  engine::Ref<RotateOnSwipe> swipe;
  engine::PointerEventData pointer{nullptr};
};

TEST_F(SwipeTest, ASidewaysSwipeTurnsTheModelByDensityAndClamp) {
  Press(500);
  DragTo(540);  // 40 px to the right: -40 x 100 / 200 degrees
  EXPECT_NEAR(Yaw(), 10, 1e-3);
  DragTo(540);
  EXPECT_NEAR(Yaw(), 10, 1e-3) << "no sideways motion, no turn";
  uiPrefs->UIModelSwipeClampFactor = 5;
  // The limit applies to this one drag's turn, not to the total: 10 + 5 gives 15.
  DragTo(340);  // 200 px to the left: 100 degrees, clamped to 5
  EXPECT_NEAR(Yaw(), 15, 1e-3);
}

TEST_F(SwipeTest, AReleasedModelWaitsThenEasesBackAndAPressStopsTheReturn) {
  Press(500);
  DragTo(540);
  swipe->OnPointerUp(pointer);
  // 0.9 s of idling stays under the 1 s interval; the three frames after it bring the total to 1.2
  // s, when the return has begun but is not finished.
  Frames(9, 0.1f);
  EXPECT_NEAR(Yaw(), 10, 1e-3) << "still turned during the idle interval";
  Frames(3, 0.1f);
  const float easing = Yaw();
  EXPECT_GT(easing, 10.5f) << "easing back";
  EXPECT_LT(easing, 30);

  Press(500);
  EXPECT_FALSE(swipe->IsReturning());
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(Yaw(), easing) << "a press stops the return";

  swipe->OnPointerUp(pointer);
  Frames(200, 0.1f);
  EXPECT_TRUE(model->transform().rotation() == swipe->OriginalRotation());
  EXPECT_FALSE(swipe->IsReturning()) << "the return ends at the starting rotation";
}

TEST_F(SwipeTest, ADragToAPositionThatIsNotFiniteIsIgnoredAndTheModelStillReturns) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Press(500);
  DragTo(540);
  for (float x : {nan, inf, -inf}) {
    SCOPED_TRACE(x);
    DragTo(x);
    EXPECT_NEAR(Yaw(), 10, 1e-3) << "the model stays where the last good drag left it";
  }
  // 40 px to the left turns by +20 degrees, from 10 to 30. Had a bad position been kept as the
  // last one, this difference would not be finite.
  DragTo(500);
  EXPECT_NEAR(Yaw(), 30, 1e-3) << "measured from the last good position";
  EXPECT_EQ(Lines(engine::LogType::Warning).size(), 3u) << "one line per ignored drag";

  DragTo(540);
  swipe->OnPointerUp(pointer);
  Frames(200, 0.1f);
  EXPECT_TRUE(model->transform().rotation() == swipe->OriginalRotation());
  EXPECT_FALSE(swipe->IsReturning()) << "the return ends";
}

TEST_F(WidgetTest, SwipesBeforeTheApplicationStartsDoNothing) {
  engine::Ref<engine::GameObject> model = engine::GameObject::Create("Hero");
  engine::Ref<RotateOnSwipe> swipe = model->AddComponent<RotateOnSwipe>();
  engine::PointerEventData pointer{nullptr};
  pointer.position = {500, 0};
  swipe->OnPointerDown(pointer);
  // 100 px to the left, a swipe that would be large enough to see if it turned the model.
  pointer.position = {400, 0};
  swipe->OnDrag(pointer);
  swipe->OnPointerUp(pointer);
  Frame();
  EXPECT_TRUE(model->transform().rotation() == engine::Quaternion::identity());
  EXPECT_FALSE(swipe->IsReturning());
}

}  // namespace
}  // namespace Corvane::Test
