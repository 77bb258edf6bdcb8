/*
 * Turns the camera's sideways distance from the locator into a signed factor each frame, and moves
 * and scales the canvas by it. Both results are computed from the rest state, not from the last
 * frame, so they don't build up. InitParallax must therefore run before parallax is switched on.
 */
#include "ui/WorldSpaceCanvasLocator.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::WorldSpaceCanvasLocator, engine::Behaviour);

namespace Corvane {

engine::Ref<engine::Camera> WorldSpaceCanvasLocator::WorldCamera() const {
  if (!CanvasRect) return {};
  engine::Ref<engine::Canvas> canvas = CanvasRect->GetComponent<engine::Canvas>();
  return canvas ? canvas->worldCamera() : engine::Ref<engine::Camera>();
}

void WorldSpaceCanvasLocator::SetWorldCamera(engine::Ref<engine::Camera> camera) {
  if (!CanvasRect) return;
  if (engine::Ref<engine::Canvas> canvas = CanvasRect->GetComponent<engine::Canvas>())
    canvas->SetWorldCamera(std::move(camera));
}

// Calling this while the canvas is shifted makes the shifted position and scale the new rest
// state.
void WorldSpaceCanvasLocator::InitParallax() {
  if (!CanvasRect) return;
  _initScale = CanvasRect->transform().localScale();
  _initPosition = CanvasRect->anchoredPosition3D();
}

void WorldSpaceCanvasLocator::Update() {
  if (!UseParallax || !CanvasRect) return;
  engine::Ref<engine::Camera> camera = WorldCamera();
  if (!camera) return;
  const float d = camera->transform().position().x - transform().position().x;
  _delta = d;
  const float t = engine::Mathf::InverseLerp(0.0f, MaxDelta, std::fabs(d));
  // The sine takes the distance as radians: d = 2 with MaxDelta 4 gives 0.5 * 0.909 = 0.455.
  _normalized = t * std::sin(d);
  CanvasRect->SetAnchoredPosition3D(
      {_initPosition.x + _normalized * ParallaxMove, _initPosition.y, _initPosition.z});
  const float factor = (_normalized * ParallaxScale + 1.0f) * RestingScale;
  CanvasRect->transform().SetLocalScale(_initScale * factor);
}

}  // namespace Corvane
