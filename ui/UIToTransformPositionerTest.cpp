/*
 * Drives the positioner through its engine callbacks rather than by calling Reposition. The
 * fixture builds the scene with the slot inactive; a test sets the fields, activates the slot and
 * then uses Place to trigger further repositioning. The cases cover position, the aspect factor, a
 * swapped target, a bad ratio and missing references.
 */
#include "ui/UIToTransformPositioner.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A camera at the origin looking along +z on a square screen, a rectangle in
// front of it and a model further away.
class PositionerTest : public WidgetTest {
 protected:
  PositionerTest() {
    // A square screen has aspect 1, so the unclamped factor in these tests is simply 1 /
    // AspectRatio.
    engine::Screen::SetResolution(1000, 1000, true);
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    model = engine::GameObject::Create("Model");
    model->transform().SetPosition({0, 0, 20});
    uiObject = engine::GameObject::Create("Slot");
    // Kept inactive so that OnEnable does not run until a test has set its fields and activates
    // the slot.
    uiObject->SetActive(false);
    rect = uiObject->AddComponent<engine::RectTransform>();
    rect->transform().SetPosition({0, 0, 10});
    positioner = uiObject->AddComponent<UIToTransformPositioner>();
    positioner->Cam = camera;
    positioner->AdjustableObj = engine::Ref<engine::Transform>(&model->transform());
  }
  void Place(engine::Vector3 at) {
    rect->transform().SetPosition(at);
    // The positioner listens for size changes, not for moves, so the width grows by one each time
    // to make it run even when the position stays the same.
    rect->SetSizeDelta(rect->sizeDelta() + engine::Vector2(1, 0));  // a change of dimensions
  }
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> model, uiObject;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<UIToTransformPositioner> positioner;
};

TEST_F(PositionerTest, TheModelFollowsTheRectangleOnScreenAtItsOwnDepth) {
  uiObject->SetActive(true);
  Place({2, 1, 10});
  const engine::Vector3 p = model->transform().position();
  // The model is twice as far from the camera as the rectangle, 20 against 10, so the same screen
  // point lies at twice the offset: 2 becomes 4 and 1 becomes 2.
  EXPECT_NEAR(p.x, 4, 1e-3);
  EXPECT_NEAR(p.y, 2, 1e-3);
  EXPECT_NEAR(p.z, 20, 1e-3);

  positioner->SetEnabled(false);
  Place({-2, 0, 10});
  EXPECT_NEAR(model->transform().position().x, 4, 1e-3) << "nothing while disabled";
  // OnEnable catches up with the move made while disabled: -2 at depth 10 is -4 at depth 20.
  positioner->SetEnabled(true);
  EXPECT_NEAR(model->transform().position().x, -4, 1e-3) << "enabling repositions";
}

TEST_F(PositionerTest, TheAspectFactorScalesTheStartingScaleAndNeverCompounds) {
  positioner->ApplyPosition = false;
  positioner->ApplyAspectRatioScale = true;
  positioner->AspectRatio = 0.5f;  // a square screen: factor 2
  positioner->MaxScale = 3;
  model->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  uiObject->SetActive(true);
  // Activation and three placements make four repositionings; a compounding factor would end at
  // 1.5 x 2^4 = 24.
  for (int i = 0; i < 3; ++i) Place({0, 0, 10});
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 3) << "1.5 x 2, however often it repositions";

  // The factor is still 2 before clamping, so the limit of 1.25 decides and the result is 1.875.
  positioner->MaxScale = 1.25f;
  Place({0, 0, 10});
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 1.5f * 1.25f) << "clamped to MaxScale";

  positioner->ApplyScale = true;
  positioner->MaxScale = 3;
  // With ApplyScale the base of 1.5 plays no part: 0.25 x 2 = 0.5.
  rect->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
  Place({0, 0, 10});
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.5f) << "the rectangle's scale x 2";
}

TEST_F(PositionerTest, AnotherAdjustableObjectIsScaledFromItsOwnScale) {
  positioner->ApplyPosition = false;
  positioner->ApplyAspectRatioScale = true;
  positioner->AspectRatio = 2.0f / 3.0f;  // a square screen: factor 1.5
  positioner->MaxScale = 3;
  model->transform().SetLocalScale({2, 2, 2});
  uiObject->SetActive(true);
  Place({0, 0, 10});
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 3);

  engine::Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  other->transform().SetLocalScale({5, 5, 5});
  // The new reference differs from the one the base was taken from, so the next placement captures
  // 5 as the base. The second placement shows that this base is then kept, as compounding would
  // give 11.25.
  positioner->AdjustableObj = engine::Ref<engine::Transform>(&other->transform());
  Place({0, 0, 10});
  Place({0, 0, 10});
  EXPECT_FLOAT_EQ(other->transform().localScale().x, 7.5f) << "5 x 1.5, not the first model's 2 x 1.5";
}

TEST_F(PositionerTest, AnAspectRatioGivingNoFiniteFactorLeavesTheScaleWithOneLine) {
  positioner->ApplyPosition = false;
  positioner->ApplyAspectRatioScale = true;
  // Dividing by NaN gives NaN, which fails the finiteness check after the clamp.
  positioner->AspectRatio = std::numeric_limits<float>::quiet_NaN();
  model->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  uiObject->SetActive(true);
  for (int i = 0; i < 3; ++i) Place({0, 0, 10});
  EXPECT_EQ(model->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
  // Four repositionings meet the bad ratio, but the flag set by the first keeps the others quiet.
  EXPECT_EQ(Lines(engine::LogType::Error).size(), 1u);

  // The flag silences only the log, so a usable ratio takes effect again at the next placement.
  positioner->AspectRatio = 0.5f;  // factor 2, clamped to MaxScale 1
  Place({0, 0, 10});
  EXPECT_FLOAT_EQ(model->transform().localScale().x, 1.5f);
}

TEST_F(PositionerTest, MissingReferencesSkipTheStep) {
  // Each missing reference is tried alone, with the other one set. Reposition returns before its
  // first write, so the model stays where the fixture put it.
  positioner->Cam = {};
  uiObject->SetActive(true);
  Place({2, 1, 10});
  EXPECT_EQ(model->transform().position(), engine::Vector3(0, 0, 20));
  positioner->Cam = camera;
  positioner->AdjustableObj = {};
  Place({2, 1, 10});
  EXPECT_EQ(model->transform().position(), engine::Vector3(0, 0, 20));
}

}  // namespace
}  // namespace Corvane::Test
