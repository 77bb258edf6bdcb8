/*
 * Runs the layout pass on small trees built by hand under one canvas and compares the resulting
 * rectangles with worked-out sizes. A typical test gives a parent a layout group, gives its
 * children sizes through text or a LayoutElement, forces a rebuild and checks places measured from
 * the parent's top-left corner. A changed setting shows in the rectangles after the next pass, so
 * a rebuild stands between a change and its check. The last test takes the queued path through
 * Frame and Canvas::ForceUpdateCanvases instead, and the priority test asks LayoutUtility directly
 * without any pass.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <boost/json/value.hpp>

#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class Layouts : public ::testing::Test, public test::UiTest {
 protected:
  Layouts() : canvas(MakeCanvas()) {}

  // Top-left corner of r relative to the top-left corner of its parent, and its size.
  static Rect Placed(const RectTransform& r) {
    // Local y points up while the result counts y downwards from the parent's top edge, hence the
    // subtraction from yMax. Corner 1 is the top-left one and is relative to the rectangle's own
    // position, so the local position is added first. With the parent's top at 150 and the corner
    // at 116, y comes out as 34.
    const Rect p = r.parentRect();
    const auto c = r.GetLocalCorners();
    const Vector3 lp = r.transform().localPosition();
    return {lp.x + c[1].x - p.xMin(), p.yMax() - (lp.y + c[1].y), r.rect().width, r.rect().height};
  }
  static void ExpectPlaced(const RectTransform& r, Rect e) {
    SCOPED_TRACE(r.name());
    const Rect got = Placed(r);
    EXPECT_FLOAT_EQ(got.x, e.x);
    EXPECT_FLOAT_EQ(got.y, e.y);
    EXPECT_FLOAT_EQ(got.width, e.width);
    EXPECT_FLOAT_EQ(got.height, e.height);
  }
  Ref<UiMeshText> Label(RectTransform& parent, const std::string& name, const std::string& text) {
    auto r = MakeRect(parent, name, {10, 10});
    auto t = Add<UiMeshText>(r);
    t->SetFontSize(20);  // glyph 10 wide, line 25 high
    t->SetText(text);
    return t;
  }

  Ref<Canvas> canvas;
};

// A NaN or infinite size or spacing, from a setter or a template's field, is
// refused where it enters with one error line naming the object and the
// field, so the other rectangles of the column keep their places.
TEST_F(Layouts, NonFiniteSizesAndSpacingAreRefusedWhereTheyEnter) {
  struct Case {
    const char* name;
    void (*spoil)(VerticalLayoutGroup& group, LayoutElement& middle);
    const char* object;
    const char* field;
  };
  const Case cases[] = {
      {"a NaN width by its setter", [](VerticalLayoutGroup&, LayoutElement& e) { e.SetPreferredWidth(NAN); },
       "Middle", "preferredWidth"},
      {"an infinite height by its setter",
       [](VerticalLayoutGroup&, LayoutElement& e) { e.SetMinHeight(-INFINITY); }, "Middle", "minHeight"},
      {"an infinite width from a template",
       [](VerticalLayoutGroup&, LayoutElement& e) {
         // 1e39 is finite as a JSON double but lies beyond the largest float, about 3.4e38, so the
         // infinity arises when the value is narrowed for the field.
         ASSERT_TRUE(FieldTable::Set(e, "flexibleWidth_", boost::json::value(1e39)).ok());
       },
       "Middle", "flexibleWidth"},
      {"a NaN spacing by its setter", [](VerticalLayoutGroup& g, LayoutElement&) { g.SetSpacing(NAN); },
       "Column", "spacing"},
      {"a NaN spacing from a template",
       [](VerticalLayoutGroup& g, LayoutElement&) {
         ASSERT_TRUE(FieldTable::Set(g, "spacing_", boost::json::value(NAN)).ok());
       },
       "Column", "spacing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto column = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Column", {200, 300});
    auto group = Add<VerticalLayoutGroup>(column);
    group->SetChildForceExpandHeight(false);
    std::vector<Ref<RectTransform>> rows;
    for (const char* name : {"Top", "Middle", "Bottom"}) {
      rows.push_back(MakeRect(*column, name, {10, 10}));
      Add<LayoutElement>(rows.back())->SetPreferredHeight(20);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    std::vector<Rect> before;
    // The reference is the column's own layout before the bad value, so the check does not depend
    // on the group's default settings.
    for (const auto& r : rows) before.push_back(Placed(*r));

    // Cleared after the first rebuild, so the one line expected below comes from the bad value and
    // not from the set-up.
    log().Clear();
    c.spoil(*group, *rows[1]->gameObject().GetComponent<LayoutElement>());
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    for (std::size_t i = 0; i < rows.size(); ++i) ExpectPlaced(*rows[i], before[i]);
    const std::vector<std::string> lines = log().Lines();
    // This has to be an ASSERT: lines[0] is read next and would be out of bounds on an empty log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + std::string(c.object) + "'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string(c.field) + " must be a finite number"), std::string::npos)
        << lines[0];
    // Each case builds its own objects with the same names on the shared canvas, so the old column
    // is removed and a frame run before the next one starts.
    Destroy(Ref<Object>(&column->gameObject()));
    Frame();
  }
}

// Rule: the forced pass computes every size at once from the text metrics
// and the layout components, widths before heights.
TEST_F(Layouts, ForcedRebuildSizesAColumnFromTextMetricsAtOnce) {
  auto column = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Column", {200, 10});
  auto group = Add<VerticalLayoutGroup>(column);
  // The order is left, right, top, bottom: children start at x = 10 and y = 5, and the inner width
  // is 200 - 10 - 10 = 180.
  group->SetPadding({10, 10, 5, 5});
  group->SetSpacing(4);
  group->SetChildForceExpandHeight(false);
  auto fitter = Add<ContentSizeFitter>(column);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto title = Label(*column, "Title", "Title");                  // one line
  auto body = Label(*column, "Body", "aaaaa bbbbb ccccc ddddd");  // 23 wide: wraps at 180
  auto spacer = MakeRect(*column, "Spacer", {10, 10});
  Add<LayoutElement>(spacer)->SetPreferredHeight(33);
  // Neither this inactive label nor the ignored rectangle below adds a height or a spacing gap:
  // the expected total has two gaps of 4 for three children.
  auto hidden = Label(*column, "Hidden", "never laid out");
  hidden->gameObject().SetActive(false);
  auto ignored = MakeRect(*column, "Ignored", {7, 7});
  Add<LayoutElement>(ignored)->SetIgnoreLayout(true);

  LayoutRebuilder::ForceRebuildLayoutImmediate(*column);

  // Inner width 180: "aaaaa bbbbb ccccc " fits (170 without the space), "ddddd" wraps.
  ExpectPlaced(*title->rectTransform(), {10, 5, 180, 25});
  ExpectPlaced(*body->rectTransform(), {10, 5 + 25 + 4, 180, 50});
  ExpectPlaced(*spacer, {10, 5 + 25 + 4 + 50 + 4, 180, 33});
  // The fitter replaces the starting height of 10 with the group's preferred height, 126.
  EXPECT_FLOAT_EQ(column->rect().height, 5 + 25 + 4 + 50 + 4 + 33 + 5);
  EXPECT_FLOAT_EQ(group->preferredWidth(), 20 + 230);  // widest unwrapped child plus padding
  EXPECT_EQ(ignored->sizeDelta(), Vector2(7, 7));

  // Narrower: the body wraps into more lines and the column grows.
  column->SetSizeDelta({120, column->sizeDelta().y});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
  // The inner width is now 120 - 20 = 100, or ten glyphs. Two words and their space need 110, so
  // each of the four words takes a line of its own: 4 x 25 = 100.
  ExpectPlaced(*body->rectTransform(), {10, 34, 100, 100});
  EXPECT_FLOAT_EQ(column->rect().height, 5 + 25 + 4 + 100 + 4 + 33 + 5);
}

TEST_F(Layouts, ARowSharesSurplusByFlexibleSizeAndCanRunReversed) {
  auto row = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Row", {300, 40});
  auto group = Add<HorizontalLayoutGroup>(row);
  group->SetChildForceExpandWidth(false);
  group->SetSpacing(10);
  auto a = MakeRect(*row, "A");
  auto b = MakeRect(*row, "B");
  auto c = MakeRect(*row, "C");
  Add<LayoutElement>(a)->SetPreferredWidth(50);
  auto be = Add<LayoutElement>(b);
  be->SetPreferredWidth(50);
  be->SetFlexibleWidth(1);
  auto ce = Add<LayoutElement>(c);
  // C states no preferred width, so its minimum of 20 stands in for it in the total below.
  ce->SetMinWidth(20);
  ce->SetFlexibleWidth(3);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // Preferred total 50 + 50 + 20 + 2 x 10 = 140; surplus 160 goes 1:3 to B and C.
  ExpectPlaced(*a, {0, 0, 50, 40});
  // B gets 50 + 160 / 4 = 90 and C gets 20 + 3 x 40 = 140. C starts at 60 + 90 + 10 = 160 and ends
  // at the row's edge, 300.
  ExpectPlaced(*b, {60, 0, 90, 40});
  ExpectPlaced(*c, {160, 0, 140, 40});

  group->SetReverseArrangement(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // Reversing changes the order but not the widths: C takes 0 to 140, B 150 to 240, and A starts
  // at 250.
  ExpectPlaced(*c, {0, 0, 140, 40});
  ExpectPlaced(*a, {250, 0, 50, 40});

  // Without flexible children the row is aligned as a block.
  be->SetFlexibleWidth(-1);
  // A negative flexible size is no opinion and counts as 0, so no child takes the surplus of 160
  // and the widths fall back to 50, 50 and 20.
  ce->SetFlexibleWidth(-1);
  group->SetReverseArrangement(false);
  group->SetChildAlignment(TextAnchor::MiddleRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // The block is 140 wide, so right alignment starts it at 300 - 140 = 160; C follows at 160 + 50
  // + 10 + 50 + 10 = 280.
  ExpectPlaced(*a, {160, 0, 50, 40});
  ExpectPlaced(*c, {280, 0, 20, 40});
}

TEST_F(Layouts, AGridFillsRowsFromItsStartCorner) {
  auto grid = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Grid", {250, 400});
  auto group = Add<GridLayoutGroup>(grid);
  group->SetCellSize({50, 40});
  group->SetSpacing({10, 5});
  group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  group->SetConstraintCount(2);
  std::vector<Ref<RectTransform>> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(*grid, "Cell" + std::to_string(i)));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  ExpectPlaced(*cells[0], {0, 0, 50, 40});
  ExpectPlaced(*cells[1], {60, 0, 50, 40});
  // With two columns, cell 4 opens the third row: y = 2 x (40 + 5) = 90.
  ExpectPlaced(*cells[4], {0, 90, 50, 40});
  EXPECT_FLOAT_EQ(group->preferredWidth(), 110);
  EXPECT_FLOAT_EQ(group->preferredHeight(), 3 * 45 - 5);
  group->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  // The cells are mirrored within the 110 wide block, not across the 250 wide grid: the first cell
  // moves to the second column at x = 60.
  ExpectPlaced(*cells[0], {60, 0, 50, 40});
}

TEST_F(Layouts, TheHighestPriorityElementWithAnOpinionWins) {
  auto column = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Column", {100, 100});
  auto label = Label(*column, "Label", "abc");  // text: preferred 30 x 25, priority 0
  RectTransform& r = *label->rectTransform();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 30);
  auto e = Add<LayoutElement>(Ref<RectTransform>(&r));
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 30);  // -1: no opinion
  e->SetPreferredWidth(12);
  // 12 beats the text's 30, so the element ranks above the text's priority 0; between equals the
  // larger value would have won.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 12);
  e->SetMinWidth(40);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 40);  // never below the minimum
  // Below the text's priority the element's 40 no longer counts, because the text has an opinion
  // of its own, a minimum of 0.
  e->SetLayoutPriority(-1);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(r), 0);  // the text's own minimum wins now
  e->SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 30);
}

TEST_F(Layouts, AChangeIsLaidOutByTheFrameOrByForceUpdateCanvases) {
  auto column = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Column", {200, 10});
  Add<VerticalLayoutGroup>(column)->SetChildForceExpandHeight(false);
  Add<ContentSizeFitter>(column)->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto label = Label(*column, "Label", "one");
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(column->rect().height, 25);
  // Setting the text marks the layout, so the column keeps its old height until the next canvas
  // update: one line of 25 first, then 2 x 25 = 50.
  label->SetText("one\ntwo");
  EXPECT_FLOAT_EQ(column->rect().height, 25);  // queued, not yet laid out
  Frame();
  EXPECT_FLOAT_EQ(column->rect().height, 50);
  label->SetText("one\ntwo\nthree");
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(column->rect().height, 75);
  Destroy(Ref<Object>(&column->gameObject()));
  label->SetText("gone");  // queued work on a destroyed tree is skipped
  // No expectation follows: the test passes when both frames run through with a mark left from the
  // destroyed column.
  Frame();
  Frame();
}

}  // namespace
}  // namespace engine
