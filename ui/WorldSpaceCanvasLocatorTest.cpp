/*
 * Checks the parallax of a world-space canvas against values worked out by hand from the camera's
 * distance. The locator sits at x = 10 and is stepped first without a camera, then with the camera
 * at four places in turn. One canvas serves all four, so a shift carried over from an earlier case
 * would show up in a later one.
 */
#include "ui/WorldSpaceCanvasLocator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

TEST_F(WidgetTest, TheIslandCanvasShiftsAndScalesAsTheCameraPasses) {
  engine::Ref<engine::Camera> camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::Ref<engine::GameObject> canvasObject = engine::GameObject::Create("Island");
  engine::Ref<engine::RectTransform> rect = canvasObject->AddComponent<engine::RectTransform>();
  engine::Ref<engine::Canvas> canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  rect->SetAnchoredPosition3D({5, 6, 7});
  rect->transform().SetLocalScale({2, 2, 2});

  engine::Ref<WorldSpaceCanvasLocator> locator =
      engine::GameObject::Create("Locator")->AddComponent<WorldSpaceCanvasLocator>();
  locator->transform().SetPosition({10, 0, 0});
  locator->CanvasRect = rect;
  locator->UseParallax = true;
  locator->MaxDelta = 4;
  locator->ParallaxMove = 100;
  locator->ParallaxScale = 0.1f;
  locator->RestingScale = 1.5f;
  // Taken after the canvas is placed, so the rest state is position (5, 6, 7) and scale 2.
  locator->InitParallax();
  Frame();
  EXPECT_EQ(rect->anchoredPosition3D(), engine::Vector3(5, 6, 7)) << "no world camera: nothing moves";

  locator->SetWorldCamera(camera);
  EXPECT_EQ(locator->WorldCamera(), camera);
  struct Case {
    float cameraX;
    float t;  // |d| / MaxDelta, clamped
  };
  // At 12, d = 2 and n = 0.455, so x is about 50.5; at 7, d = -3 and n = -0.106, so x is about
  // -5.6. At 30 the distance of 20 is clamped to t = 1.
  for (const Case c : {Case{10, 0}, Case{12, 0.5f}, Case{7, 0.75f}, Case{30, 1}}) {
    SCOPED_TRACE(c.cameraX);
    camera->transform().SetPosition({c.cameraX, 0, -10});
    Frame();
    const float d = c.cameraX - 10;
    const float n = c.t * std::sin(d);
    EXPECT_FLOAT_EQ(locator->Delta(), d);
    EXPECT_FLOAT_EQ(locator->Normalized(), n);
    EXPECT_NEAR(rect->anchoredPosition3D().x, 5 + n * 100, 1e-3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition3D().y, 6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition3D().z, 7);
    // Even with n = 0 the scale is 3, the initial 2 times the resting 1.5.
    EXPECT_NEAR(rect->transform().localScale().x, (n * 0.1f + 1) * 1.5f * 2, 1e-5);
  }
}

}  // namespace
}  // namespace Corvane::Test
