#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Corvane {

// One league of the table. The name is a key ("league-mythic"), also the
// localisation key of its title; the ceiling is the points from which the
// league applies (a floor, despite its name).
struct League {
  std::string LeagueName;
  std::string LeagueIcon;  // not read: art is found by the key
  int32_t LeaguePointCeiling = 0;
};
BOOST_DESCRIBE_STRUCT(League, (), (LeagueName, LeagueIcon, LeaguePointCeiling))
CORVANE_JSON(League, AsIs | CaseInsensitive, (LeagueName, Name("name")), (LeagueIcon, Name("icon")),
             (LeaguePointCeiling, Name("pointCeiling")))

enum class CollectionState : int32_t { Collectible = 0, Collected = 1, Locked = 2, InProgress = 3 };
BOOST_DESCRIBE_ENUM(CollectionState, Collectible, Collected, Locked, InProgress)

// The chest of one league.
struct LeagueChest {
  std::string ChestName;
  SkuDescriptor ChestMetaData;  // meta reads as LeagueChestMetaData
  std::string LeagueName;
};
BOOST_DESCRIBE_STRUCT(LeagueChest, (), (ChestName, ChestMetaData, LeagueName))
CORVANE_JSON(LeagueChest, CamelCase | CaseInsensitive, (ChestMetaData, Name("chestIcon")))

// One chest of the track.
struct ChestProgress {
  std::string ChestUUID;  // the id a claim sends
  int32_t ChestIndex = 0;
  std::string ChestName;
  SkuDescriptor ChestMetaData;
  std::string LeagueName;
  int32_t ChestGoalPoints = 0;    // cumulative chest points that earn it
  std::optional<float> Progress;  // bar fill 0 to 1; absent counts as 0
  CollectionState ChestState{};   // as its number
};
BOOST_DESCRIBE_STRUCT(ChestProgress, (),
                      (ChestUUID, ChestIndex, ChestName, ChestMetaData, LeagueName, ChestGoalPoints, Progress,
                       ChestState))
CORVANE_JSON(ChestProgress, CamelCase | CaseInsensitive, (ChestUUID, Name("earnedChestId")),
             (ChestMetaData, Name("chestIcon")), (ChestGoalPoints, Name("goal")),
             (ChestState, Name("collectionState")))

// The player's league state and chest track. The last two members are the
// client's own (filled after reading, never on the wire).
struct PlayerChestProgressResponse {
  int64_t ChestResetTimer = 0;  // next track reset, epoch milliseconds
  std::string CurrentLeagueName;
  int32_t LeaguePoints = 0;
  std::optional<int32_t> MythicRank;
  int32_t CurrentChestPoints = 0;
  int32_t CurrentChestNumber = 0;  // index into ChestProgressList
  std::vector<ChestProgress> ChestProgressList;
  std::vector<LeagueChest> AllLeagueChests;
  std::vector<ChestProgress> ChestsToCollect;
  int32_t PointsTowardCurrentChest = 0;
  int32_t PointsRequiredCurrentChest = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerChestProgressResponse, (),
                      (ChestResetTimer, CurrentLeagueName, LeaguePoints, MythicRank, CurrentChestPoints,
                       CurrentChestNumber, ChestProgressList, AllLeagueChests, ChestsToCollect,
                       PointsTowardCurrentChest, PointsRequiredCurrentChest))
CORVANE_JSON(PlayerChestProgressResponse, CamelCase | CaseInsensitive,
             (ChestResetTimer, Name("progressResetTimer")), (CurrentLeagueName, Name("leagueName")),
             (CurrentChestPoints, Name("chestPoints")), (CurrentChestNumber, Name("displayChest")),
             (ChestProgressList, Name("playerChestProgressList")), (PointsTowardCurrentChest, Skip),
             (PointsRequiredCurrentChest, Skip))

// The claim body.
struct GetChestLockerRequest {
  std::vector<std::string> ChestIds;
};
BOOST_DESCRIBE_STRUCT(GetChestLockerRequest, (), (ChestIds))
CORVANE_JSON(GetChestLockerRequest, AsIs, (ChestIds, Name("ids")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::League);
PLATFORM_JSON_EXTERN(Corvane::CollectionState);
PLATFORM_JSON_EXTERN(Corvane::LeagueChest);
PLATFORM_JSON_EXTERN(Corvane::ChestProgress);
PLATFORM_JSON_EXTERN(Corvane::PlayerChestProgressResponse);
PLATFORM_JSON_EXTERN(Corvane::GetChestLockerRequest);
