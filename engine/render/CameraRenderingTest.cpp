/*
 * Checks the render phase through its visible effects: the order of camera notifications and image
 * effects, and what Graphics reports as drawn in the last frame. The fixture's handlers and the
 * small test behaviours append strings to one shared list, which the first test compares with the
 * expected sequence. Frame() drives a whole frame, while Camera::Render() draws one camera at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ComponentOps.h"
#include "engine/KernelTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// One list for the whole process, so it outlives a test and the fixture clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Tint : public Behaviour, public IImageEffect {
 public:
  void OnRenderImage(const Ref<RenderTexture>&, const Ref<RenderTexture>& destination) override {
    Calls().push_back(name() + ".effect" + (destination ? "(texture)" : "(screen)"));
  }
};

class Late : public Behaviour {
 public:
  void LateUpdate() override { Calls().push_back("LateUpdate"); }
};

class CameraRendering : public ::testing::Test, public test::KernelTest {
 protected:
  CameraRendering() {
    Calls().clear();
    // Asking for the event also attaches the render phase. The fixture is the key under which its
    // handlers are removed later.
    Camera::onPreCull().Add(this, [](Camera& c) { Calls().push_back(c.name() + ".preCull"); });
    Camera::onPreRender().Add(this, [](Camera& c) { Calls().push_back(c.name() + ".preRender"); });
    Camera::onPostRender().Add(this, [](Camera& c) { Calls().push_back(c.name() + ".postRender"); });
  }
  ~CameraRendering() override {
    // The events are static; handlers left behind would run in later tests under a destroyed
    // fixture's key.
    Camera::onPreCull().RemoveAll(this);
    Camera::onPreRender().RemoveAll(this);
    Camera::onPostRender().RemoveAll(this);
  }
  static Ref<Camera> NewCamera(const char* name, float depth) {
    auto c = GameObject::Create(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    return c;
  }
};

TEST_F(CameraRendering, EnabledCamerasRenderByDepthAfterLateUpdateWithTheirNotificationsAndEffects) {
  auto front = NewCamera("front", 1.0f);
  auto back = NewCamera("back", -1.0f);
  // Its depth lies between the other two, so if it rendered it would show up in the middle of the
  // sequence.
  auto off = NewCamera("off", 0.0f);
  off->SetEnabled(false);
  back->gameObject().AddComponent<Tint>();
  auto disabledTint = front->gameObject().AddComponent<Tint>();
  disabledTint->SetEnabled(false);
  // Created last, yet its call must come first, before the cameras render.
  GameObject::Create("late")->AddComponent<Late>();
  Frame();
  const std::vector<std::string> expected = {"LateUpdate",      "back.preCull",        "back.preRender",
                                             "back.postRender", "back.effect(screen)", "front.preCull",
                                             "front.preRender", "front.postRender"};
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(front->renderCount(), 1);
  EXPECT_EQ(off->renderCount(), 0);

  // Render() draws a disabled camera at once, into its target texture.
  Calls().clear();
  off->gameObject().AddComponent<Tint>();
  // A set target turns the effect's record from "(screen)" to "(texture)".
  off->SetTargetTexture(RenderTexture::GetTemporary(64, 32));
  off->Render();
  const std::vector<std::string> once = {"off.preCull", "off.preRender", "off.postRender",
                                         "off.effect(texture)"};
  EXPECT_EQ(Calls(), once);
  EXPECT_EQ(off->renderCount(), 1);
}

TEST_F(CameraRendering, MeshesQueuedInAFrameAreDrawnInItsRenderPhase) {
  NewCamera("main", 0.0f);
  auto quad = Mesh::Create("quad");
  auto material =
      Material::Create(Shader::Create("Vignette", {{"_DimIntensity", ShaderPropertyType::Float, {}}}));
  Graphics::DrawMesh(quad, Matrix4x4::identity(), material, 0);
  // A mesh queued just before a camera culls is drawn in that same frame.
  Camera::onPreCull().Add(this, [quad, material](Camera&) {
    // Runs inside the render phase, before EndFrame hands over the queue. With one camera it
    // queues one mesh per frame.
    Graphics::DrawMesh(quad, Matrix4x4::Translate({0, 0, 2}), material, 5);
  });
  Frame();
  // The mesh queued before the frame comes first, the one queued during culling second, with layer
  // 5.
  ASSERT_EQ(Graphics::lastFrameDraws().size(), 2u);
  EXPECT_EQ(Graphics::lastFrameDraws()[1].layer, 5);
  EXPECT_TRUE(Graphics::lastFrameDraws()[0].mesh == quad);
  // Removes by owner, so the fixture's own recorder goes too and is added again below.
  Camera::onPreCull().RemoveAll(this);
  Camera::onPreCull().Add(this, [](Camera& c) { Calls().push_back(c.name() + ".preCull"); });
  Frame();
  EXPECT_TRUE(Graphics::lastFrameDraws().empty()) << "each frame draws only what was queued for it";

  Graphics::Blit({}, {}, material);
  Frame();
  // ASSERT, as the first element is read next.
  ASSERT_EQ(Graphics::lastFrameBlits().size(), 1u);
  EXPECT_FALSE(Graphics::lastFrameBlits()[0].destination);
}

}  // namespace
}  // namespace engine
