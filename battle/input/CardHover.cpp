/*
 * Works out where a hovered card moves to and keeps at most one card inspected at a time. The
 * inspected pointer is shared by all hovers; entering claims it, and exit, clearing or destruction
 * gives it up.
 */
#include "battle/input/CardHover.h"

#include <cmath>

namespace Corvane {

engine::Vector3 HoverTarget(const CardHoverTuning& tuning, const CardHoverFrame& frame) {
  engine::Vector3 p{0, tuning.HoverYOffset, -tuning.HoverZOffset};
  const engine::Vector3 q = frame.LocalToWorld(p);
  const engine::Vector3 topCentre =
      q + frame.Up * (frame.ColliderSize.y * frame.LocalScale.y * tuning.HoverScale.y * 0.5f);
  const engine::Vector3 halfWidth =
      frame.Right * (frame.ColliderSize.x * frame.LocalScale.x * tuning.HoverScale.x * 0.5f);
  // Zero means the card fits. With a width of 1000 and HoverXBufferRight 0.1, a card over the
  // right edge gets the line at 900.
  float edge = 0;
  if (frame.WorldToScreen(topCentre - halfWidth).x < 0) {
    edge = tuning.HoverXBufferLeft * frame.ScreenWidth;
    p.y += tuning.HoverYOffset / 3;
  } else if (frame.WorldToScreen(topCentre + halfWidth).x > frame.ScreenWidth) {
    edge = (1 - tuning.HoverXBufferRight) * frame.ScreenWidth;
  }
  if (std::fabs(edge) > 0.001f) {
    const engine::Vector3 line = frame.ScreenToWorld({edge, frame.ScreenHeight, frame.HitDistance});
    // Converted again because the left-edge case has raised p since q was computed.
    const engine::Vector3 now = frame.LocalToWorld(p);
    const engine::Vector3 target =
        engine::Vector3{line.x, now.y, now.z} - frame.Right * (tuning.HoverScale.x * 0.5f);
    p = frame.WorldToLocal(target);
  }
  return p;
}

CardHover::~CardHover() {
  // Otherwise the shared pointer would outlive the card it names.
  if (_inspected == this) _inspected = nullptr;
}

void CardHover::SetInspectedCardHover(CardHover* hover) {
  if (_inspected == hover) return;
  // The old card gets its default collider back before the new one takes its hovered collider.
  if (_inspected) _inspected->_collider = _inspected->_default;
  _inspected = hover;
  if (_inspected) _inspected->_collider = _inspected->_hovered;
}

bool CardHover::OnPointerEnter(bool inBattleScene, bool visualActive, const CardHoverTuning& tuning,
                               const CardHoverFrame& frame) {
  // A second card cannot take over until the inspected one lets go.
  if (!inBattleScene || !visualActive || _inspected) return false;
  SetInspectedCardHover(this);
  _target = HoverTarget(tuning, frame);
  return true;
}

void CardHover::OnPointerExit() {
  if (_inspected != this) return;
  _target = {};
  SetInspectedCardHover(nullptr);
}

void CardHover::ClearInspectState() {
  if (_inspected == this) SetInspectedCardHover(nullptr);
}

}  // namespace Corvane
