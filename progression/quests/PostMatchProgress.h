#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/MetaGameEnums.h"
#include "platform/json/JsonSpec.h"

namespace Corvane::TrackProgress {

// The league part of a post-match record.
struct LeagueProgress {
  boost::json::value ChestProgress;  // the chest-track part, not read by the client
  std::string CurrentId;             // league key after the match
  float CurrentProgress = 0;
  std::string StartId;  // league key before the match
  float StartProgress = 0;
  int32_t StartLeaguePoints = 0;
  int32_t FinalLeaguePoints = 0;
  int32_t NextLeaguePoints = 0;
  std::optional<int32_t> StartMythicRank;
  std::optional<int32_t> MythicRank;
  std::string NextId;
};
BOOST_DESCRIBE_STRUCT(LeagueProgress, (),
                      (ChestProgress, CurrentId, CurrentProgress, StartId, StartProgress, StartLeaguePoints,
                       FinalLeaguePoints, NextLeaguePoints, StartMythicRank, MythicRank, NextId))
CORVANE_JSON(LeagueProgress, CamelCase | CaseInsensitive, (FinalLeaguePoints, Name("leaguePoints")),
             (NextLeaguePoints, Name("nextLeagueTarget")))

// One quest the match advanced.
struct ProgressTracker {
  std::string Name;
  SharedConstants::QuestType QuestType{};
  SharedConstants::QuestGoal QuestGoal{};
  int32_t InitialProgress = 0;
  int32_t FinalProgress = 0;
  int32_t Target = 0;
  std::string QuestCharacter;
  bool Finished = false;
};
BOOST_DESCRIBE_STRUCT(ProgressTracker, (),
                      (Name, QuestType, QuestGoal, InitialProgress, FinalProgress, Target, QuestCharacter,
                       Finished))
CORVANE_JSON(ProgressTracker, AsIs | CaseInsensitive)

// The player level before or after a match. Progress: the bar's fill within
// the level, 0 to 1; absent when not sent.
struct PlayerLevelProgress {
  int32_t PlayerLevel = 0;
  int32_t XpAwarded = 0;
  std::optional<float> Progress;
  bool IsMaxLevel = false;
};
BOOST_DESCRIBE_STRUCT(PlayerLevelProgress, (), (PlayerLevel, XpAwarded, Progress, IsMaxLevel))
CORVANE_JSON(PlayerLevelProgress, AsIs | CaseInsensitive)

}  // namespace Corvane::TrackProgress

namespace Corvane {

// The progress record of a finished match (GET on "match" + the match id, no
// envelope). Keys are the field names, read in any case.
struct PostMatchProgress {
  std::optional<TrackProgress::LeagueProgress> LeagueProgress;
  std::vector<TrackProgress::ProgressTracker> QuestProgress;
  std::optional<TrackProgress::PlayerLevelProgress> PreMatchLevelProgress;
  std::optional<TrackProgress::PlayerLevelProgress> PostMatchLevelProgress;
};
BOOST_DESCRIBE_STRUCT(PostMatchProgress, (),
                      (LeagueProgress, QuestProgress, PreMatchLevelProgress, PostMatchLevelProgress))
CORVANE_JSON(PostMatchProgress, AsIs | CaseInsensitive)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::TrackProgress::LeagueProgress);
PLATFORM_JSON_EXTERN(Corvane::TrackProgress::ProgressTracker);
PLATFORM_JSON_EXTERN(Corvane::TrackProgress::PlayerLevelProgress);
PLATFORM_JSON_EXTERN(Corvane::PostMatchProgress);
