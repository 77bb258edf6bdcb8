#include "progression/quests/QuestViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/CorvaneApp.h"
#include "app/PlayerPreferences.h"
#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/PostMatchProgress.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestService.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;
namespace json = boost::json;
namespace pj = platform::json;

PlayerQuest Quest(std::string name, QT type, int64_t assigned = 0, bool finished = false) {
  PlayerQuest q;
  q.Name = std::move(name);
  q.QuestType = type;
  q.assigned = assigned;
  q.Finished = finished;
  return q;
}

TEST(QuestRecordsTest, QuestsReadEnumsByNameOrNumberAndCopyAllButEnabled) {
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
  const PlayerQuest copy = PlayerQuest::CopyOf(response.PlayerQuests[0]);
  EXPECT_EQ(copy.assigned, 77);
  EXPECT_FALSE(copy.Enabled);
  EXPECT_TRUE(pj::Read<Mirelle::Quest::PlayerQuestResponse>(R"({"PlayerQuests":[]})").PlayerQuests.empty());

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
  const std::string sku =
      R"({"SkuId":"s","Name":"n","UiAsset":"RevealedCardSkuAsset","AssetBundle":"skus","MetaData":{"Id":"c"}})";
  // Quests: enums as numbers, keys as the fields are named.
  const std::string quest =
      R"({"Name":"win-3","QuestType":4,"QuestGoal":13,"Target":3,"QuestCharacter":"Miren",)"
      R"("Progress":1,"assigned":77,"expired":88,"Finished":true,"Claimed":false,)"
      R"("Discarded":false,"Enabled":false,"Skus":[)" +
      sku + "]}";
  ExpectGolden<PlayerQuest>(quest);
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
  ExpectGolden<PostMatchProgress>(
      R"({"LeagueProgress":null,"QuestProgress":[],"PreMatchLevelProgress":null,"PostMatchLevelProgress":null})");
}

class QuestViewModelTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    inventory = Add<InventoryViewModel>();
    quests = Add<QuestViewModel>();
    forge = Add<ForgeViewModel>();
    ASSERT_TRUE(RunUntil([&] { return DynamicRef<>::SearchByType<QuestViewModel>()->HasValue(); }));
    Frame();
  }
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<QuestViewModel> quests;
  engine::Ref<ForgeViewModel> forge;
};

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
  EXPECT_EQ(CountTo("get_challenges_for_player_v2.0"), 2u) << "the timer only drops the cache";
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

class ForgeViewModelTest : public QuestViewModelTest {};

TEST_F(ForgeViewModelTest, SelectingAnOptionDropsTheForgeAndARefusalShowsOneErrorAndKeepsIt) {
  auto options = forge->GetForgeOptions();
  EXPECT_EQ(forge->GetForgeOptions(), options) << "shared while pending";
  ASSERT_TRUE(Await(options));
  ASSERT_EQ(options->Result().ForgeOptions.size(), 2u);
  EXPECT_EQ(options->Result().ForgeOptions[0].ToString(), "[FR sku-forge-a RevealedCardSkuAsset ?True 0/2]");
  int drops = 0;
  forge->OnForgeSelectionInvalidated.Add(this, [&] { ++drops; });

  auto refused = forge->SetActiveForgeItem("forge-zzz");
  ASSERT_TRUE(Await(refused));
  EXPECT_FALSE(refused->Result());
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(forge->GetForgeOptions(), options);
  ASSERT_EQ(Errors(),
            std::vector<std::string>{"|WebCall for SelectForgeOption returned error: RECORD_NOT_FOUND"});
  EXPECT_EQ(errors->At(0)->ErrorType(), GameConstants::ErrorAnimal::Monkey);

  auto selected = forge->SetActiveForgeItem("forge-b");
  ASSERT_TRUE(Await(selected));
  EXPECT_TRUE(selected->Result());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(server.RequestsTo(store.Path("select_forge_option_v2.0")).back().body,
            R"({"ForgeId":"forge-b"})");
  auto now = forge->GetForgeOptions();
  ASSERT_NE(now, options);
  ASSERT_TRUE(Await(now));
  EXPECT_FALSE(now->Result().ForgeOptions[0].Active);
  EXPECT_TRUE(now->Result().ForgeOptions[1].Active);

  inventory->InvalidateForge();
  EXPECT_EQ(drops, 2) << "an inventory forge update drops it in the same frame";
  store.FailNext("get_forge_for_player_v2.0", ScriptedReply::Text("down", 500));
  auto faulted = forge->GetForgeOptions();
  ASSERT_TRUE(Await(faulted));
  EXPECT_TRUE(faulted->IsFaulted());
  EXPECT_NE(forge->GetForgeOptions(), faulted) << "a faulted fetch is never returned again";
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ForgeViewModelTest, AnAcceptedSelectionCompletesAfterTheTutorialsMenuRefresh) {
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  nue->hold = true;
  int drops = 0;
  forge->OnForgeSelectionInvalidated.Add(this, [&] { ++drops; });
  auto selected = forge->SetActiveForgeItem("forge-b");
  ASSERT_TRUE(RunUntil([&] { return !nue->refreshes.empty(); }));
  EXPECT_EQ(nue->refreshes, std::vector<bool>{false}) << "a refresh whatever the tutorial's state";
  EXPECT_EQ(drops, 1) << "the forge is dropped before the refresh";
  Pass(1.0f, 0.05f);
  EXPECT_TRUE(selected->IsExecuting);
  nue->hold = false;
  ASSERT_TRUE(Await(selected));
  EXPECT_TRUE(selected->Result());

  auto refused = forge->SetActiveForgeItem("forge-zzz");
  ASSERT_TRUE(Await(refused));
  EXPECT_EQ(nue->refreshes.size(), 1u) << "a refused selection asks for no refresh";
}

class ProgressionViewModelTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    progression = Add<ProgressionViewModel>();
  }
  void Visit(const std::string& matchId) {
    h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, matchId);
  }
  engine::Ref<ProgressionViewModel> progression;
};

TEST_F(ProgressionViewModelTest, APostMatchRecordAnswersEachQuestionFromOneCall) {
  Visit("match-1");
  int levelChanges = 0;
  progression->OnLocalPlayerLevelChanged.Add(this, [&] { ++levelChanges; });
  auto promoted = progression->PlayerPromotion();
  auto record = progression->GetPostMatchProgress();
  auto league = progression->LeaguePromotion();
  auto questsMoved = progression->QuestProgression();
  ASSERT_TRUE(Await(promoted) && Await(league) && Await(questsMoved) && Await(record));
  EXPECT_TRUE(promoted->Result());
  EXPECT_TRUE(league->Result());
  EXPECT_TRUE(questsMoved->Result());
  EXPECT_EQ(levelChanges, 1);
  EXPECT_EQ(server.CountTo(store.Path("match") + "/match-1"), 1u) << "one call serves every question";
  auto leagueProgress = progression->GetLeagueProgress();
  ASSERT_TRUE(Await(leagueProgress));
  ASSERT_TRUE(leagueProgress->Result());
  EXPECT_EQ(leagueProgress->Result()->CurrentId, "league-silver");
  EXPECT_EQ(progression->GetLeagueProgress(), leagueProgress);
}

TEST_F(ProgressionViewModelTest, NoMatchAFailedCallAndEmptyPartsAnswerFalse) {
  struct Case {
    const char* name;
    const char* matchId;
    json::value record;
    bool player, league, quests;
  };
  const std::vector<Case> cases = {
      {"a normal visit", "", nullptr, false, false, false},
      {"an unknown match", "match-404", nullptr, false, false, false},
      {"empty parts", "m-empty",
       json::parse(R"({"LeagueProgress":{"StartId":"","CurrentId":""},"QuestProgress":[],)"
                   R"("PreMatchLevelProgress":{"PlayerLevel":7}})"),
       false, false, false},
      {"7 to 9", "m-levels",
       json::parse(
           R"({"PreMatchLevelProgress":{"PlayerLevel":7},"PostMatchLevelProgress":{"PlayerLevel":9}})"),
       true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto matches = store.Get("matches").as_object();
    if (!c.record.is_null()) matches[c.matchId] = c.record;
    store.Set("matches", matches);
    auto vm = Add<ProgressionViewModel>();
    Visit(c.matchId);
    auto player = vm->PlayerPromotion();
    auto league = vm->LeaguePromotion();
    auto quests = vm->QuestProgression();
    ASSERT_TRUE(Await(player) && Await(league) && Await(quests));
    EXPECT_EQ(player->Result(), c.player);
    EXPECT_EQ(league->Result(), c.league);
    EXPECT_EQ(quests->Result(), c.quests);
    auto record = vm->GetPostMatchProgress();
    ASSERT_TRUE(Await(record));
    EXPECT_FALSE(record->IsFaulted()) << "a failed call gives no record, not a fault";
  }
  EXPECT_EQ(server.CountTo(store.Path("match") + "/"), 0u) << "no call without a match id";
}

}  // namespace
}  // namespace Corvane::Test
