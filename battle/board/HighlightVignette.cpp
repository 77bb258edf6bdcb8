/*
 * Spreads one vignette intensity to the registered cameras, the shared material and the registered
 * highlightables, frame after frame while the component is enabled. Switching the vignette only
 * sets a flag on the animator; the push loop reads the intensity by itself.
 */
#include "battle/board/HighlightVignette.h"

#include <algorithm>

#include "battle/board/HighlightVignetteCamera.h"
#include "battle/board/Highlightable.h"
#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, T& item) {
  // Matches by address and erases one entry, so an object registered twice must be unregistered
  // twice; an unknown one is ignored.
  auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == &item; });
  if (it != list.end()) list.erase(it);
}
}  // namespace

void HighlightVignette::Awake() {
  if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
}

void HighlightVignette::Start() { StartCoroutine(StartUp()); }

void HighlightVignette::OnEnable() {
  // Before StartUp has finished, the material property id may be unset and the app not ready, so
  // the first loop is started there and only later enables start one here.
  if (_started) _animCoroutine = StartCoroutine(PushIntensity());
}

engine::Routine HighlightVignette::StartUp() {
  _dimIntensityMatId = engine::Shader::PropertyToID("_DimIntensity");
  co_await Tolvar::App::IsReady();
  SetVignetteEnabled(false);
  _started = true;
  _animCoroutine = StartCoroutine(PushIntensity());
}

engine::Routine HighlightVignette::PushIntensity() {
  // Stops with this component when it is disabled; OnEnable starts a new one.
  while (isActiveAndEnabled()) {
    // Iterates over a copy, so a camera that registers or unregisters during Show cannot
    // invalidate the loop.
    std::vector<engine::Ref<HighlightVignetteCamera>> cameras = _vignetteCameras;
    for (engine::Ref<HighlightVignetteCamera>& cam : cameras)
      if (cam) cam->Show(_vignetteIntensity > 0.0f);
    co_await engine::NextFrame{};
    // The intensity is read afresh after the wait, so the material and highlightables get this
    // frame's value; the cameras follow when the loop comes round.
    if (_vignetteMaterial) _vignetteMaterial->SetFloat(_dimIntensityMatId, _vignetteIntensity);
    std::vector<engine::Ref<Highlightable>> lit = _highlightables;
    for (engine::Ref<Highlightable>& h : lit)
      if (h) h->SetVignetteIntensity(_vignetteIntensity);
  }
}

void HighlightVignette::SetVignetteEnabled(bool vignetteEnabled) {
  if (!_animator) return;
  _animator->SetBool("Enable", vignetteEnabled);
  _animator->SetEnabled(true);
}

void HighlightVignette::Register(Highlightable& highlightable) {
  _highlightables.emplace_back(&highlightable);
}

void HighlightVignette::Unregister(Highlightable& highlightable) {
  RemoveFirst(_highlightables, highlightable);
}

void HighlightVignette::Register(HighlightVignetteCamera& cam) {
  _vignetteCameras.emplace_back(&cam);
  cam.SetVignetteMaterial(_vignetteMaterial);
}

void HighlightVignette::Unregister(HighlightVignetteCamera& cam) { RemoveFirst(_vignetteCameras, cam); }

}  // namespace Corvane

ENGINE_TYPE(Corvane::HighlightVignette, engine::Behaviour);
