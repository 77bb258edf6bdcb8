#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

// The project's numbered quality levels, by default "VeryLowQuality",
// "LowQuality", "StandardQuality", "HighQuality", "VeryHighQuality", with
// StandardQuality current; and the vertical-sync count (0: off). Main
// thread only; Reset (tests) gives the defaults.
class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  // Replaces the levels (at least one); the current level is kept when it
  // still exists, else becomes the last. Throws std::invalid_argument when empty.
  static void SetNames(std::vector<std::string> names);
  static int32_t GetQualityLevel();
  // Switches level; an index outside the levels is refused with an error
  // line. A change raises activeQualityLevelChanged(previous, current).
  static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
  static Event<int32_t, int32_t>& activeQualityLevelChanged();

  static int32_t vSyncCount();
  // 0..4; other values are clamped.
  static void SetVSyncCount(int32_t count);

  static void Reset();
};

}  // namespace engine
