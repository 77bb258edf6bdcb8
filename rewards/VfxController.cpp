/*
 * Runs a spawned effect through one chain of coroutines: Start launches Life, which awaits the
 * optional move, announces the arrival, releases the bursts, awaits the optional fade-out and
 * hands over to CleanUp. The move and the fade-out step alike, sampling their curves once a frame
 * against summed delta time. The bursts leave the effect's hierarchy on arrival, so CleanUp has to
 * destroy them itself before the effect's own object goes.
 */
#include "rewards/VfxController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::VfxController, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::VfxController);

namespace Corvane {

namespace {

// The time of a curve's last key; 0 for a curve without keys.
float Duration(const engine::AnimationCurve& curve) {
  // The length check keeps the index from going below zero on an empty curve. Keys at 0, 0.4 and
  // 1.2 give 1.2; callers pass the x curve, so longer y or scale curves are cut off at its end.
  return curve.length() == 0 ? 0.0f : curve[curve.length() - 1].time;
}

}  // namespace

engine::Ref<VfxController> VfxController::SpawnVfx(
    const engine::Ref<VfxController>& vfxPrefab, const engine::Ref<engine::Transform>& targetParentTransform,
    const std::string& text) {
  if (!vfxPrefab || !targetParentTransform) return {};
  engine::Ref<VfxController> vfx = engine::Instantiate(*vfxPrefab, targetParentTransform.get(), false);
  // An empty text leaves whatever the template shows.
  if (vfx && !text.empty() && vfx->_text) vfx->_text->SetText(text);
  return vfx;
}

engine::Ref<VfxController> VfxController::SpawnVfx(
    const engine::Ref<VfxController>& vfxPrefab, const engine::Ref<engine::Transform>& targetParentTransform,
    engine::Color textColor, const std::string& text) {
  engine::Ref<VfxController> vfx = SpawnVfx(vfxPrefab, targetParentTransform, text);
  // The colour is applied even when the text is empty, so a template's own text can be tinted too.
  if (vfx && vfx->_text) vfx->_text->SetColor(textColor);
  return vfx;
}

void VfxController::Start() { StartCoroutine(Life()); }

engine::Routine VfxController::Life() {
  if (_canvas) {
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingLayerName(_canvasSortingLayerName);
  }
  if (_canvasGroup) {
    // Keeps the effect from taking input meant for the HUD it is drawn over.
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
  }
  if (_enableMoveToTarget) co_await MoveToTarget();

  // Fires with or without a move, and before the bursts are activated, so a handler runs ahead of
  // them.
  OnTargetReachedEvent();
  for (const engine::Ref<engine::ParticleSystem>& burst : _onTargetReachedVfxs) {
    if (!burst) continue;
    // Moved beside the effect, a burst no longer follows the fade-out's movement, scale and alpha.
    // Passing false keeps its local values, which now count from the target.
    burst->transform().SetParent(transform().parent(), false);
    burst->gameObject().SetActive(true);
    burst->Play();
  }
  if (_enableFadeOut) co_await FadeOut();
  StartCoroutine(CleanUp());
}

engine::Routine VfxController::MoveToTarget() {
  OnStartMoveToTarget();
  const float duration = Duration(_xAxisToTargetMovement);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // With a ramp of 0.2 seconds, 0.05 seconds into the move gives alpha 0.25; from 0.2 on it is
    // held at 1. The first test also keeps a zero ramp out of the division.
    if (_fadeInDuration > 0.0f && _canvasGroup)
      _canvasGroup->SetAlpha(std::min(elapsed / _fadeInDuration, 1.0f));
    transform().SetLocalPosition(
        {_xAxisToTargetMovement.Evaluate(elapsed), _yAxisToTargetMovement.Evaluate(elapsed), 0.0f});
    const float scale = _scaleToTarget.Evaluate(elapsed);
    transform().SetLocalScale({scale, scale, scale});
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
  }
  // The loop ends without sampling the curves at their full duration, so the exact arrival is set
  // here. An x curve without keys skips the loop and lands at once.
  transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  _moveToTargetFinished = true;
}

engine::Routine VfxController::FadeOut() {
  if (_icon) _icon->gameObject().SetActive(!_disableIconOnFadeOut);
  if (_text) _text->gameObject().SetActive(!_disableTextOnFadeOut);
  const float duration = Duration(_xAxisFadeOutMovement);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    transform().SetLocalPosition(
        {_xAxisFadeOutMovement.Evaluate(elapsed), _yAxisFadeOutMovement.Evaluate(elapsed), 0.0f});
    const float scale = _scaleFadeOut.Evaluate(elapsed);
    transform().SetLocalScale({scale, scale, scale});
    // The loop body runs only for a duration above zero, so the division is defined. Half a second
    // into a two-second fade gives 0.75.
    if (_canvasGroup) _canvasGroup->SetAlpha(1.0f - elapsed / duration);
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
  }
  _fadeOutFinished = true;
}

engine::Routine VfxController::CleanUp() {
  // The fade loop stops before it sets alpha 0, and without a fade-out nothing has hidden these
  // yet; they must not stay visible while the bursts finish.
  if (_icon) _icon->gameObject().SetActive(false);
  if (_text) _text->gameObject().SetActive(false);
  for (const engine::Ref<engine::ParticleSystem>& burst : _onTargetReachedVfxs) {
    while (burst && burst->IsAlive(true)) co_await engine::NextFrame{};
    // Tested again because the burst may have gone during the frames waited above.
    if (burst) engine::Destroy(engine::Ref<engine::Object>(&burst->gameObject()));
  }
  engine::Destroy(engine::Ref<engine::Object>(&gameObject()));
}

}  // namespace Corvane
