/*
 * Checks rectangle placement, resizing, caching, templates and screen hits against numbers worked
 * out by hand. Most tests build a small tree with the fixture's helpers, change one thing and then
 * read local rectangles, transform positions or world corners. The world figures take the canvas
 * centre as (960, 540), so an expected corner is that centre plus the anchored positions and half
 * sizes on the way down. Tables of named cases run through one loop with a trace, so a failure
 * tells which case broke. Where first use or caching matters, the order of reads is part of the
 * test.
 */
#include "engine/ComponentOps.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <boost/json/parse.hpp>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FieldTable.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class RectTransforms : public ::testing::Test, public test::UiTest {};

// Compares member by member, so a failure names the one that is off, and allows for float
// rounding.
void ExpectRect(Rect r, Rect e) {
  EXPECT_FLOAT_EQ(r.x, e.x);
  EXPECT_FLOAT_EQ(r.y, e.y);
  EXPECT_FLOAT_EQ(r.width, e.width);
  EXPECT_FLOAT_EQ(r.height, e.height);
}

TEST_F(RectTransforms, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Given as x, y, width, height, where x and y are the bottom-left corner seen from the pivot.
    Rect rect;              // local
    Vector2 localPosition;  // in the 400 x 200 parent, pivot centred
    Vector2 offsetMin, offsetMax;
  };
  // Traced for the last case: the parent's min is (-200, -100), the anchors at pivot (0.5, 0)
  // interpolate to (0.5, 0), so the reference is (0, -100) and anchoredPosition (0, 10) lands at
  // (0, -90). The size is 400 * 1 + 0 by 200 * 0 + 60.
  const std::vector<Case> cases = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {-50, -25, 100, 50},
       {10, 20},
       {-40, -5},
       {60, 45}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {-190, -80, 380, 160},
       {0, 0},
       {10, 20},
       {-10, -20}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {80, 30},
       {5, -5},
       {0, -30, 80, 30},
       {-195, 95},
       {5, -35},
       {85, -5}},
      {"stretched across, bottom pivot",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 60},
       {0, 10},
       {-200, 0, 400, 60},
       {0, -90},
       {0, 10},
       {0, 70}},
  };
  auto canvas = MakeCanvas();
  auto parent = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Parent", {400, 200});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new child, so no values carry over from the case before.
    auto r = MakeRect(*parent, c.name);
    r->SetLayout({c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition});
    ExpectRect(r->rect(), c.rect);
    // Reads the transform itself, to show that the layout really moved it. The next check goes the
    // other way and derives the anchored position from that transform.
    EXPECT_EQ(Vector2(r->transform().localPosition().x, r->transform().localPosition().y), c.localPosition);
    EXPECT_EQ(r->anchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(r->offsetMin(), c.offsetMin);
    EXPECT_EQ(r->offsetMax(), c.offsetMax);
  }
}

TEST_F(RectTransforms, CornersRunBottomLeftTopLeftTopRightBottomRight) {
  auto canvas = MakeCanvas();  // overlay: world units are screen pixels, origin bottom-left
  auto r = MakeRect(Ref<GameObject>(&canvas->gameObject()), "R", {200, 100});
  r->SetAnchoredPosition({100, 50});
  const auto local = r->GetLocalCorners();
  EXPECT_EQ(local[0], Vector3(-100, -50, 0));
  EXPECT_EQ(local[1], Vector3(-100, 50, 0));
  EXPECT_EQ(local[2], Vector3(100, 50, 0));
  EXPECT_EQ(local[3], Vector3(100, -50, 0));
  const auto world = r->GetWorldCorners();
  // The pivot stands at (960 + 100, 540 + 50) = (1060, 590), and the corner lies half the size,
  // (100, 50), below and to the left of it.
  EXPECT_EQ(world[0], Vector3(960, 540, 0));
  EXPECT_EQ(world[1], Vector3(960, 640, 0));
  EXPECT_EQ(world[2], Vector3(1160, 640, 0));
  EXPECT_EQ(world[3], Vector3(1160, 540, 0));
  // Scale acts around the pivot and leaves rect() alone: half the width becomes 200 in world
  // units, so the right edge moves from 1160 to 1060 + 200 = 1260.
  r->transform().SetLocalScale({2, 1, 1});
  EXPECT_EQ(r->GetWorldCorners()[2], Vector3(1260, 640, 0));
}

TEST_F(RectTransforms, OffsetsAndSizeSettersMoveOnlyWhatTheySay) {
  auto canvas = MakeCanvas();
  auto parent = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Parent", {400, 200});
  auto r = MakeRect(*parent, "R", {100, 100});
  r->SetOffsetMin({-100, -20});  // the top-right corner stays at (50, 50)
  EXPECT_EQ(r->offsetMax(), Vector2(50, 50));
  // From (-100, -20) to (50, 50) is 150 x 70, and the centred pivot puts the corner at minus half
  // of that.
  ExpectRect(r->rect(), {-75, -35, 150, 70});
  r->SetOffsetMax({100, 50});
  EXPECT_EQ(r->offsetMin(), Vector2(-100, -20));
  // The anchor setters keep sizeDelta, so the width grows with the span: 200, then 400, then 600.
  // The next setter has to bring it back to 120 by making sizeDelta negative.
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
  EXPECT_FLOAT_EQ(r->rect().width, 120);
  EXPECT_FLOAT_EQ(r->sizeDelta().x, -280);
  // Puts both vertical anchors on the top edge, so the height is sizeDelta.y alone and the top
  // side ends 10 below that edge.
  r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  EXPECT_FLOAT_EQ(r->rect().height, 30);
  EXPECT_FLOAT_EQ(r->offsetMax().y, -10);
}

// Records size-change notices.
class SizeWatcher : public Behaviour {
 public:
  // Counts notices, not amounts: a change of width and height in one call should add one.
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectTransforms, ResizingAParentKeepsChildrenAnchoredAndTellsThoseThatResized) {
  auto canvas = MakeCanvas();
  auto parent = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Parent", {400, 200});
  auto stretched = MakeRect(*parent, "Stretched");
  stretched->SetLayout({{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
  auto corner = MakeRect(*parent, "Corner", {50, 50});
  corner->SetLayout({{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5}});
  auto grandchild = MakeRect(*stretched, "Grandchild", {10, 10});
  grandchild->SetLayout({{0, 0}, {0, 0}, {0, 0}, {10, 10}, {2, 3}});
  // The watchers are added after the layouts are set, so the size changes of the setup are not
  // counted.
  auto stretchedWatch = stretched->gameObject().AddComponent<SizeWatcher>();
  auto cornerWatch = corner->gameObject().AddComponent<SizeWatcher>();

  parent->SetSizeDelta({600, 300});
  EXPECT_FLOAT_EQ(stretched->rect().width, 580);
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
  // The parent's top-right corner is now at (300, 150) from its centre, and the anchored (-5, -5)
  // is kept from there; before the change the same rectangle stood at (195, 95).
  EXPECT_EQ(Vector2(corner->transform().localPosition().x, corner->transform().localPosition().y),
            Vector2(295, 145));
  EXPECT_EQ(grandchild->anchoredPosition(), Vector2(2, 3));
  // The stretched rectangle is now 580 x 280 around the canvas centre, so its bottom-left corner
  // is 290 left and 140 below. The grandchild's zero pivot and anchors put its own corner (2, 3)
  // from there.
  EXPECT_EQ(grandchild->GetWorldCorners()[0], Vector3(960 - 290 + 2, 540 - 140 + 3, 0));
  EXPECT_EQ(stretchedWatch->changes, 1);
  // The corner rectangle was moved but kept its 50 x 50 size, and a move alone brings no notice.
  EXPECT_EQ(cornerWatch->changes, 0);

  // Moving the transform directly moves the rectangle.
  corner->transform().SetLocalPosition({0, 0, 0});
  // The reference point is still the parent's corner at (300, 150), so a local position of zero
  // reads as minus that.
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-300, -150));
}

// Rectangles are kept between calls: whatever changes above a rectangle
// (its parent's size, a grandparent's through a stretching parent, a new
// parent, the parent rectangle destroyed, a value set by name) is seen at
// the next read.
TEST_F(RectTransforms, KeptRectanglesFollowEveryChangeAbove) {
  struct Case {
    const char* name;
    // Plain function pointers are enough because the lambdas below capture nothing; what they may
    // change comes in as arguments.
    void (*change)(RectTransform& top, RectTransform& middle, RectTransform& other);
    Vector2 size;  // of the bottom rectangle afterwards
  };
  // The margins add up down the chain: a 400 x 200 top, a middle with no margin and a bottom 20
  // smaller give 380 x 180. With the top's rectangle gone, the middle is 0 x 0 and the bottom -20
  // x -20.
  const Case cases[] = {
      {"nothing", [](RectTransform&, RectTransform&, RectTransform&) {}, {380, 180}},
      {"the top resized",
       [](RectTransform& top, RectTransform&, RectTransform&) {
         top.SetSizeDelta({200, 100});
       },
       {180, 80}},
      {"the middle's margins",
       [](RectTransform&, RectTransform& m, RectTransform&) {
         m.SetSizeDelta({-50, 0});
       },
       {330, 180}},
      {"the middle moved under another parent",
       [](RectTransform&, RectTransform& m, RectTransform& other) {
         // The bottom's own parent is still the middle, so its cached parent and values all match.
         // Only the hierarchy version tells it to compute again.
         m.transform().SetParent(&other.transform(), false);
       },
       {30, 20}},
      {"the top's rectangle destroyed",
       [](RectTransform& top, RectTransform&, RectTransform&) { DestroyImmediate(Ref<Object>(&top)); },
       {-20, -20}},
      {"the top's size set by name",
       [](RectTransform& top, RectTransform&, RectTransform&) {
         // Goes past the setters, so the new size reaches the bottom only if a set by name also
         // drops the cached rectangles below.
         ASSERT_TRUE(FieldTable::Set(top, "sizeDelta_", boost::json::parse(R"({"x": 60, "y": 40})")).ok());
       },
       {40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto top = MakeRect(GameObject::Create("Top"), "Box", {400, 200});
    auto other = MakeRect(GameObject::Create("Other"), "Box", {50, 40});
    auto middle = MakeRect(*top, "Middle", {0, 0});
    auto bottom = MakeRect(*middle, "Bottom", {-20, -20});
    // Passes back the sizeDelta each was made with, so only anchors, pivot and position are set
    // here.
    for (auto& r : {middle, bottom}) r->SetLayout({{0, 0}, {1, 1}, {0.5f, 0.5f}, r->sizeDelta(), {0, 0}});
    ExpectRect(bottom->rect(), {-190, -90, 380, 180});  // read once, so it is kept
    c.change(*top, *middle, *other);
    // A centred pivot puts the corner at minus half the size, which for the negative size -20 is
    // +10.
    ExpectRect(bottom->rect(), {-c.size.x / 2, -c.size.y / 2, c.size.x, c.size.y});
  }
}

// Each rectangle is computed once per pass, so a forced rebuild over groups
// nested 300 deep takes a few milliseconds (computing the parent chain at
// every read took over three seconds); the bound leaves room for the
// sanitizers on a loaded machine.
TEST_F(RectTransforms, ALayoutPassCostsNoMoreForDeeperNesting) {
  auto root = MakeRect(GameObject::Create("Canvas"), "Level 0", {400, 10});
  Ref<RectTransform> level = root;
  // Each turn adds a group holding a row of height 12 and the next level, so the levels form one
  // chain 300 deep.
  for (int d = 0; d < 300; ++d) {
    auto group = Add<VerticalLayoutGroup>(level);
    group->SetChildForceExpandHeight(false);
    Add<LayoutElement>(MakeRect(*level, "Row", {10, 10}))->SetPreferredHeight(12);
    level = MakeRect(*level, "Level " + std::to_string(d + 1), {10, 10});
  }
  auto innermost = Add<LayoutElement>(level);
  Add<ContentSizeFitter>(root)->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  innermost->SetPreferredHeight(20);
  // The first rebuild settles the tree outside the measured time; the timed one follows a single
  // change at the deepest level, which has to reach the root.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  const auto start = std::chrono::steady_clock::now();
  innermost->SetPreferredHeight(21);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // 300 rows of 12 plus the innermost 21 make 3621, so the root's height shows that the change
  // came through all the levels.
  EXPECT_FLOAT_EQ(root->rect().height, 300 * 12 + 21);
  EXPECT_FLOAT_EQ(level->rect().height, 21);
}

TEST_F(RectTransforms, CopiesOfTemplatesTakeTheirAnchoredPositionUnderTheirNewParent) {
  auto canvas = MakeCanvas();
  auto small = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Small", {100, 100});
  auto large = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Large", {400, 200});
  std::string error;
  Ref<GameObject> templ = Template::Parse(R"({"components": [{"type": "RectTransform", "fields": {
      "anchorMin": {"x": 1, "y": 1}, "anchorMax": {"x": 1, "y": 1}, "pivot": {"x": 1, "y": 1},
      "sizeDelta": {"x": 20, "y": 10}, "anchoredPosition": {"x": -5, "y": -5}}}]})",
                                          "Badge", &error);
  ASSERT_TRUE(templ) << error;
  RectTransform& t = *templ->GetComponent<RectTransform>();
  EXPECT_EQ(t.anchoredPosition(), Vector2(-5, -5));  // a template keeps its values
  struct Case {
    const char* name;
    Ref<RectTransform> parent;
    Vector2 topRight;  // world
  };
  // Anchors and pivot are all at (1, 1), so the badge's top-right corner is the parent's corner
  // moved by (-5, -5). The parent's half size is 50 x 50 for the small one and 200 x 100 for the
  // large one.
  for (const Case& c : std::vector<Case>{{"small", small, {960 + 50 - 5, 540 + 50 - 5}},
                                         {"large", large, {960 + 200 - 5, 540 + 100 - 5}}}) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> copy = Instantiate(*templ, &c.parent->transform(), false);
    RectTransform& r = *copy->GetComponent<RectTransform>();
    // This read is the copy's first use and so places it; the corners after it depend on that
    // placement.
    EXPECT_EQ(r.anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(Vector2(r.GetWorldCorners()[2].x, r.GetWorldCorners()[2].y), c.topRight);
    // A copy of the copy, under the other parent, keeps the anchored position too.
    Ref<GameObject> again = Instantiate(*copy, &(c.parent == small ? large : small)->transform(), false);
    // The first copy was already placed, so the second starts with a local position that fits the
    // other parent. It has to be placed anew from its anchored position rather than keep that
    // local position.
    EXPECT_EQ(again->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-5, -5));
  }
  // A copy placed at a given pose keeps that pose.
  Ref<GameObject> placed =
      Instantiate(*templ, Vector3(100, 100, 0), Quaternion::identity(), &large->transform());
  EXPECT_EQ(placed->transform().position(), Vector3(100, 100, 0));
  // The reference is the large parent's top-right corner at (1160, 640), so the pose (100, 100)
  // reads as (-1060, -540).
  EXPECT_EQ(placed->GetComponent<RectTransform>()->anchoredPosition(),
            Vector2(100 - 960 - 200, 100 - 540 - 100));
}

// A copy's rectangles are placed at their first use; a child's world pose
// goes through its parents', so a child used first (a field of a popup
// activated later, hit by a touch or drawn before its parents were ever
// asked) must not stand where its parents' anchored positions are ignored.
TEST_F(RectTransforms, AChildUsedBeforeItsParentsStandsWhereTheirPositionsPutIt) {
  auto canvas = MakeCanvas();
  std::string error;
  Ref<GameObject> templ = Template::Parse(R"({"components": [{"type": "RectTransform", "fields": {
      "sizeDelta": {"x": 1920, "y": 1080}}}], "children": [
      {"name": "Form", "active": false, "components": [{"type": "RectTransform", "fields": {
        "anchoredPosition": {"x": 40, "y": -60}, "sizeDelta": {"x": 800, "y": 220}}}],
       "children": [{"name": "Popup", "components": [{"type": "RectTransform", "fields": {
        "anchoredPosition": {"x": 0, "y": 100}, "sizeDelta": {"x": 700, "y": 200}}}],
       "children": [{"name": "Field", "components": [{"type": "RectTransform", "fields": {
        "anchoredPosition": {"x": 0, "y": -30}, "sizeDelta": {"x": 600, "y": 70}}}]}]}]}]})",
                                          "Screen", &error);
  ASSERT_TRUE(templ) << error;
  // The field's centre: the screen's, plus each anchored position down to it.
  const Vector2 centre{960 + 40, 540 - 60 + 100 - 30};
  struct Case {
    const char* name;
    // Returns a point rather than a bool, so that each way of use can be checked against the same
    // expected centre.
    std::function<Vector2(const RectTransform&)> firstUse;  // the field's centre as that use finds it
  };
  const std::vector<Case> cases{
      {"its corners",
       [](const RectTransform& r) {
         // Opposite corners: their midpoint is the centre, and a parent's position left out would
         // shift both alike.
         const auto c = r.GetWorldCorners();
         return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
       }},
      {"a touch on it",
       [centre](const RectTransform& r) {
         // A hit is reported as the expected centre and a miss as zero, which cannot equal it.
         return RectTransformUtility::RectangleContainsScreenPoint(r, centre, nullptr) ? centre : Vector2{};
       }},
      {"its anchored position, then its transform",
       [](const RectTransform& r) {
         (void)r.anchoredPosition();
         // Reading the transform places nothing, so this relies on the call before it having
         // placed the field and the rectangles above it.
         return Vector2(r.transform().position().x, r.transform().position().y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, since a rectangle has only one first use.
    Ref<GameObject> copy = Instantiate(*templ, &canvas->gameObject().transform(), false);
    GameObject& form = copy->transform().GetChild(0).gameObject();
    // The way down from the form is popup, then field; neither the form nor the popup has been
    // asked for anything yet.
    const RectTransform& field =
        *form.transform().GetChild(0).GetChild(0).gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(c.firstUse(field), centre);
    form.SetActive(true);
    EXPECT_EQ(c.firstUse(field), centre) << "once its form is shown";
    // The form's centre is (1000, 480) and its size 800 x 220, so its bottom-left corner belongs
    // at (600, 370).
    const auto corners = form.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(Vector2(corners[0].x, corners[0].y), Vector2(960 + 40 - 400, 540 - 60 - 110))
        << "the form stays where it was placed with the field";
    Destroy(copy);
  }
}

TEST_F(RectTransforms, ScreenPointsHitTheRectangleEdgesIncluded) {
  auto canvas = MakeCanvas();
  auto r = MakeRect(Ref<GameObject>(&canvas->gameObject()), "R", {100, 100});
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The rectangle spans 910 to 1010 across and 490 to 590 up. The second and third points are its
  // corners, and the last two lie one pixel outside.
  for (const Case& c : std::vector<Case>{{{960, 540}, true},
                                         {{910, 490}, true},
                                         {{1010, 590}, true},
                                         {{1011, 540}, false},
                                         {{960, 489}, false}}) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*r, c.point, nullptr), c.inside);
  }
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {970, 520}, nullptr, local));
  // The pivot is at (960, 540), so the point is 10 to the right of it and 20 below.
  EXPECT_EQ(local, Vector2(10, -20));
}

}  // namespace
}  // namespace engine
