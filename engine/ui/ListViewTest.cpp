/*
 * Tests the virtualised list on a real scroll view, checking which indices have views, where these
 * lie and when the provider is asked. The fixture builds the scroll view, its content and one row
 * template; most tests then call Init, whose provider logs the requested indices in asked. The
 * anchor test registers its own templates and provider instead and compares world corners.
 * Clearing asked before a step isolates the requests which that step causes.
 */
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// A list of 100 rows of 30 units (padding 10) in a viewport 100 units tall,
// showing only what the viewport covers; the provider records every call.
class ListViewTest : public ::testing::Test, public UiTest {
 protected:
  ListViewTest() {
    Frame();
    Ref<RectTransform> view = MakeRect(*MakeCanvas()->rectTransform(), "List", {200, 100});
    scroll = Add<ScrollRect>(view);
    scroll->content = MakeRect(*view, "Content", {200, 0});
    // Anchors and pivot sit at the viewport's top edge, so the content's anchored y equals the
    // scrolled distance, as the list requires.
    scroll->content->SetAnchorMin({0, 1});
    scroll->content->SetAnchorMax({1, 1});
    scroll->content->SetPivot({0, 1});
    list = Add<ListView>(view);
    Ref<RectTransform> row = MakeRect(*view, "Row", {200, 30});
    list->AddTemplate(Ref<GameObject>(&row->gameObject()), 10, 2, 5);
  }
  void Init(int32_t count) {
    ListViewInitParam tight;
    // Without extra distance the range is exactly the viewport, and the estimate of 40 equals a
    // real row, 30 + 10, so making views does not change the content's height.
    tight.DistanceForNew0 = tight.DistanceForNew1 = 0;
    tight.ItemDefaultWithPaddingSize = 40;
    list->InitListView(
        count,
        [this](ListView& l, int32_t i) -> Ref<ListViewItem> {
          // Logged before the skip check, so an index that gets no view is recorded too.
          asked.push_back(i);
          if (i == skip) return {};
          Ref<ListViewItem> item = l.NewListViewItem("Row");
          if (item) made.push_back(item);
          return item;
        },
        tight);
  }
  std::vector<int32_t> Shown() const {
    std::vector<int32_t> shown;
    for (const auto& item : list->ItemList()) shown.push_back(item->ItemIndex);
    return shown;
  }

  Ref<ScrollRect> scroll;
  Ref<ListView> list;
  std::vector<int32_t> asked;
  std::vector<Ref<ListViewItem>> made;
  int32_t skip = -1;
};

TEST_F(ListViewTest, ShowsOnlyTheIndicesTheViewportCoversAndReusesViews) {
  Init(100);
  // Rows start at 0, 40 and 80 in a viewport of 100; row 3 would start at 120.
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FLOAT_EQ(scroll->content->rect().height, 4000.0f) << "100 rows of 30 plus 10 padding";
  ASSERT_EQ(list->ItemList().size(), 3u);
  EXPECT_FLOAT_EQ(RectTransform::Of(list->ItemList()[1]->transform())->anchoredPosition().y, -40.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(list->ItemList()[1]->transform())->anchoredPosition().x, 5.0f);

  asked.clear();
  list->MovePanelToItemIndex(50, 0);
  // The scroll goes to 50 x 40 = 2000. Row 49 ends exactly there and is out, and row 53 starts at
  // 2120, past the lower edge at 2100.
  EXPECT_EQ(Shown(), (std::vector<int32_t>{50, 51, 52}));
  EXPECT_EQ(asked, (std::vector<int32_t>{50, 51, 52}));
  for (const auto& item : list->ItemList()) EXPECT_TRUE(item->gameObject().activeSelf());

  // Row 99 starts at 3960, but the scroll stops at 4000 - 100 = 3900, where row 97 (3880 to 3920)
  // is still partly visible.
  list->MovePanelToItemIndex(99, 0);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{97, 98, 99}))
      << "clamped so the content still covers the viewport";
  list->MovePanelToItemIndex(100, 0);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{97, 98, 99})) << "an index out of range does nothing";
}

TEST_F(ListViewTest, CountChangesRefreshesAndMissingItems) {
  // Row 1 gets no view but still takes the estimated 40, so row 2 stays at 80 and in range.
  skip = 1;
  Init(100);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 2})) << "an index without a view keeps the estimated size";
  // Without a scroll reset the view of row 0 stays and that of row 2 is recycled.
  list->SetListItemCount(1, false);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0}));
  asked.clear();
  list->RefreshAllShownItem();
  EXPECT_EQ(asked, (std::vector<int32_t>{0}));
  list->SetListItemCount(-5, true);
  EXPECT_EQ(list->ItemTotalCount(), 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(list->NewListViewItem("NoSuchTemplate"));
}

TEST_F(ListViewTest, ResizedItemsMoveTheRowsBelowThem) {
  Init(10);
  Ref<ListViewItem> first = list->GetShownItemByIndex(0);
  ASSERT_TRUE(first);
  RectTransform::Of(first->transform())->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  // The list does not notice a changed rectangle by itself. Row 0 now measures 80 + 10 = 90, so
  // row 1 moves to 90 and row 2, at 130, leaves the viewport.
  list->OnItemSizeChanged(0);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1}));
  EXPECT_FLOAT_EQ(RectTransform::Of(list->GetShownItemByIndex(1)->transform())->anchoredPosition().y, -90.0f);
}

// Where the rows are drawn, not only their anchored positions: whatever
// anchors and pivot a row template has, row i's top edge lies ItemTop(i)
// below the content's top, with the row's height, and scrolled anywhere the
// shown rows cover the viewport.
TEST_F(ListViewTest, RowsLieBelowTheContentsTopWhateverTheirTemplatesAnchors) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"at the bottom", {0, 0}, {1, 0}, {0.5f, 0}},
      {"stretched across", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}},
      {"already at the top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
  };
  // Corner 1 is the top left and corner 0 the bottom left; world y points up.
  const auto top = [](const RectTransform& rect) { return rect.GetWorldCorners()[1].y; };
  const auto bottom = [](const RectTransform& rect) { return rect.GetWorldCorners()[0].y; };
  RectTransform& view = *scroll->GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<RectTransform> row = MakeRect(view, std::string("Row ") + c.what, {200, 30});
    row->SetAnchorMin(c.anchorMin);
    row->SetAnchorMax(c.anchorMax);
    row->SetPivot(c.pivot);
    // Set after the anchors, since moving these apart or together can change the height.
    row->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    list->AddTemplate(Ref<GameObject>(&row->gameObject()), 10, 0, 0);
    // A copy, because the list keeps the provider after this loop step has ended.
    const std::string name = row->gameObject().name();
    // No parameters are passed, so the defaults hold: unseen rows count 20 and measured ones 40.
    // Row tops are therefore compared with ItemTop, not with a multiple of 40.
    list->InitListView(60, [name](ListView& l, int32_t) { return l.NewListViewItem(name); });
    for (const float scrolled : {0.0f, 400.0f, 1000.0f}) {
      SCOPED_TRACE(scrolled);
      scroll->content->SetAnchoredPosition({0, scrolled});
      list->UpdateListView();
      ASSERT_FALSE(list->ItemList().empty());
      bool viewCovered = false;
      for (const Ref<ListViewItem>& item : list->ItemList()) {
        const RectTransform& rect = *RectTransform::Of(item->transform());
        // The tolerance allows for float rounding in differences of world coordinates.
        EXPECT_NEAR(top(*scroll->content) - top(rect), list->ItemTop(item->ItemIndex), 1e-3f)
            << item->ItemIndex;
        EXPECT_FLOAT_EQ(rect.rect().height, 30.0f);
        // The default range reaches 200 units past the viewport on both sides, so having views is
        // not enough: one must overlap the viewport itself.
        viewCovered |= top(rect) > bottom(view) && bottom(rect) < top(view);
      }
      EXPECT_TRUE(viewCovered) << "a shown row lies in the viewport";
    }
  }
}

}  // namespace
}  // namespace engine::test
