/*
 * Keeps the quality level names, the current level and the vsync count in one state shared by the
 * whole process, without a lock. The level is always meant to index the names, so SetNames needs
 * at least one name and SetQualityLevel refuses an index outside the list.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

namespace {

struct State {
  std::vector<std::string> names{"VeryLowQuality", "LowQuality", "StandardQuality", "HighQuality",
                                 "VeryHighQuality"};
  int32_t level = 2;
  int32_t vSync = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
  static State s;
  return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) throw std::invalid_argument("at least one quality level is needed");
  State& s = S();
  s.names = std::move(names);
  // A shorter list pulls the level down to its last entry: level 4 with three names becomes 2.
  s.level = std::min(s.level, static_cast<int32_t>(s.names.size()) - 1);
}

int32_t QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int32_t index, bool /*applyExpensiveChanges*/) {
  State& s = S();
  if (index < 0 || index >= static_cast<int32_t>(s.names.size())) {
    Debug::LogError("quality level " + std::to_string(index) + " does not exist");
    return;
  }
  const int32_t previous = s.level;
  if (previous == index) return;
  // Stored before the event goes out, so a listener that asks for the level gets the new one.
  s.level = index;
  World::Guard(nullptr, [&] { activeQualityLevelChanged()(previous, index); });
}

Event<int32_t, int32_t>& QualitySettings::activeQualityLevelChanged() {
  static Event<int32_t, int32_t> e;
  return e;
}

int32_t QualitySettings::vSyncCount() { return S().vSync; }
// Out-of-range counts are clamped without an error: 7 becomes 4 and -1 becomes 0.
void QualitySettings::SetVSyncCount(int32_t count) { S().vSync = std::clamp(count, 0, 4); }

void QualitySettings::Reset() {
  // Brings back the five default names, level 2 and vsync 0; listeners live outside State, so they
  // are cleared separately.
  S() = State{};
  activeQualityLevelChanged().Clear();
}

}  // namespace engine
