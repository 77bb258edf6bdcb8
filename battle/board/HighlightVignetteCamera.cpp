/*
 * Darkens one camera's view by drawing a quad in front of it. Start-up waits for the app before it
 * looks up the HighlightVignette and registers there. Show adds or removes a handler on the
 * pre-cull event that all cameras share, so DrawVignette has to filter for its own camera.
 * OnDestroy unregisters first and then hides, which leaves no handler hooked.
 */
#include "battle/board/HighlightVignetteCamera.h"

#include <cmath>
#include <numbers>

#include "battle/board/HighlightVignette.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Corvane {

void HighlightVignetteCamera::Awake() {
  if (!_camera) _camera = gameObject().GetComponent<engine::Camera>();
  _quad = engine::Mesh::Create("VignetteQuad");
  // Corners run from -1 to 1, so scaling by half the view's width and height makes the quad fill
  // the view.
  _quad->SetVertices({{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}});
  _quad->SetTriangles({0, 1, 2, 1, 3, 2});
  _quad->RecalculateBounds();
}

void HighlightVignetteCamera::Start() { StartCoroutine(StartUp()); }

engine::Routine HighlightVignetteCamera::StartUp() {
  co_await Tolvar::App::IsReady();
  if (engine::Ref<HighlightVignette> vignette = DynamicRef<>::FindByType<HighlightVignette>())
    vignette->Register(*this);
}

void HighlightVignetteCamera::OnDestroy() {
  if (Tolvar::App::Instance())
    if (engine::Ref<HighlightVignette> vignette = DynamicRef<>::FindByType<HighlightVignette>())
      vignette->Unregister(*this);
  Show(false);
}

void HighlightVignetteCamera::Show(bool shouldShow) {
  if (shouldShow == _showing) return;
  if (shouldShow)
    _drawToken = engine::Camera::onPreCull().Add(
        [self = engine::Ref<HighlightVignetteCamera>(this)](engine::Camera& cam) {
          if (self) self->DrawVignette(cam);
        });
  else
    engine::Camera::onPreCull().Remove(_drawToken);
  _showing = shouldShow;
}

void HighlightVignetteCamera::DrawVignette(engine::Camera& cam) {
  if (!_camera || _camera.get() != &cam) return;
  const float d = _distanceFromCamera;
  // Half the view's height at distance d. A 60 degree field of view at d = 1 gives tan(30 degrees)
  // = 0.577, and an aspect of 2 then makes the half width 1.155.
  const float h = d * std::tan(cam.fieldOfView() * std::numbers::pi_v<float> / 180.0f * 0.5f);
  const engine::Matrix4x4 local =
      engine::Matrix4x4::TRS({0, 0, d}, engine::Quaternion::identity(), {h * cam.aspect(), h, 1});
  engine::Graphics::DrawMesh(_quad, cam.transform().localToWorldMatrix() * local, _vignetteMaterial, 0,
                             _camera);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::HighlightVignetteCamera, engine::Behaviour);
