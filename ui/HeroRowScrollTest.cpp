// The hero row's scroll to the chosen hero button, on the portrait screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {
namespace {

// A row of six 200-wide buttons in a scroll view, the screen set to animate
// its first scroll over 0.1 s with a 0.1 s bounce and a 50 % overshoot.
struct Row {
  // The content is 1200 wide in a 600-wide view, and button i sits at x = 200 * i, so button 4 is
  // at 800 and button 5 at 1000. The expected content positions in the tests are these values
  // negated.
  Row() {
    engine::Ref<engine::GameObject> view = engine::GameObject::Create("Scroll");
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
    engine::Ref<engine::GameObject> contentObject = engine::GameObject::Create("Content");
    contentObject->transform().SetParent(&view->transform(), false);
    content = contentObject->AddComponent<engine::RectTransform>();
    content->SetSizeDelta({1200, 200});
    for (int i = 0; i < 6; ++i) {
      engine::Ref<engine::GameObject> button = engine::GameObject::Create("Hero");
      button->transform().SetParent(&contentObject->transform(), false);
      engine::Ref<engine::RectTransform> rect = button->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({200, 200});
      rect->SetAnchoredPosition({200.0f * static_cast<float>(i), 0});
      buttons.push_back(rect);
    }
    engine::Ref<engine::ScrollRect> scroll = view->AddComponent<engine::ScrollRect>();
    screen =
        engine::GameObject::Create("WayriderSelection")->AddComponent<WayriderSelectionScreen_Portrait>();
    screen->_scroll = scroll;
    screen->_scrollContent = content;
    screen->_scrollTime = 0.1f;
    screen->_bounceBackTime = 0.1f;
    screen->_bounceDistancePercent = 0.5f;
  }
  engine::Ref<engine::RectTransform> content;
  std::vector<engine::Ref<engine::RectTransform>> buttons;
  engine::Ref<WayriderSelectionScreen_Portrait> screen;
};

TEST(HeroRowScrollTest, TheFirstScrollOvershootsAndBouncesBackThenLaterScrollsAreInstant) {
  // Declared before the row, so it is destroyed after the row's references have been released.
  Corvane::Test::Stage stage;
  Row row;
  engine::RoutineHandle scroll =
      row.screen->StartCoroutine(row.screen->ScrollToSelectedSlot(4, row.buttons[4]));
  std::vector<float> xs;
  // Sixty frames of 0.02 s give 1.2 s, well beyond the 0.2 s that scroll and bounce take together,
  // so a routine that never finishes fails the check below and does not hang the test.
  for (int i = 0; i < 60 && scroll.running(); ++i) {
    stage.Frame(0.02f);
    // Each frame is sampled because the overshoot shows up only on the way; the last sample alone
    // would give just the resting place.
    xs.push_back(row.content->anchoredPosition().x);
  }
  ASSERT_FALSE(scroll.running());
  // The target sits 800 to the right of the content's origin: the row ends at
  // -800, passing it by half the button's left edge (-100 x 0.5) first.
  EXPECT_FLOAT_EQ(xs.back(), -800);
  // The row moves towards negative x, so the furthest point is the minimum: -800 - 50 = -850.
  EXPECT_FLOAT_EQ(*std::min_element(xs.begin(), xs.end()), -850);
  EXPECT_FLOAT_EQ(row.screen->_scrollTime, 0);

  // With _scrollTime now 0 the routine finishes inside StartCoroutine, so the position can be read
  // without running a frame.
  scroll = row.screen->StartCoroutine(row.screen->ScrollToSelectedSlot(1, row.buttons[1]));
  EXPECT_FALSE(scroll.running()) << "later scrolls are instant";
  EXPECT_FLOAT_EQ(row.content->anchoredPosition().x, -200);
}

TEST(HeroRowScrollTest, AFirstChoiceAmongTheFirstThreeJumpsToTheStartAndNothingElseAnimates) {
  Corvane::Test::Stage stage;
  Row row;
  row.content->SetAnchoredPosition({-300, 0});
  engine::RoutineHandle scroll =
      row.screen->StartCoroutine(row.screen->ScrollToSelectedSlot(2, row.buttons[2]));
  EXPECT_FALSE(scroll.running());
  EXPECT_FLOAT_EQ(row.screen->_scrollTime, 0);
  scroll = row.screen->StartCoroutine(row.screen->ScrollToSelectedSlot(5, row.buttons[5]));
  EXPECT_FALSE(scroll.running()) << "instant once the first scroll is spent";
  // Button 5 at 1000 gives -1000, although the content is just 600 wider than the view: the
  // position is not clamped to that range.
  EXPECT_FLOAT_EQ(row.content->anchoredPosition().x, -1000);
  const engine::Vector2 before = row.content->anchoredPosition();
  // An empty slot comes with an empty button reference, so the routine has to end without reading
  // the button.
  scroll = row.screen->StartCoroutine(row.screen->ScrollToSelectedSlot(std::nullopt, {}));
  EXPECT_EQ(row.content->anchoredPosition().x, before.x) << "no button on: nothing moves";
}

}  // namespace
}  // namespace Corvane
