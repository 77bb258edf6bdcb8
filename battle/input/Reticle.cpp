#include "battle/input/Reticle.h"

namespace Corvane {

void Reticle::PlaceTip(std::optional<BoardPoint> pointer) {
  if (!pointer || !_created) return;
  _tip = {pointer->x + _tuning.VerticalOffsetToFixSorting.x,
          pointer->y + _tuning.VerticalOffsetToFixSorting.y,
          pointer->z + _tuning.VerticalOffsetToFixSorting.z};
}

void Reticle::StartTargeting(BoardPoint start, std::optional<BoardPoint> pointer, bool landscape) {
  ToggleReticle(false);
  _landscape = landscape;
  _tipScale = landscape ? _tuning.LandScapeScale : _tuning.PortraitScale;
  PlaceTip(pointer);
  _trail = {start.x + _tuning.VerticalOffsetToFixSorting.x, start.y + _tuning.VerticalOffsetToFixSorting.y,
            start.z + _tuning.VerticalOffsetToFixSorting.z};
  ToggleReticle(true);
}

void Reticle::UpdateReticle(std::optional<BoardPoint> pointer) { PlaceTip(pointer); }

}  // namespace Corvane
