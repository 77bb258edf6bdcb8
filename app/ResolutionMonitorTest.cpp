/*
 * Checks the monitor's trim, orientation, background camera and event on real engine objects. Each
 * test builds a Screen, which starts an application with the chosen scene overrides, sets
 * 1920x1080 and only then creates the monitor, so the first computation sees a known mode and
 * size. After that a test either computes directly and reads the values at once, or sends a size
 * notification and steps a frame when the event matters.
 */
#include "app/ResolutionMonitor.h"

#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "common/SceneOverrides.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace Corvane {
namespace {

using Orientation = ResolutionMonitor::Orientation;

// An application whose scene overrides force landscape or not, and a monitor.
struct Screen {
  ::Corvane::Test::Stage stage;
  engine::Ref<ResolutionMonitor> monitor;
  explicit Screen(bool landscapeMode) {
    auto overrides = engine::DataAsset::CreateInstance<Tolvar::SceneOverrides>();
    overrides->SetName("SceneOverrides");
    overrides->OrientationSetting = landscapeMode
                                        ? Tolvar::SceneOverrides::OrientationBehavior::ForceLandscape
                                        : Tolvar::SceneOverrides::OrientationBehavior::Default;
    Test::AddGameApp({overrides});
    stage.Frames(3);
    engine::Screen::SetResolution(1920, 1080, false);
    monitor = engine::GameObject::Create("Monitor")->AddComponent<ResolutionMonitor>();
    // Enabling the component started the first computation as a routine; this frame lets it run
    // before a test changes the size.
    stage.Frame();
  }
  // Calls the computation itself instead of notifying, so the values are current on return and the
  // event count stays as it was.
  void Resize(int32_t w, int32_t h) {
    engine::Screen::SetResolution(w, h, false);
    monitor->ComputeValues();
  }
};

TEST(ResolutionMonitorTest, LandscapeModeTrimsToTheWantedRatioAndDecidesTheOrientation) {
  struct Case {
    bool landscapeMode;
    int32_t w, h;
    engine::Rect clip;
    bool bars;
    Orientation orientation;
  };
  // At 2340x1080 the ratio is 2.1667, so 1.7778 / 2.1667 = 0.8205 of the width stays, with a bar
  // of about 0.0897 on each side.
  const float wide = 1.7777778f / 2.1666667f;
  // At 1080x2340 the ratio is 0.4615, so 0.4615 / 1.7778 = 0.2596 of the height stays, with bars
  // of about 0.3702 above and below.
  const float tall = (1080.0f / 2340.0f) / 1.7777778f;
  // The forced 1080x2340 case is still Landscape because the trimmed area decides: 1080 wide by
  // about 607 high. The square falls to Landscape as it is not higher than wide.
  const Case cases[] = {
      {true, 1920, 1080, {0, 0, 1, 1}, false, Orientation::Landscape},
      {true, 2340, 1080, {(1 - wide) / 2, 0, wide, 1}, true, Orientation::Landscape},
      {true, 1080, 2340, {0, (1 - tall) / 2, 1, tall}, true, Orientation::Landscape},
      {false, 1080, 2340, {0, 0, 1, 1}, false, Orientation::Portrait},
      {false, 1000, 1000, {0, 0, 1, 1}, false, Orientation::Landscape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.landscapeMode ? " forced" : ""));
    Screen s(c.landscapeMode);
    s.Resize(c.w, c.h);
    const engine::Rect clip = s.monitor->ClipRect();
    EXPECT_NEAR(clip.x, c.clip.x, 1e-4);
    EXPECT_NEAR(clip.y, c.clip.y, 1e-4);
    EXPECT_NEAR(clip.width, c.clip.width, 1e-4);
    EXPECT_NEAR(clip.height, c.clip.height, 1e-4);
    // The trimmed area is in pixels where the clip is a share: 0.8205 * 2340 = 1920.
    EXPECT_NEAR(s.monitor->TrimmedRect().width, c.clip.width * c.w, 0.01);
    EXPECT_EQ(static_cast<bool>(s.monitor->backgroundCam()), c.bars);
    EXPECT_EQ(s.monitor->CurrentOrientation(), c.orientation);
    EXPECT_TRUE(s.monitor->Initialized);
  }
}

TEST(ResolutionMonitorTest, TheBackgroundCameraIsMadeOnceAndGoesWhenTheRatioFits) {
  Screen s(true);
  s.Resize(2340, 1080);
  engine::Ref<engine::Camera> cam = s.monitor->backgroundCam();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->gameObject().name(), "BackgroundCam");
  EXPECT_EQ(cam->cullingMask(), 0);
  EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::SolidColor);
  // 2400 / 1080 = 2.22 needs bars as well, so the camera made for 2340 has to serve on.
  s.Resize(2400, 1080);
  EXPECT_EQ(s.monitor->backgroundCam().get(), cam.get()) << "reused";
  s.Resize(1920, 1080);
  s.stage.Frame();
  EXPECT_FALSE(s.monitor->backgroundCam());
  // The test's own reference turns empty too, which shows that the camera was destroyed and not
  // just let go by the monitor.
  EXPECT_FALSE(cam);
}

TEST(ResolutionMonitorTest, SizeNotificationsRaiseTheEventOneFrameLaterAndHostileScreensAreHandled) {
  Screen s(true);
  int raised = 0;
  s.monitor->OnDimensionsChanged.Add([&raised] { ++raised; });
  EXPECT_EQ(raised, 0) << "the first computation raises nothing";
  // An extreme ratio of 100000: the clip width shrinks to about 0.0000178 but has to stay above
  // zero.
  engine::Screen::SetResolution(100000, 1, false);
  engine::Behaviour::Notify(s.monitor->gameObject(), engine::HierarchyEvent::RectTransformDimensionsChange);
  EXPECT_EQ(raised, 0);
  s.stage.Frame();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(s.monitor->CurrentOrientation(), Orientation::Landscape);
  EXPECT_GT(s.monitor->ClipRect().width, 0.0f);
  EXPECT_TRUE(std::isfinite(s.monitor->ClipRect().x));
  EXPECT_THROW(engine::Screen::SetResolution(0, 0, false), std::invalid_argument)
      << "the engine refuses no area";

  // A screen without area (as a minimised window may report) is refused with
  // one line; the layout and orientation stay as they were.
  s.Resize(1080, 2340);
  // These values come from a screen with bars, so a fall back to the full 0..1 rectangle would be
  // noticed.
  const engine::Rect clip = s.monitor->ClipRect();
  const Orientation orientation = s.monitor->CurrentOrientation();
  // The engine's own setter throws for 0x0, so these sizes go straight to the overload that takes
  // width and height.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 1080}, std::pair{1920, 0}, std::pair{-1, 5}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::size_t warnings = s.stage.log().Messages(Tolvar::Log::Level::Warn).size();
    s.monitor->ComputeValues(w, h);
    EXPECT_EQ(s.stage.log().Messages(Tolvar::Log::Level::Warn).size(), warnings + 1);
    const engine::Rect now = s.monitor->ClipRect();
    EXPECT_EQ(std::tuple(now.x, now.y, now.width, now.height),
              std::tuple(clip.x, clip.y, clip.width, clip.height));
    EXPECT_EQ(s.monitor->CurrentOrientation(), orientation);
  }
  EXPECT_EQ(raised, 1) << "nothing changed, nothing raised";
}

}  // namespace
}  // namespace Corvane
