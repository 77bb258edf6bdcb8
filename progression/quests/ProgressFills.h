#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progression/quests/PlayerQuest.h"
#include "progression/quests/PostMatchProgress.h"

namespace Corvane {

// The arithmetic behind the quest, forge and level bars. Every ratio whose
// denominator is 0 or less reads 1 (a full bar, the end pitch), so no NaN or
// infinity reaches an image, an animator or an audio parameter; a bar fill is
// also clamped to 0..1, so progress past its goal shows a full bar.
namespace ProgressFills {

// num / den, or 1 when den is 0 or less; not clamped (a pitch may exceed 1).
float Ratio(double num, double den);
// Ratio clamped to 0..1, for a bar.
float Fill(double num, double den);

// "<progress>/<target>" while progress is below target, else the localised
// "COMPLETED" (progress past the goal never shows as "5/3").
std::string QuestProgressText(int32_t progress, int32_t target);

// One timed bar fill of the player level widget.
struct LevelFill {
  float from = 0, to = 0;            // fill amounts
  float pitchFrom = 0, pitchTo = 0;  // "UI_ProgressBarPitch"
  bool operator==(const LevelFill&) const = default;
};
// The level change a match made: the first fill, then the level shown, then
// the second fill when the level rose below the max level.
struct LevelChange {
  std::vector<LevelFill> fills;  // empty when nothing is animated
  int32_t levelAfterFirstFill = 0;
  bool showMaxLevel = false;
};
// pre at the max level animates nothing. up: the level rose.
LevelChange PlanLevelChange(const TrackProgress::PlayerLevelProgress& pre,
                            const TrackProgress::PlayerLevelProgress& post, bool up);

// How the quest dialog's team-effort section shows the team quests.
struct TeamSection {
  enum class Timer { Unchanged, Countdown, Collect };
  bool holdBack = false;  // unfinished team quests get no tile
  Timer timer = Timer::Unchanged;
  bool stopCountdown = false;  // the running team countdown is stopped
  bool shown = false;          // container, header and timer
};
// teamRerollAhead: the team reroll instant is still ahead on the server clock.
TeamSection PlanTeamSection(const std::vector<Mirelle::Quest::PlayerQuest>& quests, int32_t displayCount,
                            bool teamRerollAhead);

// The tiles of a quest list, in the order they are added: open (and, without
// hold-back, every team) quests first, then vacant tiles for claimed or
// discarded unpinned quests; claimed or discarded pinned quests get none.
struct TileSlot {
  std::size_t index = 0;  // in the list
  bool pinned = false;
  bool operator==(const TileSlot&) const = default;
};
std::vector<TileSlot> PlanTiles(const std::vector<Mirelle::Quest::PlayerQuest>& quests, bool holdBack);

}  // namespace ProgressFills
}  // namespace Corvane
