/*
 * Tests how canvases take their size and scale, how nested canvases relate to their root, and how
 * canvas groups combine, on a screen of 1920 x 1080 unless a test changes it. The table-driven
 * tests build a new tree for each case and tear it down at the end of the loop body, so no case
 * sees another's objects. The two tests of kept answers share one order: ask once to fill what is
 * kept, change the tree, then ask again and compare.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentOps.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class Canvases : public ::testing::Test, public test::UiTest {};

TEST_F(Canvases, AnOverlayCanvasCoversTheScreenInScaledUnits) {
  auto canvas = MakeCanvas();
  RectTransform& rt = *canvas->rectTransform();
  EXPECT_EQ(rt.rect().size(), Vector2(1920, 1080));
  EXPECT_EQ(rt.GetWorldCorners()[0], Vector3(0, 0, 0));
  EXPECT_EQ(rt.GetWorldCorners()[2], Vector3(1920, 1080, 0));
  // A factor of 2 halves the rectangle to 1920 / 2 = 960 by 1080 / 2 = 540 units, while the world
  // corners stay at the screen's pixel size.
  canvas->SetScaleFactor(2);
  EXPECT_EQ(rt.rect().size(), Vector2(960, 540));
  EXPECT_EQ(rt.GetWorldCorners()[2], Vector3(1920, 1080, 0));
  canvas->SetScaleFactor(0);  // refused
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  EXPECT_EQ(log().Count(LogType::Error), 1u);

  // The factor is still 2 after the refused change, so 800 x 600 pixels become 400 x 300 units.
  Screen::SetResolution(800, 600, true);
  Frame();  // the frame's canvas update follows the screen
  EXPECT_EQ(rt.rect().size(), Vector2(400, 300));
}

TEST_F(Canvases, ACameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
  auto camGo = GameObject::Create("Camera");
  camGo->transform().SetPosition({0, 0, -10});
  auto cam = camGo->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  auto canvas = MakeCanvas();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  // The camera stands at z = -10, so a plane 10 in front of it lies at z = 0. The orthographic
  // size of 5 is half the view's height, which puts the bottom and top corners at y = -5 and 5.
  canvas->SetPlaneDistance(10);
  canvas->SetWorldCamera(cam);
  const auto corners = canvas->rectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, -5, 1e-4);
  EXPECT_NEAR(corners[1].y, 5, 1e-4);
  EXPECT_NEAR(corners[0].z, 0, 1e-4);
  EXPECT_EQ(canvas->eventCamera(), cam.get());
  // Corner 2 is the top right one, so projecting it back must land on the screen's far corner;
  // this checks the width as well, which the corner checks above do not.
  const Vector3 screen = cam->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(screen.x, 1920, 1e-2);
  EXPECT_NEAR(screen.y, 1080, 1e-2);
}

TEST_F(Canvases, ScalerModesSetTheScaleFactor) {
  struct Case {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchValue;
    float expected;
  };
  // Screen 1920 x 1080 against a reference of 960 x 1080: width ratio 2, height ratio 1.
  const std::vector<Case> cases = {
      {"match width", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
      {"match height", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {"match halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       std::sqrt(2.0f)},
      {"expand takes the smaller ratio", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1},
      {"shrink takes the larger ratio", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0, 2},
      {"constant pixel size", CanvasScaler::ScaleMode::ConstantPixelSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.5f},
      {"constant physical size, points at 144 dpi", CanvasScaler::ScaleMode::ConstantPhysicalSize,
       CanvasScaler::ScreenMatchMode::Expand, 0, 2},
  };
  // Only the physical size case depends on this: the scaler's unit is left at its default, Points,
  // so 144 / 72 gives the expected 2.
  Screen::SetDpi(144);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto canvas = MakeCanvas();
    auto scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->screenMatchMode = c.match;
    scaler->matchWidthOrHeight = c.matchValue;
    scaler->referenceResolution = {960, 1080};
    // Set in every case but expected only for constant pixel size, so a mode that wrongly used it
    // would show up as 1.5.
    scaler->scaleFactor = 1.5f;
    // Called directly so that the new settings apply without waiting for a frame's Update.
    scaler->Handle();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 1920 / c.expected, 1e-2);
    scaler->SetEnabled(false);  // back to the plain scale
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    // Enabling runs OnEnable, which calls Handle, so the factor is back at once with no frame in
    // between.
    scaler->SetEnabled(true);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5);
    Destroy(Ref<Object>(&canvas->gameObject()));
    Frame();
  }
}

TEST_F(Canvases, NestedCanvasesFollowTheirRoot) {
  auto root = MakeCanvas("Root");
  root->SetSortingOrder(3);
  auto child = MakeRect(Ref<GameObject>(&root->gameObject()), "Child", {10, 10});
  auto nested = child->gameObject().AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(&nested->rootCanvas(), root.get());
  // Without override sorting the nested canvas reports its root's order, 3; once overriding, it
  // reports its own, 7.
  EXPECT_EQ(nested->sortingOrder(), 3);
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(7);
  EXPECT_EQ(nested->sortingOrder(), 7);
  // The root's factor shows through the nested canvas, but only a root's rectangle is resized by
  // it.
  root->SetScaleFactor(4);
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 4);
  EXPECT_EQ(child->rect().size(), Vector2(10, 10));  // a nested canvas keeps its rectangle
}

// A graphic, a raycaster and a nested canvas keep the canvas they found; a
// change that can alter the answer makes them search again, so every kept
// answer equals a fresh search up the parents.
TEST_F(Canvases, KeptCanvasAnswersFollowReparentingActivationAndCanvasesComingAndGoing) {
  // Root (canvas) > Mid (canvas, raycaster) > Leaf (image); Other (canvas).
  struct Tree {
    Ref<Canvas> root, mid, other;
    Ref<GraphicRaycaster> raycaster;
    Ref<Image> leaf;
  };
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    std::string leafCanvas;  // the canvas's object; "" for none
    std::string drawRoot;    // the raycaster's root canvas's object; "" for none
    // Checked only while the canvas on Mid still exists.
    bool midIsRoot;
  };
  auto nameOf = [](const Canvas* c) { return c ? c->gameObject().name() : std::string(); };
  // In these rows a disabled or inactive canvas is passed over by the leaf's search, so the leaf
  // falls back to Root when Mid is off. The raycaster has no draw root once the canvas on its own
  // object is off or gone. A nested canvas becomes a root when no active canvas is left above it,
  // as when Root is disabled or Mid moves to the scene root.
  const std::vector<Case> cases = {
      {"nothing changed", [](Tree&) {}, "Mid", "Root", false},
      {"the leaf moved under another canvas",
       [](Tree& t) { t.leaf->transform().SetParent(&t.other->transform()); }, "Other", "Root", false},
      {"the nested canvas's object moved to the scene root",
       [](Tree& t) { t.mid->transform().SetParent(nullptr); }, "Mid", "Mid", true},
      {"the nested canvas's object moved under another canvas",
       [](Tree& t) { t.mid->transform().SetParent(&t.other->transform()); }, "Mid", "Other", false},
      {"the nested canvas disabled", [](Tree& t) { t.mid->SetEnabled(false); }, "Root", "", false},
      {"the nested canvas disabled and enabled again",
       [](Tree& t) {
         // Both answers are asked for while the canvas is off, so the ones found in that state are
         // kept too; enabling it must then discard those and not just the first ones.
         t.mid->SetEnabled(false);
         (void)t.leaf->canvas();
         (void)t.raycaster->drawRoot();
         t.mid->SetEnabled(true);
       },
       "Mid", "Root", false},
      {"the nested canvas's object deactivated", [](Tree& t) { t.mid->gameObject().SetActive(false); },
       "Root", "", false},
      {"the nested canvas destroyed", [](Tree& t) { Object::DestroyImmediate(Ref<Object>(t.mid.get())); },
       "Root", "", true},
      {"a canvas added on the leaf", [](Tree& t) { t.leaf->gameObject().AddComponent<Canvas>(); }, "Leaf",
       "Root", false},
      {"the root canvas disabled", [](Tree& t) { t.root->SetEnabled(false); }, "Mid", "Mid", true},
      {"the root deactivated and the leaf moved out",
       [](Tree& t) {
         // Mid goes inactive along with Root, so the raycaster has no draw root, while the leaf
         // leaves the inactive tree and finds Other.
         t.root->gameObject().SetActive(false);
         t.leaf->transform().SetParent(&t.other->transform());
       },
       "Other", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.root = MakeCanvas("Root");
    auto mid = MakeRect(Ref<GameObject>(&t.root->gameObject()), "Mid");
    t.mid = mid->gameObject().AddComponent<Canvas>();
    t.raycaster = mid->gameObject().AddComponent<GraphicRaycaster>();
    t.leaf = Add<Image>(MakeRect(*mid, "Leaf"));
    t.other = MakeCanvas("Other");
    // Asked once before the change, so each has an answer to keep.
    ASSERT_EQ(t.leaf->canvas(), t.mid.get());
    ASSERT_EQ(t.raycaster->drawRoot(), t.root.get());
    ASSERT_FALSE(t.mid->isRootCanvas());
    c.change(t);
    EXPECT_EQ(nameOf(t.leaf->canvas()), c.leafCanvas);
    // Compares with a new search as well as with the table, so a wrong row and a stale answer can
    // be told apart.
    EXPECT_EQ(t.leaf->canvas(), Canvas::Of(t.leaf->gameObject())) << "the kept answer is the search's";
    EXPECT_EQ(nameOf(t.raycaster->drawRoot()), c.drawRoot);
    // Null in the case that destroys the canvas, so that row's midIsRoot is not used.
    if (t.mid) {
      EXPECT_EQ(t.mid->isRootCanvas(), c.midIsRoot);
    }
    Object::DestroyImmediate(Ref<Object>(&t.root->gameObject()));
    Object::DestroyImmediate(Ref<Object>(&t.other->gameObject()));
    // A case may have moved the leaf or Mid out of both trees, so they are destroyed by themselves
    // if still alive. Mid is reached through its raycaster because its canvas may be gone while
    // its object remains.
    if (GameObject* g = t.leaf ? &t.leaf->gameObject() : nullptr) Object::DestroyImmediate(Ref<Object>(g));
    if (t.raycaster) Object::DestroyImmediate(Ref<Object>(&t.raycaster->gameObject()));
  }
}

// A graphic raycaster keeps its canvas's graphics between raycasts; every
// change that can alter which graphics a walk of the tree meets, or their
// order, makes it find them again, so its hits and depths are always those
// of a fresh walk.
TEST_F(Canvases, KeptRaycastGraphicsFollowSiblingOrderActivationAndDestruction) {
  // Canvas (raycaster) > A, B, Group (inactive) > C; Nested (canvas) > N.
  // Every graphic covers the middle of the screen.
  struct Tree {
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> raycaster;
    Ref<Image> a, b, c, n;
    Ref<RectTransform> group, nested;
  };
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    std::vector<std::pair<std::string, int32_t>> hits;  // topmost first, with depths
  };
  // Depth numbers the canvas's active, enabled graphics in tree order from 0, and later ones lie
  // on top. Deactivating B removes it from the count, but A keeps its number when it merely stops
  // being a raycast target, so B stays at 1. N belongs to the nested canvas and joins this list,
  // as 2, only when that canvas is disabled; A drops out when it moves under that canvas.
  const std::vector<Case> cases = {
      {"nothing changed", [](Tree&) {}, {{"B", 1}, {"A", 0}}},
      {"A brought to the front", [](Tree& t) { t.a->transform().SetAsLastSibling(); }, {{"A", 2}, {"B", 0}}},
      {"B sent to the back", [](Tree& t) { t.b->transform().SetAsFirstSibling(); }, {{"A", 1}, {"B", 0}}},
      {"B deactivated", [](Tree& t) { t.b->gameObject().SetActive(false); }, {{"A", 0}}},
      {"the group activated",
       [](Tree& t) { t.group->gameObject().SetActive(true); },
       {{"C", 2}, {"B", 1}, {"A", 0}}},
      {"A destroyed", [](Tree& t) { Object::DestroyImmediate(Ref<Object>(&t.a->gameObject())); }, {{"B", 0}}},
      {"A no longer a raycast target", [](Tree& t) { t.a->SetRaycastTarget(false); }, {{"B", 1}}},
      {"B disabled", [](Tree& t) { t.b->SetEnabled(false); }, {{"A", 0}}},
      {"the nested canvas disabled",
       [](Tree& t) { t.nested->gameObject().GetComponent<Canvas>()->SetEnabled(false); },
       {{"N", 2}, {"B", 1}, {"A", 0}}},
      {"A moved under the nested canvas",
       [](Tree& t) { t.a->transform().SetParent(&t.nested->transform(), false); },
       {{"B", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.canvas = MakeCanvas("Canvas");
    t.raycaster = t.canvas->gameObject().AddComponent<GraphicRaycaster>();
    const Ref<GameObject> root(&t.canvas->gameObject());
    t.a = Add<Image>(MakeRect(root, "A"));
    t.b = Add<Image>(MakeRect(root, "B"));
    t.group = MakeRect(root, "Group");
    t.c = Add<Image>(MakeRect(*t.group, "C"));
    // Switched off after C is built, so C is missing from the first raycast and the activation
    // case has something to add.
    t.group->gameObject().SetActive(false);
    t.nested = MakeRect(root, "Nested");
    t.nested->gameObject().AddComponent<Canvas>();
    t.n = Add<Image>(MakeRect(*t.nested, "N"));
    PointerEventData data(nullptr);
    data.position = {960, 540};
    // Reduces each result to name and depth, so one comparison covers which graphics are hit,
    // their order and their numbers.
    const auto hits = [&] {
      std::vector<RaycastResult> results;
      t.raycaster->Raycast(data, results);
      std::vector<std::pair<std::string, int32_t>> out;
      for (const RaycastResult& r : results) out.emplace_back(r.gameObject->name(), r.depth);
      return out;
    };
    // This raycast also makes the raycaster collect its graphics, so the change below meets a list
    // that could be stale.
    ASSERT_EQ(hits(), (std::vector<std::pair<std::string, int32_t>>{{"B", 1}, {"A", 0}}));
    c.change(t);
    EXPECT_EQ(hits(), c.hits);
    // No case moves an object out of the canvas, so destroying its object clears the whole tree.
    Object::DestroyImmediate(root);
  }
}

TEST_F(Canvases, CanvasGroupsCombineUpTheChainUntilOneIgnoresItsParents) {
  auto canvas = MakeCanvas();
  auto outer = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Outer");
  auto inner = MakeRect(*outer, "Inner");
  auto leaf = MakeRect(*inner, "Leaf");
  auto outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  auto innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  const GameObject& g = leaf->gameObject();
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  // Leaf has no group of its own; its value is Inner's 0.5 times Outer's 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(g), 0.25f);
  // Only the outer group is switched off, so the refusals below must come from further up than
  // Inner.
  outerGroup->SetInteractable(false);
  outerGroup->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(g));
  EXPECT_FALSE(CanvasGroup::GroupsAllowRaycasts(g));
  // The walk now stops after Inner: Outer's two refusals no longer reach the leaf, and alpha is
  // Inner's 0.5 alone.
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(g));
  EXPECT_TRUE(CanvasGroup::GroupsAllowRaycasts(g));
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(g), 0.5f);
  // Its ignoreParentGroups goes out of force with it, so the walk reaches Outer again and
  // interaction is refused.
  innerGroup->SetEnabled(false);  // a disabled group does not count
  EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(g));
  // The canvas's object is above both groups, and a group has no effect on its ancestors.
  EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(canvas->gameObject()));
}

}  // namespace
}  // namespace engine
