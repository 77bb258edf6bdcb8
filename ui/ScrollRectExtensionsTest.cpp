/*
 * Builds a scroll view, viewport, content and item as nested rectangles and checks how far the
 * content moves to bring the item into view. The table covers an explicit viewport; the steps
 * after it remove that viewport, so the scroll view's own, taller rectangle takes over.
 */
#include "ui/ScrollRectExtensions.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {
namespace {

TEST_F(WidgetTest, AnElementIsScrolledJustIntoTheViewport) {
  // A 200-unit-high viewport centred at the origin, content anchored at x 7.
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("Scroll");
  view->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 400});
  engine::Ref<engine::ScrollRect> scroll = view->AddComponent<engine::ScrollRect>();
  engine::Ref<engine::GameObject> viewportObject = engine::GameObject::Create("Viewport");
  viewportObject->transform().SetParent(&view->transform(), false);
  engine::Ref<engine::RectTransform> viewport = viewportObject->AddComponent<engine::RectTransform>();
  viewport->SetSizeDelta({300, 200});
  engine::Ref<engine::GameObject> contentObject = engine::GameObject::Create("Content");
  contentObject->transform().SetParent(&viewportObject->transform(), false);
  engine::Ref<engine::RectTransform> content = contentObject->AddComponent<engine::RectTransform>();
  content->SetSizeDelta({300, 1000});
  engine::Ref<engine::GameObject> itemObject = engine::GameObject::Create("Item");
  itemObject->transform().SetParent(&contentObject->transform(), false);
  engine::Ref<engine::RectTransform> item = itemObject->AddComponent<engine::RectTransform>();
  item->SetSizeDelta({300, 50});
  scroll->content = content;
  scroll->viewport = viewport;

  struct Case {
    const char* name;
    float itemY;     // the item's centre, relative to the content
    float contentY;  // the content's anchored y afterwards
  };
  // The viewport's edges lie at 100 and -100, and the item reaches 25 either side of its centre. A
  // centre of 105 puts the top at 130, so the content moves by -30; a centre of -115 puts the
  // bottom at -140, so it moves by 40. At 75 the top is exactly 100, and meeting the edge does not
  // count as outside.
  const Case cases[] = {
      {"inside", 0, 0},
      {"30 above the top", 100 - 25 + 30, -30},
      {"40 below the bottom", -100 + 25 - 40, 40},
      {"touching the top", 75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have moved the content, so it is put back first. The x of 7 is not
    // zero, so that a lost x would be noticed.
    content->SetAnchoredPosition({7, 0});
    item->SetAnchoredPosition({0, c.itemY});
    ScrollRectExtensions::ScrollIntoViewVertical(*scroll, *item);
    EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 7);
  }

  scroll->viewport = {};  // the scroll view's own 400-unit rectangle
  content->SetAnchoredPosition({7, 0});
  // The top is at 175, inside the edge at 200; the former viewport would have scrolled by 75 here.
  item->SetAnchoredPosition({0, 150});
  ScrollRectExtensions::ScrollIntoViewVertical(*scroll, *item);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  // Now the top is at 225, 25 past the edge.
  item->SetAnchoredPosition({0, 200});
  ScrollRectExtensions::ScrollIntoViewVertical(*scroll, *item);
  EXPECT_NEAR(content->anchoredPosition().y, -25, 1e-3);
}

}  // namespace
}  // namespace Corvane::Test
