#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace Corvane {

// The objects a full row has turned away: each is said once, however often
// it is offered again.
class RowRefusals {
 public:
  // True the first time the object is turned away.
  bool First(int32_t livingId) {
    if (std::find(_said.begin(), _said.end(), livingId) != _said.end()) return false;
    _said.push_back(livingId);
    return true;
  }

 private:
  std::vector<int32_t> _said;
};

// The slot geometry of a pawn row, in the row's local space (x across the
// board, y along its depth), for 0 to 6 slots in each orientation. Landscape
// is one row; portrait puts four to six slots in two rows. The opponent's
// row mirrors the depth offsets. Lists are built once per count and cached;
// callers copy them. A count outside 0..6 is reported and has no layout.
class RowSize {
 public:
  static constexpr int kMaxSlots = 6;
  using Slots = std::vector<engine::Vector2>;

  class PortraitSpacing {
   public:
    PortraitSpacing(engine::Vector2 spacing, float yOffset, bool isOpponent);
    // The slots for rowSize; an empty list for a size outside 0..6.
    const Slots& PawnPositions(int rowSize);

   private:
    engine::Vector2 _portraitSpacing;
    float _portraitYOffset;
    float _adjustedYOffset;
    int _isOpponent;  // +1 local side, -1 opponent
    std::array<std::optional<Slots>, kMaxSlots + 1> _layoutLists;
  };

  class LandscapeSpacing {
   public:
    LandscapeSpacing(engine::Vector2 spacing, float yOffset, bool isOpponent);
    const Slots& PawnPositions(int rowSize);

   private:
    engine::Vector2 _landscapeSpacing;
    float _landscapeYOffset;
    float _adjustedYOffset;
    std::array<std::optional<Slots>, kMaxSlots + 1> _layoutLists;
  };

  // spacing and fieldYOffset: the pawn tuning's Spacing and FieldYOffset.
  RowSize(engine::Vector2 spacing, float fieldYOffset, bool isOpponent)
      : Portrait(spacing, fieldYOffset, isOpponent), Landscape(spacing, fieldYOffset, isOpponent) {}

  PortraitSpacing Portrait;
  LandscapeSpacing Landscape;
};

}  // namespace Corvane
