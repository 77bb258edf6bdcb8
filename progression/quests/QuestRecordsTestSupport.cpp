// Reading the quest, forge and post-match records for their tests (declared
// in the header).
#include "progression/quests/QuestRecordsTestSupport.h"

#define CORVANE_QUEST_RECORD_READ(T) \
  template T platform::json::Read<T>(std::string_view, const platform::json::ReadOptions&);

CORVANE_QUEST_RECORD_READ(Mirelle::Quest::PlayerQuest)
CORVANE_QUEST_RECORD_READ(Mirelle::Quest::PlayerQuestResponse)
CORVANE_QUEST_RECORD_READ(Corvane::ForgeOptionResponse)
CORVANE_QUEST_RECORD_READ(Corvane::ForgeResponse)
CORVANE_QUEST_RECORD_READ(Corvane::SelectForgeRequest)
CORVANE_QUEST_RECORD_READ(Corvane::PostMatchProgress)

#undef CORVANE_QUEST_RECORD_READ
