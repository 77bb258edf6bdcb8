#pragma once

#include <cstdint>

namespace engine {

// A set of layers (0..31) as a bit mask; stored and set as an integer.
struct LayerMask {
  int32_t value = 0;
  bool Contains(int32_t layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
  friend bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
