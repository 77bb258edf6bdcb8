#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/ui/ControlsTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

// Controls whose value follows a dragged pointer: sliders and scroll views.
namespace engine {
namespace {

using test::Controls;

TEST_F(Controls, SliderValuesAreClampedRoundedAndFollowThePointer) {
  auto slider = Control<Slider>("Slider", {500, 500}, {200, 20});
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetValue(12);
  slider->SetValue(10);
  slider->SetValueWithoutNotify(2.5f);
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  Drag({460, 500}, {{560, 500}});  // pressed at 0.3 of the 200 wide slider, dragged to 0.8
  EXPECT_EQ(seen, (std::vector<float>{10, 3, 8}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
  auto fill = MakeRect(*RectTransform::Of(slider->transform()), "Fill");
  slider->SetFillRect(fill);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
}

// A 200 x 100 viewport over 200 x 400 content, pivot top-left, clamped.
class ScrollRects : public Controls {
 protected:
  ScrollRects() {
    auto viewRect = MakeRect(*canvas->rectTransform(), "Scroll", {200, 100});
    viewRect->transform().SetPosition({500, 500, 0});
    Add<Image>(viewRect);
    scroll = Add<ScrollRect>(viewRect);
    content = MakeRect(*viewRect, "Content", {200, 400});
    content->SetLayout({{0, 1}, {0, 1}, {0, 1}, {200, 400}, {0, 0}});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v.y); });
  }
  Ref<ScrollRect> scroll;
  Ref<RectTransform> content;
  std::vector<float> positions;
};

TEST_F(ScrollRects, NormalizedPositionRunsFromTheBottomToTheTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
  Frame();
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 0.5f);
}

TEST_F(ScrollRects, DragsMoveTheContentWithThePointerWithinItsBounds) {
  Frame();
  positions.clear();
  // The drag begins 20 px up (past the threshold), then moves 60 more.
  Drag({500, 500}, {{500, 520}, {500, 580}});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60);
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 1.0f - 60.0f / 300.0f);
  Drag({500, 500}, {{500, 520}, {500, 1000}});  // clamped at the bottom of the content
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
}

TEST_F(ScrollRects, ScrollEventsMoveBySensitivity) {
  scroll->scrollSensitivity = 10;
  driver().SetMousePosition({500, 500});
  driver().Scroll({0, -3});  // wheel down: the content moves up
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
  driver().Scroll({0, 10});  // clamped at the top
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(ScrollRects, WithInertiaTheContentCoastsAfterReleaseAndSlowsDown) {
  scroll->inertia = true;
  Drag({500, 460}, {{500, 480}, {500, 500}, {500, 520}});  // 20 px a frame
  const float released = content->anchoredPosition().y;
  EXPECT_GT(released, 40);  // dragged 40; the frame of the release already coasts
  EXPECT_GT(scroll->velocity().y, 0);
  Frame();
  const float first = content->anchoredPosition().y - released;
  Frame();
  const float second = content->anchoredPosition().y - released - first;
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_LT(second, first);
  Frames(300);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(content->anchoredPosition().y, 300);
}

TEST_F(ScrollRects, ElasticContentSpringsBackAfterRelease) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Drag({500, 500}, {{500, 480}, {500, 380}});  // pulled 100 px past the top
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100);  // a rubber band: less than the pointer moved
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

}  // namespace
}  // namespace engine
