/*
 * Runs the view model against an in-memory server and checks its answers and the number of match
 * calls. The fixture adds a view model to the scene, and Visit writes the match id into the
 * application's intent, where the fetch looks for it. The first test asks everything about one
 * full record; the second walks a table of missing, unknown and partial records.
 */
#include "progression/quests/ProgressionViewModel.h"

#include <gtest/gtest.h>

#include "client/CorvaneApp.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

class ProgressionViewModelTest : public MetaTest {
 protected:
  ProgressionViewModelTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    progression = Add<ProgressionViewModel>();
  }
  // Has to run before the first question is asked, since the id is read while the record is being
  // fetched.
  void Visit(const std::string& matchId) {
    h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, matchId);
  }
  engine::Ref<ProgressionViewModel> progression;
};

TEST_F(ProgressionViewModelTest, APostMatchRecordAnswersEachQuestionFromOneCall) {
  Visit("match-1");
  int levelChanges = 0;
  // Added before the first request, so the event raised during the fetch is counted.
  progression->OnLocalPlayerLevelChanged.Add(this, [&] { ++levelChanges; });
  // The four requests are made before the first wait, so they overlap and must share one fetch
  // rather than find a finished one.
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
  // Compares the request pointers: a league request that holds a value is reused, not rebuilt.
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
    // A null record adds nothing to the store, so "match-404" stays unknown to the server and its
    // call fails.
    if (!c.record.is_null()) matches[c.matchId] = c.record;
    store.Set("matches", matches);
    // Each case needs a new view model, because the record of the previous case stays cached in
    // the old one.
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
  // A fetch with an empty id would end in the bare slash, so this count shows that the first case
  // stopped before calling.
  EXPECT_EQ(server.CountTo(store.Path("match") + "/"), 0u) << "no call without a match id";
}

}  // namespace
}  // namespace Corvane::Test
