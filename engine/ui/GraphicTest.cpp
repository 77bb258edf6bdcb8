/*
 * Checks graphics end to end on an interactive canvas: the meshes images build, the sizes they
 * report, and which objects a pointer hits and in what order. Mesh checks call
 * Canvas::ForceUpdateCanvases first, because setters only mark a graphic dirty. Hit checks go
 * through the current EventSystem, so masks, sibling order and raycast targets are exercised
 * together.
 */
#include "engine/ComponentOps.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class Graphics : public ::testing::Test, public test::UiTest {
 protected:
  Graphics() : canvas(MakeInteractiveCanvas()) {}
  // The centre is a world position set after parenting, so a nested rectangle is placed
  // independently of where its parent stands.
  Ref<RectTransform> At(RectTransform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto r = MakeRect(parent, name, size);
    r->transform().SetPosition({centre.x, centre.y, 0});
    return r;
  }
  // Returns object names in the order RaycastAll reports them, which lets tests compare both the
  // hits and their sorting.
  std::vector<std::string> HitsAt(Vector2 p) {
    PointerEventData data(EventSystem::current());
    data.position = p;
    std::vector<RaycastResult> results;
    EventSystem::current()->RaycastAll(data, results);
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  Ref<Canvas> canvas;
};

// A graphic that draws nothing, whatever its rectangle.
class Invisible : public Graphic {
 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

TEST_F(Graphics, FilledImagesShowTheirFillAmountOfTheRectangle) {
  auto r = At(*canvas->rectTransform(), "Bar", {500, 500}, {200, 20});
  auto image = Add<Image>(r);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  struct Case {
    float amount;
    int32_t origin;
    float expectedAmount, xMin, xMax;
    int32_t vertices;
  };
  // The bar is 200 wide about its centre, so local x runs from -100 to 100. A quarter is 50 wide:
  // -100 to -50 from origin 0, and 50 to 100 from origin 1. Amounts of 1.5 and -1 clamp to 1 and
  // 0, and an amount of 0 builds no quad.
  for (const Case& c : std::vector<Case>{{0.25f, 0, 0.25f, -100, -50, 4},
                                         {0.25f, 1, 0.25f, 50, 100, 4},
                                         {1.5f, 0, 1.0f, -100, 100, 4},
                                         {-1.0f, 0, 0.0f, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " from " + std::to_string(c.origin));
    image->SetFillAmount(c.amount);
    image->SetFillOrigin(c.origin);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(image->fillAmount(), c.expectedAmount);
    ASSERT_EQ(image->mesh().currentVertCount(), c.vertices);
    // An empty mesh has no corners to index below.
    if (c.vertices == 0) continue;
    // Vertices 0 and 2 are opposite corners, minimum and maximum, so the pair gives the shown
    // span.
    EXPECT_FLOAT_EQ(image->mesh().vertices()[0].position.x, c.xMin);
    EXPECT_FLOAT_EQ(image->mesh().vertices()[2].position.x, c.xMax);
  }
}

TEST_F(Graphics, ImagesReportTheirSpriteSizeInCanvasUnits) {
  auto texture = Texture2D::Create(128, 128);
  auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 200);
  auto image = Add<Image>(MakeRect(*canvas->rectTransform(), "Icon"));
  EXPECT_FLOAT_EQ(image->preferredWidth(), 0);
  image->SetSprite(sprite);
  EXPECT_FLOAT_EQ(image->preferredWidth(), 32);  // 64 px at 200 px per unit on a 100 px per unit canvas
  // The same scale applies to height: 32 px / (200 / 100) = 16.
  EXPECT_FLOAT_EQ(image->preferredHeight(), 16);
  auto raw = Add<RawImage>(MakeRect(*canvas->rectTransform(), "Raw"));
  raw->SetTexture(texture);
  raw->SetUvRect({0.5f, 0, 0.5f, 1});
  Canvas::ForceUpdateCanvases();
  // The uv rectangle starts at 0.5 and is 0.5 wide, so the maximum corner reaches u = 1 and the
  // minimum corner stays at u = 0.5.
  EXPECT_EQ(raw->mesh().vertices()[2].uv0, Vector2(1, 1));
  EXPECT_EQ(raw->mesh().vertices()[0].uv0, Vector2(0.5f, 0));
}

TEST_F(Graphics, MasksClipRaycastsToTheirRectangle) {
  for (const char* kind : {"RectMask2D", "Mask"}) {
    SCOPED_TRACE(kind);
    auto window = At(*canvas->rectTransform(), "Window", {500, 500}, {100, 100});
    if (std::string(kind) == "Mask") {
      // The mask's own image must not take the pointer, or "Window" would join the expected hits.
      Add<Image>(window)->SetRaycastTarget(false);
      Add<Mask>(window);
    } else {
      Add<RectMask2D>(window);
    }
    auto inside = At(*window, "Wide", {500, 500}, {300, 50});
    Add<Image>(inside);
    // The window spans x 450 to 550 and the image 350 to 650, so 520 lies in both while 620 lies
    // in the image alone.
    EXPECT_EQ(HitsAt({520, 500}), (std::vector<std::string>{"Wide"}));
    EXPECT_TRUE(HitsAt({620, 500}).empty());  // on the image but outside the window
    // The window goes before the next kind is tried, so its image cannot answer the second round's
    // raycasts.
    Destroy(Ref<Object>(&window->gameObject()));
    Frame();
  }
}

TEST_F(Graphics, TheTopmostDrawnGraphicComesFirstAndGroupsFadeWhatIsShown) {
  auto back = Add<Image>(At(*canvas->rectTransform(), "Back", {500, 500}, {100, 100}));
  auto front = Add<Image>(At(*canvas->rectTransform(), "Front", {500, 500}, {50, 50}));
  EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Front", "Back"}));
  // Later siblings are drawn on top, so moving Front to first place puts it behind Back and
  // reverses the hits.
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Back", "Front"}));
  back->SetColor({1, 0, 0, 0.5f});
  back->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // The colour's alpha 0.5 times the group's 0.5 gives 0.25; red, green and blue are unaffected by
  // the group.
  EXPECT_EQ(back->shownColor(), Color(1, 0, 0, 0.25f));
  auto none = Add<Invisible>(At(*canvas->rectTransform(), "None", {500, 500}, {10, 10}));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(none->mesh().currentVertCount(), 0);
  EXPECT_EQ(back->mesh().currentVertCount(), 4);
  EXPECT_EQ(HitsAt({500, 500}).front(), "None");  // drawing nothing, it still takes the pointer
}

}  // namespace
}  // namespace engine
