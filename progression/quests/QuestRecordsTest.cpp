/*
 * Checks how the quest, forge and post-match records read from and write to JSON, and how a quest
 * list is sorted. The first test reads handwritten replies and looks at single fields. The second
 * builds expected texts from shared pieces and passes each to ExpectGolden with its record type.
 */
#include "progression/quests/QuestViewModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/json/Json.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PostMatchProgress.h"
#include "progression/quests/QuestRecordsTestSupport.h"

namespace Corvane::Test {
namespace {

using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;
namespace pj = platform::json;

TEST(QuestRecordsTest, QuestsReadEnumsByNameOrNumberAndCopyAllButEnabled) {
  // The two quests state the same values in different ways: the type as Rotating and as 1, the
  // goal as 13 and as Win. Key casing is mixed too, so a reader that matched keys by exact case
  // would miss name, questtype, QUESTGOAL and nextTeamRerollTime.
  const auto response = pj::Read<Mirelle::Quest::PlayerQuestResponse>(
      R"({"PlayerQuests":[{"Name":"a","QuestType":"Rotating","QuestGoal":13,"assigned":77,"Enabled":true},)"
      R"({"name":"b","questtype":1,"QUESTGOAL":"Win","Skus":[{"SkuId":"s"}]}],"RerollTime":5,"nextTeamRerollTime":6})");
  ASSERT_EQ(response.PlayerQuests.size(), 2u);
  EXPECT_EQ(response.PlayerQuests[0].QuestType, QT::Rotating);
  EXPECT_EQ(response.PlayerQuests[1].QuestType, QT::Rotating);
  EXPECT_EQ(response.PlayerQuests[0].QuestGoal, SharedConstants::QuestGoal::Win);
  EXPECT_EQ(response.PlayerQuests[1].QuestGoal, SharedConstants::QuestGoal::Win);
  EXPECT_TRUE(response.PlayerQuests[0].Skus.empty()) << "no items, nothing fails";
  EXPECT_EQ(response.NextTeamRerollTime, 6);
  // The source was read with Enabled set to true, so the false in the copy shows that CopyOf
  // leaves that field behind while it carries assigned over.
  const PlayerQuest copy = PlayerQuest::CopyOf(response.PlayerQuests[0]);
  EXPECT_EQ(copy.assigned, 77);
  EXPECT_FALSE(copy.Enabled);
  EXPECT_TRUE(pj::Read<Mirelle::Quest::PlayerQuestResponse>(R"({"PlayerQuests":[]})").PlayerQuests.empty());

  // B and m are both Always, so the name decides between them. The two quests named a come last
  // although their name sorts early, because Rotating and Team follow the other types.
  std::vector<PlayerQuest> quests = {Quest("z", QT::Pinned), Quest("a", QT::Team),  Quest("m", QT::Always),
                                     Quest("n", QT::NUE),    Quest("d", QT::Daily), Quest("a", QT::Rotating),
                                     Quest("B", QT::Always)};
  std::sort(quests.begin(), quests.end(), &QuestViewModel::QuestOrder);
  std::vector<std::string> order;
  for (const auto& q : quests) order.push_back(q.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "m", "d", "n", "z", "a", "a"}))
      << "types by name (Always, Daily, NUE, Pinned, Rotating, Team), then names ordinally";
}

TEST(QuestRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  // One item text is shared by the quest, forge option and forge locker texts below, so a change
  // to the item format has to be made here once and then applies to each of them.
  const std::string sku =
      R"({"SkuId":"s","Name":"n","UiAsset":"RevealedCardSkuAsset","AssetBundle":"skus","MetaData":{"Id":"c"}})";
  // Quests: enums as numbers, keys as the fields are named.
  const std::string quest =
      R"({"Name":"win-3","QuestType":4,"QuestGoal":13,"Target":3,"QuestCharacter":"Miren",)"
      R"("Progress":1,"assigned":77,"expired":88,"Finished":true,"Claimed":false,)"
      R"("Discarded":false,"Enabled":false,"Skus":[)" +
      sku + "]}";
  ExpectGolden<PlayerQuest>(quest);
  // Nests the quest text checked just above, so a failure here alone points to the response around
  // it.
  ExpectGolden<Mirelle::Quest::PlayerQuestResponse>(R"({"PlayerQuests":[)" + quest +
                                                    R"(],"RerollTime":5,"NextTeamRerollTime":6})");
  // The forge: the localised name never travels.
  const std::string option = R"({"Active":true,"Progress":2,"Goal":5,"ForgeId":"f-1","Sku":)" + sku + "}";
  ExpectGolden<ForgeOptionResponse>(option);
  ExpectGolden<ForgeResponse>(R"({"ForgeOptions":[)" + option + R"(],"ForgeLocker":[{"lockerId":"l","sku":)" +
                              sku + "}]}");
  ExpectGolden<SelectForgeRequest>(R"({"ForgeId":"f-1"})", false);
  // The post-match record.
  ExpectGolden<PostMatchProgress>(
      R"({"LeagueProgress":{"chestProgress":{"Any":[1]},"currentId":"league-gold","currentProgress":0.5,)"
      R"("startId":"league-silver","startProgress":0.75,"startLeaguePoints":90,"leaguePoints":110,)"
      R"("nextLeagueTarget":300,"startMythicRank":null,"mythicRank":7,"nextId":"league-mythic"},)"
      R"("QuestProgress":[{"Name":"win-3","QuestType":1,"QuestGoal":13,"InitialProgress":1,"FinalProgress":2,)"
      R"("Target":3,"QuestCharacter":"Miren","Finished":false}],)"
      R"("PreMatchLevelProgress":{"PlayerLevel":3,"XpAwarded":0,"Progress":0.5,"IsMaxLevel":false},)"
      R"("PostMatchLevelProgress":{"PlayerLevel":4,"XpAwarded":40,"Progress":null,"IsMaxLevel":true}})");
  // Parts that are not set still appear in the text, as null, and an empty quest list as an empty
  // array.
  ExpectGolden<PostMatchProgress>(
      R"({"LeagueProgress":null,"QuestProgress":[],"PreMatchLevelProgress":null,"PostMatchLevelProgress":null})");
}

}  // namespace
}  // namespace Corvane::Test
