/*
 * Computes and caches slot positions per card count. Setup drops the cache because the lists
 * depend on its values; a change of TallScreen needs a forced update instead.
 */
#include "battle/board/LayoutSpacing.h"

#include <algorithm>

namespace Corvane {

void LayoutSpacing::Setup(engine::Vector2 spacing, float yoffset, int columns) {
  _spacing = spacing;
  _yOffset = yoffset;
  _maxColumns = std::clamp(columns, 1, 3);
  _layouts.clear();
}

LayoutSpacing::Slots LayoutSpacing::Two(float yOffset) const {
  return {{-0.5f * _spacing.x, yOffset}, {0.5f * _spacing.x, yOffset}};
}

LayoutSpacing::Slots LayoutSpacing::Three(float yOffset) const {
  const float d = TallScreen ? 0.85f * _spacing.x : _spacing.x;
  return {{-d, yOffset}, {0.0f, yOffset}, {d, yOffset}};
}

LayoutSpacing::Slots MultipleCardLayoutSpacing::Positions(int n, bool forceUpdate) {
  if (n <= 0) return {};
  auto cached = _layouts.find(n);
  if (cached != _layouts.end() && !forceUpdate) return cached->second;
  const int c = _maxColumns;
  const auto row = [&](int count, float y) { return count == 1 ? One(y) : count == 2 ? Two(y) : Three(y); };
  Slots slots;
  // Index of the top row, counted up from the last one. With n = 5 and c = 2 it is 2, giving pairs
  // at two and one spacings above the offset and a single card at it.
  int r = (n + c - 1) / c - 1;
  int remaining = n;
  while (remaining > c) {
    const Slots full = row(c, _yOffset + _spacing.y * static_cast<float>(r));
    slots.insert(slots.end(), full.begin(), full.end());
    --r;
    remaining -= c;
  }
  const Slots last = row(remaining, _yOffset);
  slots.insert(slots.end(), last.begin(), last.end());
  _layouts[n] = slots;
  return slots;
}

}  // namespace Corvane
