#pragma once

#include <cstdint>

namespace Corvane::SharedConstants {

// A battle's numbers: starting values, the board's and the hand's limits, and
// the durations the battle's presentation waits.

inline constexpr int32_t StartingPlayerHealth = 25;
inline constexpr int32_t StartingPlayerMana = 0;
inline constexpr int32_t MaximumPowerCap = 999;
inline constexpr float WarmupTime = 5.0f;  // seconds
inline constexpr int32_t ArtifactLimit = 2;
inline constexpr int32_t PawnLimit = 5;
inline constexpr int32_t ExtendedPawnLimit = 6;
inline constexpr int32_t HandLimit = 10;
inline constexpr int32_t InvalidPhaseStep = -1;
inline constexpr float MillDisplayCardDuration = 2.0f;  // seconds
inline constexpr float UserInputToleranceAmount = 0.3f;
inline constexpr int32_t MinutesInAHour = 60;
inline constexpr int32_t MinutesInADay = 1440;
inline constexpr int32_t MinutesInAMonth = 43200;  // 30 days

}  // namespace Corvane::SharedConstants
