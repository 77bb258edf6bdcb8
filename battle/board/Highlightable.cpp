/*
 * Combines two intensities, the vignette's and the object's own highlight, into one material and
 * one renderer switch. The vignette's value arrives through SetVignetteIntensity, while PerFrame
 * polls the highlight value each frame because the animator writes the field directly. PerFrame
 * ends when the component is disabled, and OnEnable starts it again.
 */
#include "battle/board/Highlightable.h"

#include "battle/board/HighlightVignette.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void Highlightable::Awake() {
  if (!_highlightRenderer) _highlightRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
}

void Highlightable::Start() { StartCoroutine(StartUp()); }

void Highlightable::OnEnable() {
  // Before start-up has finished there is no loop to resume; StartUp starts the first one itself.
  if (_started) _animCoroutine = StartCoroutine(PerFrame());
}

void Highlightable::OnDestroy() {
  if (!Tolvar::App::Instance()) return;
  if (engine::Ref<HighlightVignette> vignette = DynamicRef<>::FindByType<HighlightVignette>())
    vignette->Unregister(*this);
}

engine::Routine Highlightable::StartUp() {
  _vignetteIntensityShaderId = engine::Shader::PropertyToID("_VignetteIntensity");
  _highlightIntensityShaderId = engine::Shader::PropertyToID("_HighlightIntensity");
  if (_highlightRenderer) _highlightMat = _highlightRenderer->material();
  co_await Tolvar::App::IsReady();
  co_await engine::NextFrame{};
  if (engine::Ref<HighlightVignette> vignette = DynamicRef<>::FindByType<HighlightVignette>())
    vignette->Register(*this);
  _started = true;
  _animCoroutine = StartCoroutine(PerFrame());
}

engine::Routine Highlightable::PerFrame() {
  while (isActiveAndEnabled()) {
    CheckRendererEnabled();
    if (_highlightMat) _highlightMat->SetFloat(_highlightIntensityShaderId, _highlightIntensity);
    co_await engine::NextFrame{};
  }
}

void Highlightable::SetHighlighted(bool enableHighlight) {
  if (!_animator) return;
  // The flag is set before the animator is enabled, so its first update already sees the new
  // value.
  _animator->SetBool("Enable", enableHighlight);
  _animator->SetEnabled(true);
}

void Highlightable::SetVignetteIntensity(float intensity) {
  _vignetteIntensity = intensity;
  CheckRendererEnabled();
  if (_highlightMat) _highlightMat->SetFloat(_vignetteIntensityShaderId, intensity);
}

void Highlightable::CheckRendererEnabled() {
  if (!_manageRenderer || !_highlightRenderer) return;
  // Both callers need this check, since either value can be the one that changes: vignette 0.5
  // with highlight 0 stays off until the highlight rises.
  _highlightRenderer->SetEnabled(_vignetteIntensity > 0.0f && _highlightIntensity > 0.0f);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Highlightable, engine::Behaviour);
