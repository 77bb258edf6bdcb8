/*
 * Copies quests field by field and instantiates the JSON support that the header declares extern.
 */
#include "progression/quests/PlayerQuest.h"
#include "platform/json/Json.h"

namespace Mirelle::Quest {

PlayerQuest PlayerQuest::CopyOf(const PlayerQuest& other) {
  // Starts from the defaults, so Enabled is false in the copy; a new field must be added below to
  // be carried over.
  PlayerQuest q;
  q.Name = other.Name;
  q.QuestType = other.QuestType;
  q.QuestGoal = other.QuestGoal;
  q.Target = other.Target;
  q.QuestCharacter = other.QuestCharacter;
  q.Progress = other.Progress;
  q.assigned = other.assigned;
  q.expired = other.expired;
  q.Finished = other.Finished;
  q.Claimed = other.Claimed;
  q.Discarded = other.Discarded;
  q.Skus = other.Skus;
  return q;
}

}  // namespace Mirelle::Quest

PLATFORM_JSON_INSTANTIATE(Mirelle::Quest::PlayerQuest);
PLATFORM_JSON_INSTANTIATE(Mirelle::Quest::PlayerQuestResponse);
