/*
 * Ties each effect to the engine hook that suits it, with no state shared between the classes. The
 * light and the frame brake work in Update, the sprite bar runs a coroutine that lives as long as
 * the component is enabled, and the still waits for a camera callback that removes itself after
 * one shot.
 */
#include "battle/board/VfxMisc.h"

#include <chrono>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

namespace Corvane {

void LightFlicker::Awake() {
  lightComp = gameObject().GetComponent<engine::Light>();
  if (lightComp) baseIntensity = lightComp->intensity();
}

void LightFlicker::Update() {
  if (!flicker || !lightComp) return;
  // A new random coordinate each frame makes the light jump rather than glide. With a base of 2
  // and flickerIntensity 0.5, n = 0 gives 1.5 and n = 1 gives 2, so the light dims from its base.
  const float n = engine::Mathf::PerlinNoise(engine::Random::Range(0.0f, 1000.0f), engine::Time::time);
  lightComp->SetIntensity(engine::Mathf::Lerp(baseIntensity - flickerIntensity, baseIntensity, n));
}

void ProgressBarAnimator::OnEnable() { _coroutine = StartCoroutine(Animate()); }

void ProgressBarAnimator::OnDisable() {
  if (_coroutine) StopCoroutine(_coroutine);
  _coroutine = {};
}

engine::Routine ProgressBarAnimator::Animate() {
  while (isActiveAndEnabled() && !_sprites.empty()) {
    // The list can shrink and _curr can be changed during the wait, so the index is checked again
    // before use. _curr outlives a disable, so the bar resumes where it stopped; an empty list
    // ends the routine until the next enable.
    if (_curr < 0 || _curr >= static_cast<int32_t>(_sprites.size())) _curr = 0;
    if (_progressBar) _progressBar->SetSprite(_sprites[static_cast<size_t>(_curr)]);
    _curr = (_curr + 1) % static_cast<int32_t>(_sprites.size());
    co_await engine::Seconds{kStepSeconds};
  }
}

void TextureFreeze::Awake() {
  if (_cam) _cam->gameObject().SetActive(true);
  _token = engine::Camera::onPostRender().Add([self = engine::Ref<TextureFreeze>(this)](engine::Camera& cam) {
    if (self) self->AfterRender(cam);
  });
  _hooked = true;
}

void TextureFreeze::OnDestroy() {
  if (_hooked) engine::Camera::onPostRender().Remove(_token);
  _hooked = false;
}

void TextureFreeze::AfterRender(engine::Camera& cam) {
  // The event also reports other cameras, so their renders are ignored and the handler stays
  // hooked until _cam has rendered.
  if (!_cam || _cam.get() != &cam) return;
  const int32_t w = engine::Screen::width(), h = engine::Screen::height();
  _renderTexture = engine::Texture2D::Create(w, h);
  _renderTexture->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
  _renderTexture->Apply();
  if (_freezeRenderer)
    if (engine::Ref<engine::Material> m = _freezeRenderer->material()) {
      m->SetTexture("_MainTex", _renderTexture);
      m->SetFloat("_TexEnvRatio", 0);
    }
  _cam->SetTargetTexture({});
  _cam->gameObject().SetActive(false);
  // Unhooking here limits the still to one shot, and clearing _hooked keeps OnDestroy from
  // removing the same token again.
  engine::Camera::onPostRender().Remove(_token);
  _hooked = false;
}

void SlowDown::Update() {
  if (!_slowDown) return;
  // A steady clock is immune to changes of the system time. The loop blocks the thread on purpose;
  // zero or negative _millis ends it at once.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<float, std::milli>(_millis));
  while (std::chrono::steady_clock::now() < until) {
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::LightFlicker, engine::Behaviour);
ENGINE_TYPE(Corvane::ProgressBarAnimator, engine::Behaviour);
ENGINE_TYPE(Corvane::TextureFreeze, engine::Behaviour);
ENGINE_TYPE(Corvane::SlowDown, engine::Behaviour);
