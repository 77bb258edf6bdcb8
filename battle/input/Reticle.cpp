/*
 * Places the targeting line's tip and trail; a missing pointer leaves the tip alone.
 */
#include "battle/input/Reticle.h"

namespace Corvane {

void Reticle::PlaceTip(std::optional<BoardPoint> pointer) {
  if (!pointer || !_created) return;
  _tip = *pointer;
}

void Reticle::StartTargeting(std::optional<BoardPoint> start, std::optional<BoardPoint> pointer) {
  // Also sets _created, without which PlaceTip would drop the first start's pointer.
  ToggleReticle(false);
  ++_starts;
  PlaceTip(pointer);
  if (start)
    _trail = *start;
  else if (pointer)
    _trail = *pointer;
  ToggleReticle(true);
}

void Reticle::UpdateReticle(std::optional<BoardPoint> pointer) { PlaceTip(pointer); }

}  // namespace Corvane
