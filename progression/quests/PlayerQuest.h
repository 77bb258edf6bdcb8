#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Mirelle::Quest {

// One quest (a challenge on the wire) as the gateway sends it. Keys are the
// field names, read in any case; the enums come as names or numbers and are
// written as numbers. The client never computes progress.
class PlayerQuest {
 public:
  std::string Name;  // identity and localisation key of the description ("{0}" is Target)
  Corvane::SharedConstants::QuestType QuestType{};
  Corvane::SharedConstants::QuestGoal QuestGoal{};
  int32_t Target = 0;
  std::string QuestCharacter;  // a QuestCharacter member name
  int32_t Progress = 0;
  int64_t assigned = 0;  // the assignment stamp: a reassigned quest has a new one
  int64_t expired = 0;
  bool Finished = false;
  bool Claimed = false;
  bool Discarded = false;
  bool Enabled = false;
  std::vector<Corvane::SkuDescriptor> Skus;  // rewards in display order

  PlayerQuest() = default;
  // A copy of every field but Enabled, with a new list of the same items.
  static PlayerQuest CopyOf(const PlayerQuest& other);

  BOOST_DESCRIBE_CLASS(PlayerQuest, (),
                       (Name, QuestType, QuestGoal, Target, QuestCharacter, Progress, assigned, expired,
                        Finished, Claimed, Discarded, Enabled, Skus),
                       (), ())
};
CORVANE_JSON(PlayerQuest, AsIs | CaseInsensitive)

// The payload of the quest fetch: every quest (also claimed and discarded
// ones) and the server instants (epoch milliseconds) of the next rerolls.
struct PlayerQuestResponse {
  std::vector<PlayerQuest> PlayerQuests;
  int64_t RerollTime = 0;
  int64_t NextTeamRerollTime = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerQuestResponse, (), (PlayerQuests, RerollTime, NextTeamRerollTime))
CORVANE_JSON(PlayerQuestResponse, AsIs | CaseInsensitive)

}  // namespace Mirelle::Quest

PLATFORM_JSON_EXTERN(Mirelle::Quest::PlayerQuest);
PLATFORM_JSON_EXTERN(Mirelle::Quest::PlayerQuestResponse);
