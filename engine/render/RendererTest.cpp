/*
 * Checks the renderers, and the meshes, textures, sorting layers and lights they work with,
 * through their public calls. Each test builds its objects on the Renderers fixture, which also
 * gives access to the log, so refused input is checked by counting error lines as well as by
 * reading the kept value back. Two texture tests also measure heap growth, to pin down when pixel
 * memory is taken and how much.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// The sorting layer list is static and outlives a test, so the destructor puts it back to
// "Default" for the next one.
class Renderers : public ::testing::Test, public test::KernelTest {
 protected:
  ~Renderers() override { SortingLayer::Reset(); }
  static Ref<Mesh> Box(Vector3 min, Vector3 max) {
    auto m = Mesh::Create("box");
    // The two opposite corners already span the box; the third vertex lies within it and gives a
    // triangle something to index.
    m->SetVertices({min, max, {min.x, max.y, min.z}});
    return m;
  }
};

// The tolerance absorbs float rounding, for instance from the quarter turn in the skinned mesh
// case.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size) {
  EXPECT_NEAR(b.center.x, center.x, 1e-5f);
  EXPECT_NEAR(b.center.y, center.y, 1e-5f);
  EXPECT_NEAR(b.center.z, center.z, 1e-5f);
  EXPECT_NEAR(b.size().x, size.x, 1e-5f);
  EXPECT_NEAR(b.size().y, size.y, 1e-5f);
  EXPECT_NEAR(b.size().z, size.z, 1e-5f);
}

TEST_F(Renderers, BoundsOfEachKindFollowWhatItShowsAndItsTransform) {
  auto meshGo = GameObject::Create("mesh");
  // The box has centre (0, 1, 0) and size (2, 4, 2). Doubling x and moving by 10 gives centre (10,
  // 1, 0) and size (4, 4, 2).
  meshGo->AddComponent<MeshFilter>()->SetSharedMesh(Box({-1, -1, -1}, {1, 3, 1}));
  auto mesh = meshGo->AddComponent<MeshRenderer>();
  meshGo->transform().SetPosition({10, 0, 0});
  meshGo->transform().SetLocalScale({2, 1, 1});

  auto skinGo = GameObject::Create("skin");
  auto skin = skinGo->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(Box({0, 0, 0}, {2, 2, 2}));
  // A quarter turn about y takes (x, y, z) to (z, y, -x), so the centre (1, 1, 1) lands on (1, 1,
  // -1) and the cube keeps its size.
  skinGo->transform().SetRotation(Quaternion::Euler(0, 90, 0));

  auto spriteGo = GameObject::Create("sprite");
  auto sprite = spriteGo->AddComponent<SpriteRenderer>();
  // 200 by 100 pixels at 100 per unit make 2 by 1 units. The pivot is on the left edge at half
  // height, so the centre lies one unit to the right.
  sprite->SetSprite(Sprite::Create(Texture2D::Create(256, 128), Rect(0, 0, 200, 100), {0.0f, 0.5f}, 100.0f));

  auto trailGo = GameObject::Create("trail");
  auto trail = trailGo->AddComponent<TrailRenderer>();
  // The points span x 0..4, y -1..1 and z 0..6, hence centre (2, 0, 3) and size (4, 2, 6).
  trail->AddPositions({{0, 0, 0}, {4, 1, 0}, {2, -1, 6}});

  // Without a mesh the local box has no size, and the world box shrinks to the object's position.
  auto bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
  bare->transform().SetPosition({1, 2, 3});

  struct Case {
    const char* what;
    Ref<Renderer> renderer;
    Vector3 center, size;
  };
  const Case cases[] = {
      {"mesh, moved and stretched", mesh, {10, 1, 0}, {4, 4, 2}},
      {"skinned mesh, turned", skin, {1, 1, -1}, {2, 2, 2}},
      {"sprite with a left pivot", sprite, {1, 0, 0}, {2, 1, 0}},
      {"trail points", trail, {2, 0, 3}, {4, 2, 6}},
      {"no mesh", bare, {1, 2, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectBounds(c.renderer->bounds(), c.center, c.size);
  }
  // Flipping mirrors the sprite about its pivot, so the centre moves from x 1 to x -1 while the
  // size stays.
  sprite->SetFlipX(true);
  ExpectBounds(sprite->bounds(), {-1, 0, 0}, {2, 1, 0});
  sprite->SetFlipX(false);
  // A sliced sprite takes its box from the set size, not from its pixels; with the left pivot the
  // centre is at half the width, 1.5.
  sprite->SetDrawMode(SpriteDrawMode::Sliced);
  sprite->SetSize({3, 4});
  ExpectBounds(sprite->bounds(), {1.5f, 0, 0}, {3, 4, 0});
}

TEST_F(Renderers, EnabledAndSortingAreKeptAndUnknownSortingLayersRefused) {
  SortingLayer::SetLayers({"Board", "MainMenu_Vfx"});
  auto r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
  EXPECT_TRUE(r->isVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->SetEnabled(true);
  // The renderer is enabled again here, so only the inactive object can hide it.
  r->gameObject().SetActive(false);
  EXPECT_FALSE(r->isVisible());

  EXPECT_EQ(r->sortingLayerName(), "Default");
  r->SetSortingLayerName("MainMenu_Vfx");
  r->SetSortingOrder(10);
  EXPECT_EQ(r->sortingLayerName(), "MainMenu_Vfx");
  EXPECT_EQ(r->sortingLayerID(), SortingLayer::NameToID("MainMenu_Vfx"));
  EXPECT_EQ(r->sortingOrder(), 10);
  // Both refused calls must leave the earlier layer in place and log one error each.
  r->SetSortingLayerName("Nope");
  r->SetSortingLayerID(99);
  EXPECT_EQ(r->sortingLayerName(), "MainMenu_Vfx");
  EXPECT_EQ(log().Count(LogType::Error), 2u);
  // A repeat within the list is refused, and so is "Default", which is already there.
  EXPECT_THROW(SortingLayer::SetLayers({"A", "A"}), std::invalid_argument);
  EXPECT_THROW(SortingLayer::SetLayers({"Default"}), std::invalid_argument);
}

TEST_F(Renderers, BlendShapeWeightsAreKeptPerShapeAndBadIndicesRefused) {
  auto face = Mesh::Create("face");
  EXPECT_EQ(face->AddBlendShape("Head.Jaw_Open"), 0);
  EXPECT_EQ(face->AddBlendShape("Head.LBlink"), 1);
  // A repeated shape name is refused with -1 and takes no index, so index 2 stays unknown below.
  EXPECT_EQ(face->AddBlendShape("Head.LBlink"), -1);
  auto r = GameObject::Create("face")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(face);
  EXPECT_EQ(face->GetBlendShapeIndex("Head.LBlink"), 1);
  EXPECT_EQ(face->GetBlendShapeName(0), "Head.Jaw_Open");
  EXPECT_EQ(face->GetBlendShapeName(2), "");

  r->SetBlendShapeWeight(1, 75.0f);
  r->SetBlendShapeWeight(0, 100.0f);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(r->GetBlendShapeWeight(1), 75.0f);
  // One index past the end, one negative index and one NaN: each logs an error, and the NaN leaves
  // the 100 at shape 0 untouched.
  r->SetBlendShapeWeight(2, 10.0f);
  r->SetBlendShapeWeight(-1, 10.0f);
  r->SetBlendShapeWeight(0, NAN);
  EXPECT_EQ(r->GetBlendShapeWeight(2), 0.0f);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(log().Count(LogType::Error), 3u);
}

TEST_F(Renderers, MeshesCheckTheirTrianglesAndFiltersCopyOnFirstMeshAccess) {
  auto asset = Box({0, 0, 0}, {1, 1, 1});
  // Two indices do not make a triangle, and in the next call index 3 is past the last of the three
  // vertices.
  EXPECT_THROW(asset->SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(asset->SetTriangles({0, 1, 3}), std::invalid_argument);
  asset->SetTriangles({0, 1, 2});
  auto filter = GameObject::Create("f")->AddComponent<MeshFilter>();
  filter->SetSharedMesh(asset);
  Ref<Mesh> own = filter->mesh();
  EXPECT_FALSE(own == asset);
  EXPECT_TRUE(filter->mesh() == own);
  // Changing the filter's copy must not reach the asset, whose box stays at size 1.
  own->SetVertices({{0, 0, 0}, {5, 5, 5}, {1, 1, 1}});
  EXPECT_EQ(asset->bounds().size(), Vector3(1, 1, 1));
  EXPECT_EQ(own->bounds().size(), Vector3(5, 5, 5));
}

TEST_F(Renderers, TemporaryRenderTexturesAreReusedOnceReleased) {
  auto a = RenderTexture::GetTemporary(512, 256, 24);
  auto b = RenderTexture::GetTemporary(512, 256, 24);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 2);
  EXPECT_TRUE(a->IsCreated());
  RenderTexture::ReleaseTemporary(a);
  // The second release must change nothing: only b is still counted.
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
  EXPECT_TRUE(RenderTexture::GetTemporary(512, 256, 24) == a);
  EXPECT_FALSE(RenderTexture::GetTemporary(512, 256, 16) == a) << "another depth is another texture";
  EXPECT_THROW(RenderTexture::GetTemporary(0, 10), std::invalid_argument);
  EXPECT_THROW(Texture2D::Create(Texture::kMaxSize + 1, 1), std::invalid_argument);

  auto still = Texture2D::Create(4, 2);
  still->SetPixel(1, 1, Color::red());
  // This pixel is outside the 4 by 2 texture; the write must neither throw nor disturb (1, 1).
  still->SetPixel(9, 9, Color::red());
  EXPECT_EQ(still->GetPixel(1, 1), Color::red());
  // The rectangle is larger than the texture, and reading the clear screen turns the red pixel
  // clear.
  still->ReadPixels(Rect(0, 0, 100, 100), 0, 0);
  still->Apply();
  EXPECT_EQ(still->GetPixel(1, 1), Color::clear());
  EXPECT_EQ(still->readPixelsCount(), 1);
  EXPECT_EQ(still->applyCount(), 1);
}

TEST_F(Renderers, ATextureTakesNoPixelMemoryUntilAPixelIsWritten) {
  // What the heap holds in use (the sanitizers' heaps may say nothing).
  const auto inUse = [] { return static_cast<int64_t>(::mallinfo2().uordblks); };
  const int64_t before = inUse();
  auto big = Texture2D::Create(2048, 2048);  // 64 MiB of pixels once written
  // An allowance of 1 MiB leaves room for bookkeeping but not for the pixels.
  EXPECT_LT(inUse() - before, int64_t{1} << 20);
  EXPECT_EQ(big->GetPixel(100, 100), Color::clear());
  big->ReadPixels(Rect(0, 0, 4096, 4096), 0, 0);
  EXPECT_LT(inUse() - before, int64_t{1} << 20) << "reading the clear screen writes nothing";
  big->SetPixel(3, 4, Color::red());
  EXPECT_EQ(big->GetPixel(3, 4), Color::red());
  // The mirrored position is read to catch x and y being swapped.
  EXPECT_EQ(big->GetPixel(4, 3), Color::clear());
  // The 8 by 8 area covers (3, 4), so this time there is a written pixel to clear.
  big->ReadPixels(Rect(0, 0, 8, 8), 0, 0);
  EXPECT_EQ(big->GetPixel(3, 4), Color::clear());
}

TEST_F(Renderers, ATexturesPixelsReadBackAsWrittenInAFewColoursOrInMany) {
  const auto inUse = [] { return static_cast<int64_t>(::mallinfo2().uordblks); };
  const int64_t before = inUse();
  auto painted = Texture2D::Create(2048, 2048);
  for (int32_t y = 0; y < 2048; ++y)
    for (int32_t x = 0; x < 2048; ++x)
      painted->SetPixel(x, y, x < 1024 ? Color(0.468f, 0.198f, 0.077f) : Color::red());
  // 2048 by 2048 pixels at one byte each come to 4 MiB, which fits under the 8 MiB limit.
  EXPECT_LT(inUse() - before, int64_t{8} << 20) << "a painted image holds a byte a pixel, not sixteen";
  EXPECT_EQ(painted->GetPixel(0, 0), Color(0.468f, 0.198f, 0.077f));
  EXPECT_EQ(painted->GetPixel(2047, 2047), Color::red());

  // Past 256 colours every pixel keeps its own, those written before too.
  auto many = Texture2D::Create(40, 10);
  // Red rises and blue falls with i, so the 400 pixels all get different colours, well past 256.
  const auto shade = [](int32_t i) {
    return Color(static_cast<float>(i) / 400.0f, 0.5f, 1.0f - static_cast<float>(i) / 400.0f, 1);
  };
  for (int32_t i = 0; i < 400; ++i) many->SetPixel(i % 40, i / 40, shade(i));
  // Overwriting pixel 3 after the loop checks that a single pixel can still change once there are
  // many colours.
  many->SetPixel(3, 0, Color::red());
  for (int32_t i = 0; i < 400; ++i)
    EXPECT_EQ(many->GetPixel(i % 40, i / 40), i == 3 ? Color::red() : shade(i)) << i;
  // Two pixels of the first row are cleared; the third, at x 2, must keep its shade.
  many->ReadPixels(Rect(0, 0, 2, 1), 0, 0);
  EXPECT_EQ(many->GetPixel(1, 0), Color::clear());
  EXPECT_EQ(many->GetPixel(2, 0), shade(2));
}

TEST_F(Renderers, LightsKeepTheirStateAndRefuseNegativeIntensity) {
  auto light = GameObject::Create("key")->AddComponent<Light>();
  light->SetIntensity(2.5f);
  light->SetCullingMask((1 << 9) | (1 << 10));
  light->SetShadows(LightShadows::Soft);
  EXPECT_EQ(light->intensity(), 2.5f);
  EXPECT_EQ(light->cullingMask(), (1 << 9) | (1 << 10));
  EXPECT_EQ(light->shadows(), LightShadows::Soft);
  // A negative intensity is stored as 0; the earlier 2.5 is not kept.
  light->SetIntensity(-1.0f);
  EXPECT_EQ(light->intensity(), 0.0f);
}

}  // namespace
}  // namespace engine
