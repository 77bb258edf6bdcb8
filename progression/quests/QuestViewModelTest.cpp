#include "progression/quests/QuestViewModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlayerPreferences.h"
#include "progression/quests/ForgeQuestManager.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;

TEST_F(QuestViewModelTest, TheListLoadsSortedAndIsDroppedWhenTheRerollInstantPassesOnTheServerClock) {
  auto list = quests->GetQuestData();  // started by the component itself
  ASSERT_TRUE(Await(list));
  EXPECT_EQ(CountTo("get_challenges_for_player_v2.0"), 1u);
  std::vector<std::string> names;
  for (const auto& q : list->Result().PlayerQuests) names.push_back(q.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"play-10", "daily-1", "win-3"}));
  EXPECT_EQ(quests->QuestResetTime(), store.ServerTime() + 3'600'000);

  // The reroll is an hour away on the server clock.
  auto data = store.Get("quests").as_object();
  data["RerollTime"] = store.ServerTime() + 30'000;
  store.Set("quests", data);
  quests->InvalidateQuestData();
  auto soon = quests->GetQuestData();
  ASSERT_TRUE(Await(soon));
  int drops = 0;
  quests->QuestsUpdated.Add(this, [&] { ++drops; });
  ASSERT_TRUE(RunUntilServerTime(static_cast<double>(store.ServerTime() + 25'000)));
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(quests->GetQuestData(), soon);
  ASSERT_TRUE(RunUntilServerTime(static_cast<double>(store.ServerTime() + 31'000)));
  Frame();
  EXPECT_EQ(drops, 0) << "the list stays until the quest HUD manager is there to fetch the new one";
  Add<ForgeQuestManager>();
  ASSERT_TRUE(RunUntil([&] { return drops == 1; }, 0.25f));
  EXPECT_GE(ServerNow(), static_cast<double>(store.ServerTime() + 30'000));
  // The timer only drops the cache; the HUD manager, listening, fetches the new list.
  ASSERT_TRUE(RunUntil([&] { return CountTo("get_challenges_for_player_v2.0") == 3u; }));
  auto refetched = quests->GetQuestData();
  EXPECT_NE(refetched, soon);
  ASSERT_TRUE(Await(refetched));

  // A reroll instant already past drops the list in the next frame.
  data["RerollTime"] = store.ServerTime() - 1;
  store.Set("quests", data);
  quests->InvalidateQuestData();
  drops = 0;
  auto past = quests->GetQuestData();
  ASSERT_TRUE(Await(past));
  ASSERT_TRUE(RunUntil([&] { return drops == 1; }));
  // The HUD manager fetches the list again and the server still sends the
  // past instant: the list is not dropped again, so it is not fetched every frame.
  const std::size_t fetches = CountTo("get_challenges_for_player_v2.0");
  Pass(1.0f, 0.02f);
  EXPECT_EQ(drops, 1);
  EXPECT_LE(CountTo("get_challenges_for_player_v2.0"), fetches + 1);
}

TEST_F(QuestViewModelTest, ClaimingAndDiscardingChangeTheListTheViewModelShowsAndFailuresChangeNothing) {
  auto list = quests->GetQuestData();
  ASSERT_TRUE(Await(list));
  auto options = forge->GetForgeOptions();
  ASSERT_TRUE(Await(options));
  ASSERT_TRUE(RunUntil([&] { return DynamicRef<>::SearchByType<InventoryViewModel>()->HasValue(); }));
  Frame();
  std::vector<std::string> trace;
  quests->QuestsUpdated.Add(this, [&] { trace.push_back("quests"); });
  quests->OnQuestClaimed.Add(this, [&] { trace.push_back("claimed"); });
  forge->OnForgeSelectionInvalidated.Add(this, [&] { trace.push_back("forge"); });

  // Refused: an open quest cannot be claimed; nothing is dropped, no event.
  auto refused = quests->ClaimQuest("play-10");
  ASSERT_TRUE(Await(refused));
  EXPECT_TRUE(refused->IsFaulted());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(quests->GetQuestData(), list);
  EXPECT_EQ(forge->GetForgeOptions(), options) << "the forge keeps its cache";

  auto claimed = quests->ClaimQuest("win-3");
  ASSERT_TRUE(Await(claimed));
  ASSERT_FALSE(claimed->IsFaulted());
  EXPECT_EQ(claimed->Result().size(), 1u) << "the new locker's id, passed on";
  // The forge listens to the claim event since it started, so before this test.
  EXPECT_EQ(trace, (std::vector<std::string>{"quests", "forge", "claimed"}));
  EXPECT_EQ(server.RequestsTo(store.Path("claim_challenge_by_name_v2.0")).back().body, R"("win-3")");
  auto after = quests->GetQuestData();
  ASSERT_TRUE(Await(after));
  const auto afterList = after->Result().PlayerQuests;  // Result() hands out a copy
  const auto& claimedQuest = *std::find_if(afterList.begin(), afterList.end(),
                                           [](const PlayerQuest& q) { return q.Name == "win-3"; });
  EXPECT_TRUE(claimedQuest.Claimed);
  auto forged = forge->GetForgeOptions();
  ASSERT_TRUE(Await(forged));
  EXPECT_EQ(forged->Result().ForgeOptions.at(0).Progress, 1) << "the claim moved the forge on";
  auto rewards = inventory->GetLockerItems(GameConstants::LockerType::Quest);
  ASSERT_TRUE(Await(rewards));
  EXPECT_EQ(rewards->Result()->size(), 2u) << "the quest's reward waits in a Quest locker";

  trace.clear();
  store.FailNext("discard_challenge_by_name_v2.0", ScriptedReply::Text("down", 500));
  auto failed = quests->DiscardQuest("play-10");
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(quests->GetQuestData(), after);

  auto pinned = quests->DiscardQuest("daily-1");
  ASSERT_TRUE(Await(pinned));
  EXPECT_TRUE(pinned->IsFaulted()) << "the gateway refuses a pinned quest";

  auto discarded = quests->DiscardQuest("play-10");
  ASSERT_TRUE(Await(discarded));
  ASSERT_FALSE(discarded->IsFaulted());
  EXPECT_EQ(trace, std::vector<std::string>{"quests"}) << "no claim event for a discard";
  auto last = quests->GetQuestData();
  ASSERT_TRUE(Await(last));
  for (const auto& q : last->Result().PlayerQuests) {
    SCOPED_TRACE(q.Name);
    EXPECT_EQ(q.Discarded, q.Name == "play-10");
  }
}

TEST_F(QuestViewModelTest, AFaultedFetchStaysCachedUntilInvalidatedAndQuestNamesAreSentEscaped) {
  ASSERT_TRUE(Await(quests->GetQuestData()));
  quests->InvalidateQuestData();
  store.FailNext("get_challenges_for_player_v2.0", ScriptedReply::Text("down", 500));
  auto faulted = quests->GetQuestData();
  ASSERT_TRUE(Await(faulted));
  EXPECT_TRUE(faulted->IsFaulted());
  EXPECT_EQ(quests->GetQuestData(), faulted);
  quests->InvalidateQuestData();
  auto fresh = quests->GetQuestData();
  ASSERT_TRUE(Await(fresh));
  EXPECT_FALSE(fresh->IsFaulted());

  auto odd = quests->ClaimQuest(R"(say "hi" \ bye)");
  ASSERT_TRUE(Await(odd));
  EXPECT_EQ(server.RequestsTo(store.Path("claim_challenge_by_name_v2.0")).back().body,
            R"("say \"hi\" \\ bye")");
}

TEST_F(QuestViewModelTest, TheShownQuestsAreRememberedByNameWithTheirAssignmentStamp) {
  EXPECT_TRUE(QuestViewModel::GetCachedQuests().empty());
  QuestViewModel::CacheQuests({Quest("a", QT::Daily, 1, false), Quest("a", QT::Daily, 2, true),
                               Quest("b", QT::Daily, 3, false), Quest("b", QT::Daily, 4, false)});
  const auto cached = QuestViewModel::GetCachedQuests();
  EXPECT_EQ(cached.at("a"), "2") << "a finished later record wins";
  EXPECT_EQ(cached.at("b"), "3") << "of two open records the first stays";
  EXPECT_EQ(PlayerPreferences::GetString(QuestViewModel::PlayerQuestsKey, ""),
            "{\n  \"a\": \"2\",\n  \"b\": \"3\"\n}");
}

}  // namespace
}  // namespace Corvane::Test
