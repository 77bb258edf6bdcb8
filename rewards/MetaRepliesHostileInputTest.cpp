// The meta-game calls' replies (store, lockers, influence, quests, forge,
// leagues, events) against hostile bodies, read as the calls read them.
#include <vector>

#include <gtest/gtest.h>

#include "app/HostileInputTestSupport.h"
#include "net/ApiResponse.h"
#include "progression/events/EventRecords.h"
#include "progression/leagues/League.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PlayerQuest.h"
#include "rewards/InfluenceService.h"
#include "rewards/LockerItem.h"
#include "rewards/MetaRepliesTestSupport.h"
#include "store/StoreInventory.h"

namespace Corvane::Test {
namespace {

// Every hostile body fails the read, except the empty body, which gives the
// record's defaults as any JSON reply does (for an envelope, an unsuccessful
// one).
TEST(MetaReplies, HostileBodiesFailTheirRead) {
  ApiResponse<std::vector<LockerItem>> lockers;
  lockers.Payload.emplace_back();
  ApiResponse<std::vector<League>> leagues;
  leagues.Payload.emplace_back();
  const Family families[] = {
      Reply<ApiResponse<StoreInventory>>("store inventory"),
      Reply("locker items", lockers),
      Reply<InfluenceResponse>("influence"),
      Reply<ApiResponse<Mirelle::Quest::PlayerQuestResponse>>("quests"),
      Reply<ApiResponse<ForgeResponse>>("forge"),
      Reply("leagues", leagues),
      Reply<ApiResponse<PlayerChestProgressResponse>>("league chest"),
      Reply<ApiResponse<Net::EventClientResponse>>("events"),
      Reply<ApiResponse<Net::EventClientView>>("event"),
      Reply<ApiResponse<Net::EnrollmentResponse>>("enrolment"),
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.record);
    ASSERT_EQ(f.read(f.valid), "") << f.valid;
    for (const HostileInput& in : HostileJson(f.valid)) {
      SCOPED_TRACE(in.name);
      if (in.name == "empty") {
        EXPECT_EQ(f.read(in.text), "");
      } else {
        EXPECT_NE(f.read(in.text), "") << (in.text.size() < 400 ? in.text : in.name);
      }
    }
  }
}

}  // namespace
}  // namespace Corvane::Test
