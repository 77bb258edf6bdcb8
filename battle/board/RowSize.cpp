/*
 * Works out the slot positions of a pawn row the first time a size is asked for and keeps them in
 * the spacing object. Both orientations build on AppendRow: landscape makes one row, portrait
 * splits sizes from four up into two.
 */
#include "battle/board/RowSize.h"

#include <string>

#include "common/Log.h"

namespace Corvane {

namespace {
const RowSize::Slots kNoSlots;

// n slots centred on x = 0, s apart, at depth y.
void AppendRow(RowSize::Slots& out, int n, float s, float y) {
  // With s = 2, three slots land at x = -2, 0, 2 and four at -3, -1, 1, 3; n = 0 adds nothing.
  for (int i = 0; i < n; ++i)
    out.push_back({s * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f), y});
}
}  // namespace

RowSize::PortraitSpacing::PortraitSpacing(engine::Vector2 spacing, float yOffset, bool isOpponent)
    : _portraitSpacing(spacing),
      _portraitYOffset(yOffset),
      _adjustedYOffset((isOpponent ? -1.0f : 1.0f) * yOffset),
      _isOpponent(isOpponent ? -1 : 1) {}

const RowSize::Slots& RowSize::PortraitSpacing::PawnPositions(int rowSize) {
  if (rowSize < 0 || rowSize > kMaxSlots) {
    Tolvar::Log::Assert(false, "Portrait row size of " + std::to_string(rowSize) + " is invalid!");
    return kNoSlots;
  }
  // A filled entry is not rebuilt, so the returned reference stays good as long as this object
  // lives.
  std::optional<Slots>& cached = _layoutLists[static_cast<size_t>(rowSize)];
  if (cached) return *cached;
  Slots slots;
  const float s = _portraitSpacing.x;
  if (rowSize <= 3) {
    AppendRow(slots, rowSize, s, 0.0f);
  } else {
    // With offset 1 and spacing.y 2 the local back row lies at 1 - 2 = -1, the opponent's at -1 +
    // 2 = 1.
    const float back = _adjustedYOffset - static_cast<float>(_isOpponent) * _portraitSpacing.y;
    // Four split as 2 + 2, five as 3 + 2, six as 3 + 3.
    const int first = rowSize == 4 ? 2 : 3;
    AppendRow(slots, first, s, _adjustedYOffset);
    AppendRow(slots, rowSize - first, s, back);
  }
  cached = std::move(slots);
  return *cached;
}

RowSize::LandscapeSpacing::LandscapeSpacing(engine::Vector2 spacing, float yOffset, bool isOpponent)
    : _landscapeSpacing(spacing),
      _landscapeYOffset(yOffset),
      _adjustedYOffset((isOpponent ? -1.0f : 1.0f) * yOffset) {}

const RowSize::Slots& RowSize::LandscapeSpacing::PawnPositions(int rowSize) {
  if (rowSize < 0 || rowSize > kMaxSlots) {
    Tolvar::Log::Assert(false, "Landscape row size " + std::to_string(rowSize) + " is invalid!");
    return kNoSlots;
  }
  std::optional<Slots>& cached = _layoutLists[static_cast<size_t>(rowSize)];
  if (!cached) {
    Slots slots;
    AppendRow(slots, rowSize, _landscapeSpacing.x, _adjustedYOffset);
    cached = std::move(slots);
  }
  return *cached;
}

}  // namespace Corvane
