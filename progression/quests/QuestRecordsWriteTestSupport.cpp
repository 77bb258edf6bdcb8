// Writing the quest, forge and post-match records for their tests (declared
// in QuestRecordsTestSupport.h).
#include "progression/quests/QuestRecordsTestSupport.h"

#define CORVANE_QUEST_RECORD_WRITE(T) \
  template std::string platform::json::Write<T>(const T&, const platform::json::WriteOptions&);

CORVANE_QUEST_RECORD_WRITE(Mirelle::Quest::PlayerQuest)
CORVANE_QUEST_RECORD_WRITE(Mirelle::Quest::PlayerQuestResponse)
CORVANE_QUEST_RECORD_WRITE(Corvane::ForgeOptionResponse)
CORVANE_QUEST_RECORD_WRITE(Corvane::ForgeResponse)
CORVANE_QUEST_RECORD_WRITE(Corvane::SelectForgeRequest)
CORVANE_QUEST_RECORD_WRITE(Corvane::PostMatchProgress)

#undef CORVANE_QUEST_RECORD_WRITE
