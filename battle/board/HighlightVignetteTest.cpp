/*
 * Runs the vignette, its cameras and its lit objects together on a test stage and checks what
 * reaches the draw list, the renderers and the materials. The fixture gives neither the vignette
 * nor the lit objects an animator, so the tests write the intensities straight into the fields and
 * then step frames to let them spread. Registration is left to the components' own start-up
 * routines, which is why each test steps some frames before its first check.
 */
#include "battle/board/HighlightVignette.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/board/HighlightVignetteCamera.h"
#include "battle/board/Highlightable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {

engine::Ref<engine::Material> NewMaterial(const char* name) {
  return engine::Material::Create(engine::Shader::Create(name, {}));
}

// The application object holding the vignette, two cameras and lit objects.
class VignetteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Vignette");
    vignette = holder->AddComponent<HighlightVignette>();
    vignette->_vignetteMaterial = NewMaterial("Vignette");
    Corvane::Test::AddGameApp({}, [this](CorvaneApp& app) { app.HighlightVignette = vignette; });
  }
  // The Camera goes on before the HighlightVignetteCamera, whose Awake looks for a Camera on its
  // own object when none has been assigned.
  engine::Ref<HighlightVignetteCamera> NewCamera(const char* name, float depth) {
    engine::Ref<engine::Camera> cam = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    cam->SetDepth(depth);
    return cam->gameObject().AddComponent<HighlightVignetteCamera>();
  }
  engine::Ref<Highlightable> NewLit(const char* name, bool manage) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so the Highlightable wakes up with its
    // renderer, the renderer's material and _manageRenderer already in place.
    o->SetActive(false);
    engine::Ref<engine::MeshRenderer> r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(NewMaterial("Highlight"));
    engine::Ref<Highlightable> h = o->AddComponent<Highlightable>();
    h->_manageRenderer = manage;
    o->SetActive(true);
    return h;
  }
  // Matches both camera and quad, so a quad drawn for the wrong camera is not counted here. It
  // shows up only in the total number of draws.
  int DrawsFor(const engine::Ref<HighlightVignetteCamera>& cam) {
    int n = 0;
    for (const engine::DrawMeshCall& d : engine::Graphics::lastFrameDraws())
      if (d.camera == cam->_camera && d.mesh == cam->_quad) ++n;
    return n;
  }

  // Declared before the vignette reference, so the stage is built first and destroyed last.
  Corvane::Test::Stage stage;
  engine::Ref<HighlightVignette> vignette;
};

TEST_F(VignetteFixture, EveryRegisteredCameraDrawsItsOwnQuadOnlyWhileTheIntensityIsUp) {
  engine::Ref<HighlightVignetteCamera> front = NewCamera("front", 1), back = NewCamera("back", 0);
  front->_distanceFromCamera = 2.0f;
  stage.Frames(3);
  ASSERT_EQ(vignette->_vignetteCameras.size(), 2u);
  EXPECT_TRUE(back->_vignetteMaterial == vignette->_vignetteMaterial)
      << "registration hands over the material";
  EXPECT_EQ(DrawsFor(front) + DrawsFor(back), 0) << "the vignette is off after start-up";

  vignette->_vignetteIntensity = 0.6f;
  // Leaves time for the new intensity to be pushed to the cameras before the frame whose draws are
  // counted.
  stage.Frames(2);
  EXPECT_EQ(DrawsFor(front), 1);
  EXPECT_EQ(DrawsFor(back), 1);
  EXPECT_EQ(engine::Graphics::lastFrameDraws().size(), 2u) << "no handler draws for another camera";
  EXPECT_FLOAT_EQ(vignette->_vignetteMaterial->GetFloat("_DimIntensity"), 0.6f);
  // The quad's corner (1, 1) lands on the view's corner at the chosen distance.
  for (const engine::DrawMeshCall& d : engine::Graphics::lastFrameDraws()) {
    // The back camera keeps the default distance of 1, so the numbers below hold for the front one
    // only.
    if (d.camera != front->_camera) continue;
    // Dividing by 360 instead of 180 halves the angle along with the conversion to radians. The
    // camera was never moved from the origin, so the matrix's world coordinates can be compared
    // directly with view coordinates.
    const float h = 2.0f * std::tan(front->_camera->fieldOfView() * std::numbers::pi_v<float> / 360.0f);
    const engine::Vector3 corner = d.matrix.MultiplyPoint({1, 1, 0});
    EXPECT_NEAR(corner.x, h * front->_camera->aspect(), 1e-4);
    EXPECT_NEAR(corner.y, h, 1e-4);
    EXPECT_NEAR(corner.z, 2.0f, 1e-4);
  }

  vignette->_vignetteIntensity = 0.0f;
  stage.Frames(2);
  EXPECT_EQ(DrawsFor(front) + DrawsFor(back), 0);
  EXPECT_FALSE(front->_showing);
}

TEST_F(VignetteFixture, ShowHooksTheDrawOnceAndHidingWhenHiddenDoesNothing) {
  engine::Ref<HighlightVignetteCamera> cam = NewCamera("solo", 0);
  stage.Frames(3);
  vignette->Unregister(*cam);  // only this test shows and hides it now
  cam->Show(false);
  stage.Frame();
  EXPECT_EQ(DrawsFor(cam), 0);
  cam->Show(true);
  // A second handler would also overwrite _drawToken, leaving the first one impossible to remove,
  // so the final count of 0 after hiding checks the same rule from the other side.
  cam->Show(true);
  stage.Frame();
  EXPECT_EQ(DrawsFor(cam), 1) << "a second Show(true) adds no second handler";
  cam->Show(false);
  stage.Frame();
  EXPECT_EQ(DrawsFor(cam), 0);
}

TEST_F(VignetteFixture, ALitObjectShowsOnlyWhileBothItsHighlightAndTheVignetteAreUp) {
  engine::Ref<Highlightable> managed = NewLit("pawn", true), unmanaged = NewLit("artifact", false);
  // One frame more than the camera tests step, because Highlightable's start-up waits for an extra
  // frame after the app is ready before it registers.
  stage.Frames(4);
  ASSERT_EQ(vignette->_highlightables.size(), 2u);
  struct Case {
    float vignette, highlight;
    bool shown;
  };
  // The cases run in order on the same two objects. The last one drops the vignette back to 0
  // right after the shown case, so switching the renderer off again is covered as well as never
  // switching it on.
  for (const Case& c :
       {Case{0, 0, false}, Case{0, 1, false}, Case{0.5f, 0, false}, Case{0.5f, 1, true}, Case{0, 1, false}}) {
    vignette->_vignetteIntensity = c.vignette;
    managed->_highlightIntensity = unmanaged->_highlightIntensity = c.highlight;
    stage.Frames(2);
    SCOPED_TRACE(testing::Message() << "vignette " << c.vignette << ", highlight " << c.highlight);
    EXPECT_EQ(managed->_highlightRenderer->enabled(), c.shown);
    EXPECT_TRUE(unmanaged->_highlightRenderer->enabled()) << "an unmanaged renderer is never switched";
    // Both materials receive both values, since _manageRenderer governs only the renderer's
    // enabled flag.
    for (const engine::Ref<Highlightable>& h : {managed, unmanaged}) {
      EXPECT_FLOAT_EQ(h->_highlightMat->GetFloat("_VignetteIntensity"), c.vignette);
      EXPECT_FLOAT_EQ(h->_highlightMat->GetFloat("_HighlightIntensity"), c.highlight);
    }
  }
  EXPECT_FALSE(managed->_highlightRenderer->sharedMaterial() == nullptr);
  EXPECT_TRUE(managed->_highlightRenderer->sharedMaterial() == managed->_highlightMat)
      << "the highlight uses the renderer's own material";

  // OnDestroy does the unregistering, so the list is read only after a frame has passed.
  engine::Object::Destroy(engine::Ref<engine::Object>(&managed->gameObject()));
  stage.Frame();
  EXPECT_EQ(vignette->_highlightables.size(), 1u) << "a destroyed highlightable unregisters";
}

TEST_F(VignetteFixture, ADisabledControllerStopsPushingAndResumesWhenEnabledAgain) {
  engine::Ref<Highlightable> lit = NewLit("pawn", true);
  stage.Frames(4);
  vignette->_vignetteIntensity = 0.7f;
  stage.Frames(2);
  vignette->SetEnabled(false);
  vignette->_vignetteIntensity = 0.2f;
  stage.Frames(3);
  // The lit object itself stays enabled and keeps running its own loop, but that loop pushes only
  // the highlight intensity. The 0.2 therefore cannot arrive until the controller runs again.
  EXPECT_FLOAT_EQ(lit->_vignetteIntensity, 0.7f) << "the last intensity received is kept";
  vignette->SetEnabled(true);
  stage.Frames(2);
  EXPECT_FLOAT_EQ(lit->_vignetteIntensity, 0.2f);
}

}  // namespace
}  // namespace Corvane
