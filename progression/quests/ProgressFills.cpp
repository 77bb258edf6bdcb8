/*
 * Turns quest and level data into plain display plans without touching any widget. The functions
 * keep no state; their results depend on their arguments and, for the completed text, on the
 * localisation. PlanTeamSection decides holdBack, which the caller passes on to PlanTiles so that
 * section and tiles agree.
 */
#include "progression/quests/ProgressFills.h"

#include <algorithm>
#include <cmath>

#include "app/Localization.h"

namespace Corvane::ProgressFills {

using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;

float Ratio(double num, double den) {
  // Written as !(den > 0) so that a NaN denominator, which fails every comparison, also yields 1.
  if (!(den > 0.0) || !std::isfinite(num) || !std::isfinite(den)) return 1.0f;
  return static_cast<float>(num / den);
}

float Fill(double num, double den) { return std::clamp(Ratio(num, den), 0.0f, 1.0f); }

std::string QuestProgressText(int32_t progress, int32_t target) {
  if (progress < target) return std::to_string(progress) + "/" + std::to_string(target);
  return Localization::GetLocalizedString("COMPLETED");
}

LevelChange PlanLevelChange(const TrackProgress::PlayerLevelProgress& pre,
                            const TrackProgress::PlayerLevelProgress& post, bool up) {
  LevelChange change;
  change.levelAfterFirstFill = post.PlayerLevel;
  change.showMaxLevel = post.IsMaxLevel;
  // Returns before a fill is added and keeps the level from before the match.
  if (pre.IsMaxLevel) {
    change.levelAfterFirstFill = pre.PlayerLevel;
    change.showMaxLevel = true;
    return change;
  }
  const float preFill = std::clamp(pre.Progress.value_or(0.0f), 0.0f, 1.0f);
  const float postFill = std::clamp(post.Progress.value_or(0.0f), 0.0f, 1.0f);
  // A ratio of the two fills, not a difference; an absent fill reads 1.
  const float r = Ratio(pre.Progress.value_or(1.0f), post.Progress.value_or(1.0f));
  // The second fill starts at the pitch where the first ended. From 0.5 to 0.25 across a level, r
  // is 2, giving 0.5 to 1 at pitch 0 to 2, then 0 to 0.25 at pitch 2 to 1.
  change.fills.push_back(up ? LevelFill{preFill, 1.0f, 0.0f, r} : LevelFill{preFill, postFill, 0.0f, 1.0f});
  if (pre.PlayerLevel < post.PlayerLevel && !post.IsMaxLevel)
    change.fills.push_back({0.0f, postFill, r, 1.0f});
  return change;
}

TeamSection PlanTeamSection(const std::vector<PlayerQuest>& quests, int32_t displayCount,
                            bool teamRerollAhead) {
  std::vector<const PlayerQuest*> team;
  for (const auto& q : quests)
    if (q.QuestType == QT::Team) team.push_back(&q);
  TeamSection section;
  section.shown = !team.empty();
  if (!teamRerollAhead) return section;
  section.stopCountdown = true;
  if (team.empty()) return section;
  const bool anyFinished = std::any_of(team.begin(), team.end(), [](auto* q) { return q->Finished; });
  const bool anyOpen = std::any_of(team.begin(), team.end(), [](auto* q) { return !q->Finished; });
  // cmp_greater compares the unsigned size with the signed count by value, so a negative count is
  // not converted to a huge one. Five team quests with a count of 3 and two finished are held
  // back.
  section.holdBack = std::cmp_greater(team.size(), displayCount) && anyFinished;
  if (anyOpen) {
    section.timer = section.holdBack ? TeamSection::Timer::Collect : TeamSection::Timer::Countdown;
  } else {
    // Every team quest is finished here; if all are claimed and nothing is held back, the timer
    // stays Unchanged.
    const bool unclaimed =
        std::any_of(team.begin(), team.end(), [](auto* q) { return q->Finished && !q->Claimed; });
    if (section.holdBack || unclaimed) section.timer = TeamSection::Timer::Collect;
  }
  return section;
}

std::vector<TileSlot> PlanTiles(const std::vector<PlayerQuest>& quests, bool holdBack) {
  std::vector<TileSlot> slots;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const PlayerQuest& q = quests[i];
    if (q.Claimed || q.Discarded) continue;
    if (holdBack && q.QuestType == QT::Team && !q.Finished) continue;
    slots.push_back({i, SharedConstants::IsPinned(q.QuestType)});
  }
  // A second pass puts the vacant tiles last while both groups keep their list order. Each index
  // refers to the quests passed in.
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const PlayerQuest& q = quests[i];
    if ((q.Claimed || q.Discarded) && !SharedConstants::IsPinned(q.QuestType)) slots.push_back({i, false});
  }
  return slots;
}

}  // namespace Corvane::ProgressFills
