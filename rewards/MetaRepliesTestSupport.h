#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/HostileInputTestSupport.h"
#include "net/ApiResponse.h"
#include "platform/json/Json.h"
#include "progression/events/EventRecords.h"
#include "progression/leagues/League.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PlayerQuest.h"
#include "rewards/InfluenceService.h"
#include "rewards/LockerItem.h"
#include "store/StoreInventory.h"

namespace Corvane::Test {

// One meta-game reply record, read as its call reads it.
struct Family {
  const char* record;
  // A valid reply: the record with every member written.
  std::string valid;
  std::function<std::string(const std::string&)> read;
};

template <class T>
Family Reply(const char* record, T value = T{}) {
  return {record, platform::json::Write(value),
          [](const std::string& text) { return ReadAsAReply<T>(text); }};
}

// Writing and reading each record is most of the compile time: the records
// are compiled in four units of their own (MetaRepliesTestSupport.cpp, the
// quests', the progression's and the events'), not in every unit that lists
// them.
extern template Family Reply(const char*, ApiResponse<StoreInventory>);
extern template Family Reply(const char*, ApiResponse<std::vector<LockerItem>>);
extern template Family Reply(const char*, InfluenceResponse);
extern template Family Reply(const char*, ApiResponse<Mirelle::Quest::PlayerQuestResponse>);
extern template Family Reply(const char*, ApiResponse<ForgeResponse>);
extern template Family Reply(const char*, ApiResponse<std::vector<League>>);
extern template Family Reply(const char*, ApiResponse<PlayerChestProgressResponse>);
extern template Family Reply(const char*, ApiResponse<Net::EventClientResponse>);
extern template Family Reply(const char*, ApiResponse<Net::EventClientView>);
extern template Family Reply(const char*, ApiResponse<Net::EnrollmentResponse>);

}  // namespace Corvane::Test
