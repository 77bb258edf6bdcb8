// The render phase: cameras render by depth and raise their notifications.
#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhaseHook.h"
#include "engine/SceneSearch.h"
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

  // Enabled cameras on active objects, in the order they were enabled (so
  // that a frame need not walk the scenes to find them).
  static std::vector<Camera*>& Live() { return detail::RegisteredCameras(); }

  static void Phase() {
    std::vector<Ref<Camera>> cams;
    for (Camera* c : Live()) cams.emplace_back(c);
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

void Camera::OnEnable() {
  CameraRenderingAttach();
  CameraRenderer::Live().push_back(this);
}

void Camera::OnDisable() { std::erase(CameraRenderer::Live(), this); }

// A world torn down frees objects no scene holds any more without disabling
// them first; a camera among them must not stay registered.
Camera::~Camera() { std::erase(CameraRenderer::Live(), this); }

}  // namespace engine
