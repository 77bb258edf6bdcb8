#pragma once

#include <map>
#include <vector>

#include "engine/math/Vector2.h"

namespace Corvane {

// The spacing of a card layout: slot lists per card count, built from rows
// of one, two or three slots centred on x = 0. Three-slot rows narrow to
// 0.85 of the spacing on a screen at least twice as tall as wide.
class LayoutSpacing {
 public:
  using Slots = std::vector<engine::Vector2>;
  virtual ~LayoutSpacing() = default;

  void Setup(engine::Vector2 spacing, float yoffset, int columns);
  virtual Slots Positions(int total, bool forceUpdate) = 0;

  Slots One(float yOffset) const { return {{0.0f, yOffset}}; }
  Slots Two(float yOffset) const;
  Slots Three(float yOffset) const;
  // The screen's height is at least twice its width; the owner keeps it.
  bool TallScreen = false;

 protected:
  engine::Vector2 _spacing;
  std::map<int, Slots> _layouts;
  float _yOffset = 0.0f;
  int _maxColumns = 2;
};

// The grid of the multiple-card display: full rows of _maxColumns cards
// from the top down, the last (partial) row at the offset. Lists are cached
// per count until a forced update.
class MultipleCardLayoutSpacing final : public LayoutSpacing {
 public:
  Slots Positions(int toShow, bool forceUpdate) override;
};

}  // namespace Corvane
