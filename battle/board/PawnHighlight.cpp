/*
 * Turns pointer events into a tint and a uniform scale of the view. The handlers go through
 * ChangeState, which picks the target scale from the row tuning and then either applies the look
 * at once or starts a Transition that eases it frame by frame. The sprite and the scale type are
 * each optional; with neither, ChangeState does nothing.
 */
#include "battle/board/PawnHighlight.h"

#include "battle/board/PawnLayoutTweaker.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"

namespace Corvane {
void PawnHighlight::Start() {
  if (_target) _target->SetColor(_original);
}

void PawnHighlight::OnPointerEnter() {
  ChangeState(true, _hover);
  if (!hoverEvent.empty())
    engine::AudioMiddleware::PostEvent(hoverEvent, engine::Ref<engine::GameObject>(&gameObject()));
}

void PawnHighlight::ChangeState(bool isHovering, engine::Color newColor) {
  if (!isActiveAndEnabled() || (!_target && _scaleType == ScaleType::None)) return;
  // Read from x alone and later written to all three axes, so a scaled view should be uniform.
  const float fromScale = transform().localScale().x;
  float toScale = fromScale;
  if (_scaleType == ScaleType::Pawn)
    toScale = isHovering ? PawnLayoutTweaker::InstanceOrDefaults().HoverScale
                         : PawnLayoutTweaker::InstanceOrDefaults().Scale;
  if (_scaleType == ScaleType::Artifact)
    toScale = isHovering ? PawnLayoutTweaker::InstanceOrDefaults().ArtifactHoverScale
                         : PawnLayoutTweaker::InstanceOrDefaults().ArtifactScale;
  if (_transitionTime <= 0.0f) {
    if (_target) _target->SetColor(newColor);
    if (_scaleType != ScaleType::None) transform().SetLocalScale({toScale, toScale, toScale});
    return;
  }
  // Stopped first, so that two routines don't write the same tint and scale. The new one starts
  // from the look reached so far, without a jump.
  if (_transition.running()) StopCoroutine(_transition);
  const engine::Color from = _target ? _target->color() : engine::Color::white();
  _transition = StartCoroutine(Transition(from, newColor, fromScale, toScale));
}

engine::Routine PawnHighlight::Transition(engine::Color from, engine::Color to, float fromScale,
                                          float toScale) {
  const float start = engine::Time::time;
  for (;;) {
    // ChangeState starts this routine only for a time above 0. At 0.05 of 0.1 seconds t is 0.5, so
    // a scale going from 1.0 to 1.3 stands at 1.15.
    const float t = engine::Mathf::Clamp01((engine::Time::time - start) / _transitionTime);
    if (_scaleType != ScaleType::None) {
      const float s = fromScale + (toScale - fromScale) * t;
      transform().SetLocalScale({s, s, s});
    }
    if (_target) _target->SetColor(engine::Color::Lerp(from, to, t));
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnHighlight, engine::Behaviour);

ENGINE_TYPE_INSTANTIATE(Corvane::PawnHighlight);
