/*
 * Keeps an index that wraps around the options in both directions and reports the option on each
 * set, even an unchanged one; without options nothing happens.
 */
#include "ui/CycleButton.h"

#include <limits>

#include "engine/TypeRegistration.h"

ENGINE_TYPE(CycleButton, engine::Behaviour);

void CycleButton::SetIndex(int32_t i) {
  if (Options.empty()) return;
  const int64_t count = static_cast<int64_t>(Options.size());
  // Adding count lifts a negative remainder: with 3 options, -1 gives (-1 + 3) % 3 = 2, and 4
  // gives (1 + 3) % 3 = 1.
  Index = static_cast<int32_t>(((static_cast<int64_t>(i) % count) + count) % count);
  OnChange.Invoke(Options[static_cast<size_t>(Index)]);
}

// Index + 1 would overflow at the largest int32_t, so that case restarts at 0.
void CycleButton::Cycle() { SetIndex(Index == std::numeric_limits<int32_t>::max() ? 0 : Index + 1); }
