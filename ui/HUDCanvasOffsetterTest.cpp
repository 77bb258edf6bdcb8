/*
 * Checks how the HUD container's offsets follow the screen, on a canvas of scale 2 so that pixels
 * and canvas units cannot be confused, and how a button swaps its icons. The offsetter subscribes
 * to the monitor during the first frame. After that a test sets a safe area or overrides and
 * raises OnDimensionsChanged itself, and the offsets are expected to change before the call
 * returns.
 */
#include "ui/HUDCanvasOffsetter.h"

#include <algorithm>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/ResolutionMonitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

// A HUD container on a canvas of scale 2, with the application's screen watcher.
class OffsetterTest : public WidgetTest {
 protected:
  // The rect transform and the canvas reference are in place before the first frame, when the
  // offsetter looks up the one and reads the scale of the other.
  OffsetterTest() {
    engine::Ref<CorvaneApp> app = StartApp();
    monitor = engine::GameObject::Create("Monitor")->AddComponent<ResolutionMonitor>();
    app->ResolutionMonitor = monitor;
    engine::Ref<engine::GameObject> canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(2.0f);
    engine::Ref<engine::GameObject> hud = engine::GameObject::Create("HUD");
    hud->transform().SetParent(&canvasObject->transform(), false);
    container = hud->AddComponent<engine::RectTransform>();
    container->SetAnchorMin({0, 0});
    container->SetAnchorMax({1, 1});
    // The safe areas and overrides used here do not give 7, so this value marks a container that
    // has not been written.
    container->SetOffsetMin({7, 7});
    container->SetOffsetMax({-7, -7});
    offsetter = hud->AddComponent<HUDCanvasOffsetter>();
    offsetter->_canvas = canvas;
  }
  engine::Ref<ResolutionMonitor> monitor;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> container;
  engine::Ref<HUDCanvasOffsetter> offsetter;
};

TEST_F(OffsetterTest, TheContainerFollowsTheSafeAreaInCanvasUnitsAtEachScreenChange) {
  Frame();
  EXPECT_EQ(container->offsetMin(), engine::Vector2(0, 0)) << "a screen without cut-outs";
  EXPECT_EQ(container->offsetMax(), engine::Vector2(0, 0));

  engine::Screen::SetSafeArea(engine::Rect(100, 50, 1720, 1000));  // 1920 x 1080
  monitor->OnDimensionsChanged();
  // The area spans 100 to 1820 across and 50 to 1050 upwards. Halved by the scale, the lower left
  // is 50, 25 and the upper right is -(1920 - 1820) / 2 = -50 and -(1080 - 1050) / 2 = -15.
  EXPECT_EQ(container->offsetMin(), engine::Vector2(50, 25));
  EXPECT_EQ(container->offsetMax(), engine::Vector2(-50, -15));

  offsetter->_overrideUIPrefs = true;
  offsetter->_minOffsetOverride = {10, 20};
  offsetter->_maxOffsetOverride = {30, 40};
  monitor->OnDimensionsChanged();
  EXPECT_EQ(container->offsetMin(), engine::Vector2(10, 20)) << "overrides ignore the scale";
  EXPECT_EQ(container->offsetMax(), engine::Vector2(-30, -40));

  engine::Object::DestroyImmediate(offsetter);
  EXPECT_TRUE(monitor->OnDimensionsChanged.empty()) << "unsubscribed when destroyed";
}

TEST_F(OffsetterTest, ASafeAreaThatIsNoNumberLeavesTheOffsetsWithOneLineEach) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Frame();
  engine::Screen::SetSafeArea(engine::Rect(100, 50, 1720, 1000));
  monitor->OnDimensionsChanged();
  // The first area spoils the left edge, and with it the right one; the second makes the right
  // edge infinite; the third spoils the top.
  const engine::Rect bad[] = {{nan, 50, 1720, 1000}, {100, 50, inf, 1000}, {100, 50, 1720, nan}};
  for (const engine::Rect& area : bad) {
    SCOPED_TRACE(::testing::PrintToString(area.xMin()) + " " + ::testing::PrintToString(area.yMax()));
    engine::Screen::SetSafeArea(area);
    monitor->OnDimensionsChanged();
    EXPECT_EQ(container->offsetMin(), engine::Vector2(50, 25)) << "the last good offsets stay";
    EXPECT_EQ(container->offsetMax(), engine::Vector2(-50, -15));
  }
  const auto lines = Lines(engine::LogType::Error);
  // One line for each of the three areas, even where two offsets are spoiled, because the check
  // returns at the first value that is not finite.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("HUDCanvasOffsetter") != std::string::npos; }),
      3);

  engine::Screen::SetSafeArea(engine::Rect(0, 0, 1920, 1080));
  monitor->OnDimensionsChanged();
  EXPECT_EQ(container->offsetMin(), engine::Vector2(0, 0)) << "a good area applies again";
}

TEST_F(OffsetterTest, NothingMovesBeforeTheApplicationHasStarted) {
  // No frame has run, so the container has not been looked up yet and the call returns early.
  offsetter->AdjustScreenOffset();
  EXPECT_EQ(container->offsetMin(), engine::Vector2(7, 7));
}

TEST_F(WidgetTest, AnEnlargedButtonShowsExactlyOneIcon) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Tab");
  // Kept inactive while its parts are set, so that Awake finds the icons in place when the root is
  // activated.
  root->SetActive(false);
  engine::Ref<engine::GameObject> buttonObject = engine::GameObject::Create("Button");
  buttonObject->transform().SetParent(&root->transform(), false);
  buttonObject->AddComponent<engine::RectTransform>();
  engine::Ref<engine::Button> button = buttonObject->AddComponent<engine::Button>();
  engine::Ref<HUDButtonEnlarger> e = root->AddComponent<HUDButtonEnlarger>();
  // A created object starts active, so waking takes the tab as selected.
  e->_selectedIcon = engine::GameObject::Create("Selected");
  e->_deselectedIcon = engine::GameObject::Create("Deselected");
  root->SetActive(true);
  EXPECT_EQ(e->_button, button) << "found below";
  EXPECT_TRUE(e->_selectedIcon->activeSelf());
  EXPECT_FALSE(e->_deselectedIcon->activeSelf()) << "woken in the selected icon's state";
  e->ChangeButtonState(false);
  EXPECT_FALSE(e->_selectedIcon->activeSelf());
  EXPECT_TRUE(e->_deselectedIcon->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
