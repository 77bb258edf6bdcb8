// The render phase: cameras render by depth and raise their notifications.
#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhaseHook.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct CameraRenderer {
  static void RenderOne(Camera& cam) {
    Ref<Camera> alive(&cam);
    World::Guard(&cam, [&cam] { Camera::onPreCull()(cam); });
    if (!alive) return;
    World::Guard(&cam, [&cam] { Camera::onPreRender()(cam); });
    if (!alive) return;
    ++cam.renderCount_;
    World::Guard(&cam, [&cam] { Camera::onPostRender()(cam); });
    if (!alive) return;
    for (const auto& effect : cam.gameObject().GetComponents<IImageEffect>()) {
      auto* b = dynamic_cast<Behaviour*>(effect.get());
      if (!b || !b->isActiveAndEnabled()) continue;
      World::Guard(b, [&] { effect->OnRenderImage({}, cam.targetTexture_); });
      if (!alive) return;
    }
  }

  static void Phase() {
    auto cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    for (const auto& cam : cams)
      if (cam && cam->isActiveAndEnabled()) RenderOne(*cam);
    Graphics::EndFrame();
  }

  static PhaseHook& Hook() {
    static PhaseHook hook(&Engine::renderPhase, &CameraRenderer::Phase);
    return hook;
  }
};

void CameraRenderingAttach() { CameraRenderer::Hook().Attach(); }

Event<Camera&>& Camera::onPreCull() {
  static Event<Camera&> e;
  CameraRenderingAttach();
  return e;
}

Event<Camera&>& Camera::onPreRender() {
  static Event<Camera&> e;
  CameraRenderingAttach();
  return e;
}

Event<Camera&>& Camera::onPostRender() {
  static Event<Camera&> e;
  CameraRenderingAttach();
  return e;
}

void Camera::Render() { CameraRenderer::RenderOne(*this); }

void Camera::SetTargetTexture(Ref<RenderTexture> texture) { targetTexture_ = std::move(texture); }

void Camera::OnEnable() { CameraRenderingAttach(); }

}  // namespace engine
