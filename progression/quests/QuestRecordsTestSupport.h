#pragma once

// The wire conversions the quest, forge and post-match records tests use.
// Each record's reading and writing is compiled once, in
// QuestRecordsTestSupport.cpp and QuestRecordsWriteTestSupport.cpp, rather
// than in the test unit: together they took about 30 s of one unit's
// compile with the sanitizers.

#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PlayerQuest.h"
#include "progression/quests/PostMatchProgress.h"

#define CORVANE_QUEST_RECORD_IO(T)                                                                 \
  extern template T platform::json::Read<T>(std::string_view, const platform::json::ReadOptions&); \
  extern template std::string platform::json::Write<T>(const T&, const platform::json::WriteOptions&);

CORVANE_QUEST_RECORD_IO(Mirelle::Quest::PlayerQuest)
CORVANE_QUEST_RECORD_IO(Mirelle::Quest::PlayerQuestResponse)
CORVANE_QUEST_RECORD_IO(Corvane::ForgeOptionResponse)
CORVANE_QUEST_RECORD_IO(Corvane::ForgeResponse)
CORVANE_QUEST_RECORD_IO(Corvane::SelectForgeRequest)
CORVANE_QUEST_RECORD_IO(Corvane::PostMatchProgress)

#undef CORVANE_QUEST_RECORD_IO
