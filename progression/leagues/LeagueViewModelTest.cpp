/*
 * Checks the league records against their JSON text, and the league view model against a scripted
 * in-memory gateway. The fixture adds one view model and counts its update events; a test changes
 * the stored data or scripts the next reply, asks the view model, awaits the request and looks at
 * its value or fault. Comparing request pointers shows whether a cached request was reused, and
 * counting calls per endpoint shows whether the gateway was asked. Since requests stay cached,
 * tests invalidate or rely on a fault before they expect a new fetch.
 */
#include "progression/leagues/LeagueViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/AssetLoader.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "platform/json/Json.h"
#include "rewards/MetaTestSupport.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
namespace json = boost::json;
namespace pj = platform::json;

TEST(LeagueRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  // Shared by the chest and the league chest below, and through them by the full progress
  // response, so a change to how this part is written shows up in each of them.
  const std::string sku =
      R"({"SkuId":"c","Name":"","UiAsset":"LeagueChestSkuAsset","AssetBundle":"skus","MetaData":{"RewardsLong":"r"}})";
  ExpectGolden<League>(R"({"name":"league-gold","icon":"g","pointCeiling":200})");
  const std::string chest = R"({"earnedChestId":"e","chestIndex":1,"chestName":"n","chestIcon":)" + sku +
                            R"(,"leagueName":"league-gold","goal":25,"progress":0.5,"collectionState":3})";
  ExpectGolden<ChestProgress>(chest);
  // A chest without data is still written in full: progress is null instead of being left out, and
  // the bundle stays "skus" although the other names are empty.
  ExpectGolden<ChestProgress>(R"({"earnedChestId":"","chestIndex":0,"chestName":"","chestIcon":)"
                              R"({"SkuId":"","Name":"","UiAsset":"","AssetBundle":"skus","MetaData":null},)"
                              R"("leagueName":"","goal":0,"progress":null,"collectionState":0})");
  const std::string leagueChest =
      R"({"chestName":"n","chestIcon":)" + sku + R"(,"leagueName":"league-gold"})";
  ExpectGolden<LeagueChest>(leagueChest);
  ExpectGolden<PlayerChestProgressResponse>(
      R"({"progressResetTimer":1000000000000,"leagueName":"league-gold","leaguePoints":210,"mythicRank":null,)"
      R"("chestPoints":30,"displayChest":0,"playerChestProgressList":[)" +
      chest + R"(],"allLeagueChests":[)" + leagueChest + R"(],"chestsToCollect":[)" + chest + "]}");
  ExpectGolden<GetChestLockerRequest>(R"({"ids":["e","f"]})", false);
}

TEST(LeagueRecordsTest, LeagueRecordsReadTheirWireNames) {
  const auto league = pj::Read<League>(R"({"name":"league-gold","icon":"g","pointCeiling":200})");
  EXPECT_EQ(league.LeagueName, "league-gold");
  EXPECT_EQ(league.LeaguePointCeiling, 200);
  // Leaves out mythicRank and the chest's progress to show that both read as none, and adds a
  // PointsTowardCurrentChest of 99 that the reader has to ignore.
  const auto progress = pj::Read<PlayerChestProgressResponse>(
      R"({"progressResetTimer":1000000000000,"leagueName":"l","leaguePoints":5,"chestPoints":3,"displayChest":0,)"
      R"("playerChestProgressList":[{"earnedChestId":"e","chestIndex":0,"goal":10,"collectionState":3,)"
      R"("chestIcon":{"SkuId":"c","MetaData":{"RewardsLong":"r"}}}],"allLeagueChests":[{"chestName":"n",)"
      R"("chestIcon":{"SkuId":"x"},"leagueName":"l"}],"PointsTowardCurrentChest":99})");
  EXPECT_EQ(progress.ChestResetTimer, 1'000'000'000'000);
  EXPECT_FALSE(progress.MythicRank);
  ASSERT_EQ(progress.ChestProgressList.size(), 1u);
  const ChestProgress& chest = progress.ChestProgressList[0];
  EXPECT_EQ(chest.ChestUUID, "e");
  EXPECT_EQ(chest.ChestGoalPoints, 10);
  EXPECT_EQ(chest.ChestState, CollectionState::InProgress);
  EXPECT_FALSE(chest.Progress) << "a chest without progress reads as none (0)";
  EXPECT_EQ(progress.AllLeagueChests.at(0).ChestMetaData.Id, "x");
  EXPECT_EQ(progress.PointsTowardCurrentChest, 0) << "the client's own member never travels";
  EXPECT_EQ(pj::Write(GetChestLockerRequest{{"a", "b"}}), R"({"ids":["a","b"]})");
  EXPECT_EQ(LeagueViewModel::GetParameterlessLeagueName("league-mythic"), "mythic");
  EXPECT_EQ(LeagueViewModel::GetParameterlessLeagueName("mythic"), "mythic");
  // Removing the inner "league-" joins "leag" and "ue-x" into a new "league-x", which must stay.
  EXPECT_EQ(LeagueViewModel::GetParameterlessLeagueName("leagleague-ue-x"), "league-x")
      << "occurrences in the key as given";
}

// Gives each test a fresh view model. The update count runs from SetUp on, so a test that checks
// it sets it to 0 first.
class LeagueViewModelTest : public MetaTest {
 protected:
  LeagueViewModelTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    leagues = Add<LeagueViewModel>();
    leagues->LeagueViewUpdated.Add(this, [this] { ++updates; });
  }
  // Returns none both for a faulted request and for one that completed without a name; an empty
  // string means that the points reach no league.
  std::optional<std::string> NameFor(int32_t points) {
    auto request = leagues->GetLeagueName(points);
    EXPECT_TRUE(Await(request));
    return request->IsFaulted() ? std::nullopt : request->Result();
  }
  engine::Ref<LeagueViewModel> leagues;
  int updates = 0;
};

TEST_F(LeagueViewModelTest, TheTableIsSortedByThresholdAndPointsNameTheLastLeagueTheyReach) {
  auto table = leagues->GetLeagues();
  ASSERT_TRUE(Await(table));
  std::vector<int32_t> ceilings;
  for (const League& l : table->Result()) ceilings.push_back(l.LeaguePointCeiling);
  EXPECT_EQ(ceilings, (std::vector<int32_t>{0, 100, 300}));
  struct Case {
    int32_t points;
    const char* name;
  };
  // Tries both sides of each threshold: 99 is still bronze and 100 is silver, 299 is still silver
  // and 300 is mythic. The -1 lies below the lowest threshold, 0, and gives an empty name, not
  // none.
  for (const Case& c : std::vector<Case>{{0, "league-bronze"},
                                         {99, "league-bronze"},
                                         {100, "league-silver"},
                                         {299, "league-silver"},
                                         {300, "league-mythic"},
                                         {-1, ""}}) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(NameFor(c.points), c.name);
  }
  // The table request and the six name lookups together made a single call.
  EXPECT_EQ(CountTo("get_leagues_v2.0"), 1u) << "the table is fetched once";
  auto display = leagues->GetLeagueDisplayName(150);
  ASSERT_TRUE(Await(display));
  EXPECT_EQ(display->Result(), "league-silver-display") << "the key itself without a text";

  // A failed table: names complete without a value; the next ask fetches again.
  leagues->InvalidateLeagues();
  // Works only after the invalidation above, since a cached table would answer without a call. The
  // scripted failure is used up by the first lookup, so the second one gets the real table.
  store.FailNext("get_leagues_v2.0", ScriptedReply::Text("down", 500));
  EXPECT_EQ(NameFor(150), std::nullopt);
  EXPECT_EQ(NameFor(150), "league-silver");
}

TEST_F(LeagueViewModelTest, TrophiesComeFromTheLeagueArtAndAgreeWithTheLeagueNames) {
  // The trophies are loaded from this bundle, so it has to be open before TrophyIcons is first
  // asked; the list is not built a second time.
  engine::Ref<AssetLoader> loader = OpenContentBundle("league_info");
  auto table = leagues->GetLeagues();
  ASSERT_TRUE(Await(table));
  for (const League& league : table->Result()) {
    SCOPED_TRACE(league.LeagueName);
    // Every league of the table has its art: the league, its opened chest and its trophy.
    using Bundle = AssetLoader::MirelleAssetBundle;
    engine::Ref<LeagueInfo> info = loader->Load<LeagueInfo>(Bundle::LeagueInfos, league.LeagueName);
    engine::Ref<LeagueInfo> open = loader->Load<LeagueInfo>(Bundle::LeagueInfos, league.LeagueName + "-open");
    ASSERT_TRUE(info && open);
    EXPECT_EQ(info->Name, league.LeagueName);
    EXPECT_TRUE(info->Background && info->LargeBackground);
    ASSERT_TRUE(info->ChestIcon && open->ChestIcon);
    EXPECT_NE(info->ChestIcon, open->ChestIcon) << "the opened chest has art of its own";
  }

  auto icons = leagues->TrophyIcons();
  ASSERT_TRUE(Await(icons));
  const auto list = icons->Result();
  ASSERT_TRUE(list);
  std::vector<int32_t> thresholds;
  for (const auto& entry : *list) thresholds.push_back(entry.first);
  EXPECT_EQ(thresholds, (std::vector<int32_t>{300, 100, 0})) << "the highest threshold first";
  // Covers the points on and just below the thresholds, and 5000 far above the last one, which
  // still gives the highest league.
  for (int32_t points : {0, 99, 100, 299, 300, 5000}) {
    SCOPED_TRACE(points);
    auto trophy = leagues->GetLeagueTrophy(points);
    ASSERT_TRUE(Await(trophy));
    ASSERT_FALSE(trophy->IsFaulted());
    ASSERT_TRUE(trophy->Result());
    // Names scan the table upwards and trophies scan their list downwards; this holds the two
    // scans to the same league.
    EXPECT_EQ(trophy->Result()->name(), *NameFor(points) + "-trophy") << "the trophy of the league named";
  }
  // No trophy is a normal answer here: the request completes with a null sprite and without a
  // fault.
  auto below = leagues->GetLeagueTrophy(-1);
  ASSERT_TRUE(Await(below));
  EXPECT_FALSE(below->IsFaulted());
  EXPECT_FALSE(below->Result()) << "below every threshold: no trophy";
  EXPECT_EQ(leagues->TrophyIcons(), icons) << "built once";
}

TEST_F(LeagueViewModelTest, WithoutTheTableOrTheArtThereIsNoTrophyListForTheViewModelsLife) {
  struct Case {
    const char* name;
    bool tableFails;
    bool artOpen;
  };
  // The art's bundle is not open at first, then it is.
  h.App()->AssetLoader = h.App()->gameObject().AddComponent<AssetLoader>();
  // The two cases reach the fault by different ways: without art the list build itself faults, and
  // without the table the build ends with no list, which the trophy request turns into a fault.
  for (const Case& c : std::vector<Case>{{"no art", false, false}, {"no table", true, true}}) {
    SCOPED_TRACE(c.name);
    // Each case needs its own view model, because the trophy list is kept for as long as the view
    // model lives.
    engine::Ref<LeagueViewModel> vm = Add<LeagueViewModel>();
    if (c.artOpen) OpenContentBundle("league_info");
    if (c.tableFails) store.FailNext("get_leagues_v2.0", ScriptedReply::Text("down", 500));
    auto trophy = vm->GetLeagueTrophy(150);
    ASSERT_TRUE(Await(trophy));
    EXPECT_TRUE(trophy->IsFaulted());
    // By now the scripted failure is used up and the table could be read, so a second fault shows
    // that the first outcome was kept.
    auto again = vm->GetLeagueTrophy(150);
    ASSERT_TRUE(Await(again));
    EXPECT_TRUE(again->IsFaulted()) << "the list is never built again";
    // Unlike the trophy list, a faulted table is discarded at the next ask, so the name is found
    // even in the case where the table failed.
    auto name = vm->GetLeagueName(150);
    ASSERT_TRUE(Await(name));
    EXPECT_EQ(name->Result(), "league-silver") << "the names fetch the table again";
    engine::Destroy(vm);
  }
}

TEST_F(LeagueViewModelTest, TheCurrentChestIsComputedAndTheTrackIsDroppedWhenItResetsOnTheServerClock) {
  const int64_t now = store.ServerTime();
  struct Case {
    const char* name;
    int chestNumber, chestPoints, required, toward;
  };
  // The track's goals are 10, 25 and 45. For "capped", chest 1 needs 25 - 10 = 15 and 40 - 10 = 30
  // is cut to 15; for "partway", 20 - 10 = 10 stays as it is; for "last", 45 - 25 = 20 is needed
  // and 30 - 25 = 5 is reached.
  const std::vector<Case> cases = {{"first chest", 0, 4, 10, 4},
                                   {"capped", 1, 40, 15, 15},
                                   {"partway", 1, 20, 15, 10},
                                   {"last", 2, 30, 20, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chests = store.Get("chests").as_object();
    chests["displayChest"] = c.chestNumber;
    chests["chestPoints"] = c.chestPoints;
    store.Set("chests", chests);
    // Without this the progress cached by the case before would answer, and the new store values
    // would not be read.
    leagues->InvalidateChests();
    auto progress = leagues->GetPlayerProgress();
    ASSERT_TRUE(Await(progress));
    EXPECT_EQ(progress->Result().PointsRequiredCurrentChest, c.required);
    EXPECT_EQ(progress->Result().PointsTowardCurrentChest, c.toward);
  }

  // A chest number off the track faults the request; the next ask fetches again.
  auto chests = store.Get("chests").as_object();
  // The track holds 3 chests, numbered 0 to 2, so 3 is the first number past its end.
  chests["displayChest"] = 3;
  store.Set("chests", chests);
  leagues->InvalidateChests();
  auto off = leagues->GetPlayerProgress();
  ASSERT_TRUE(Await(off));
  EXPECT_TRUE(off->IsFaulted());

  // The track resets 20 s from now on the server clock.
  chests["displayChest"] = 1;
  // Times are in milliseconds on the server clock, so this is 20 seconds ahead.
  chests["progressResetTimer"] = now + 20'000;
  store.Set("chests", chests);
  // Not invalidated first on purpose: the faulted request has to be replaced by the ask alone.
  auto progress = leagues->GetPlayerProgress();
  EXPECT_NE(progress, off);
  ASSERT_TRUE(Await(progress));
  // The invalidations above have raised the event as well; from here on only the timer should.
  updates = 0;
  // Five seconds before the reset nothing may have been dropped: no event, and the same request is
  // handed out.
  ASSERT_TRUE(RunUntilServerTime(static_cast<double>(now + 15'000)));
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(leagues->GetPlayerProgress(), progress);
  // The event is the sign that the timer ran; the next check makes sure that it did not run early.
  ASSERT_TRUE(RunUntil([&] { return updates == 1; }, 0.25f));
  EXPECT_GE(ServerNow(), static_cast<double>(now + 20'000));
  auto refetch = leagues->GetPlayerProgress();
  EXPECT_NE(refetch, progress) << "listeners ask again and fetch anew";
  ASSERT_TRUE(Await(refetch));
  Frame();

  // A reset time already past drops the caches before the response reaches
  // its waiters, who still receive it. The local store rolls a passed reset
  // on to its next one, so a server answering a past reset is scripted.
  chests["progressResetTimer"] = now - 1;
  // FailNext replaces the next reply whatever it holds, here a successful one whose reset time has
  // passed.
  store.FailNext("get_playerchest_progress_v2.0",
                 ScriptedReply::Json(json::serialize(
                     json::object{{"success", true}, {"payload", chests}, {"error", nullptr}})));
  leagues->InvalidateChests();
  // Set after the invalidation, so the one update expected below can come only from the timer.
  updates = 0;
  auto past = leagues->GetPlayerProgress();
  ASSERT_TRUE(Await(past));
  EXPECT_FALSE(past->IsFaulted());
  EXPECT_EQ(past->Result().CurrentChestNumber, 1);
  EXPECT_EQ(updates, 1);
  // The request succeeded, yet it is no longer the cached one, because the timer emptied the cache
  // before the result was set.
  EXPECT_NE(leagues->GetPlayerProgress(), past);
}

TEST_F(LeagueViewModelTest, AFaultTellsARefusalAFailedCallMissingDataAndAStopApart) {
  using Tolvar::WebManager::WebFailureKind;
  // The untouched track, put back before each case so that the chest number set by the last case
  // cannot reach another check.
  const json::value track = store.Get("chests");
  struct Case {
    const char* name;
    std::function<void()> arrange;
    WebFailureKind kind;
    std::optional<ApiErrorCode> code;
    std::string text;  // empty: any
  };
  // The first two cases are replies that arrive but refuse, with and without a code; the third is
  // an HTTP error, for which the text is left open; the last is a good reply whose content the
  // view model itself rejects.
  const std::vector<Case> cases = {
      {"refused with a code",
       [&] {
         store.FailNext(
             "get_playerchest_progress_v2.0",
             ScriptedReply::Json(R"({"success":false,"payload":null,"error":{"errorCode":568008}})"));
       },
       WebFailureKind::Handler, ApiErrorCode::PLAYER_NOT_FOUND, "PLAYER_NOT_FOUND"},
      {"refused without a code",
       [&] {
         store.FailNext("get_playerchest_progress_v2.0",
                        ScriptedReply::Json(R"({"success":false,"payload":null,"error":null})"));
       },
       WebFailureKind::Handler, std::nullopt, "UNKNOWN_ERROR"},
      {"an error status",
       [&] { store.FailNext("get_playerchest_progress_v2.0", ScriptedReply::Text("down", 500)); },
       WebFailureKind::Handler, std::nullopt, ""},
      {"a chest off the track",
       [&] {
         auto chests = track.as_object();
         chests["displayChest"] = 3;
         store.Set("chests", chests);
       },
       WebFailureKind::NoData, std::nullopt, "The current chest 3 is not on the track of 3 chests"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.Set("chests", track);
    // Clears the cached request, so the reply arranged next is the one this case gets.
    leagues->InvalidateChests();
    c.arrange();
    auto progress = leagues->GetPlayerProgress();
    ASSERT_TRUE(Await(progress));
    const std::optional<RequestFault> fault = MetaViewModel::FaultOf(progress);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Kind(), c.kind);
    EXPECT_EQ(fault->Code(), c.code);
    if (!c.text.empty()) {
      EXPECT_EQ(std::string(fault->what()), c.text);
    }
    // Reading the result of a faulted request throws the fault, so a caller that skips IsFaulted
    // does not get an empty progress.
    EXPECT_THROW((void)progress->Result(), RequestFault) << "the fault itself reaches a reader";
  }

  // Disabling the model stops the request on its way: it ends as stopped
  // instead of keeping its waiters, and the next ask fetches anew.
  store.Set("chests", track);
  leagues->InvalidateChests();
  auto stopped = leagues->GetPlayerProgress();
  // Must come before the await, while the request is still on its way; a finished request would
  // have nothing to stop.
  leagues->SetEnabled(false);
  ASSERT_TRUE(Await(stopped));
  ASSERT_TRUE(MetaViewModel::FaultOf(stopped));
  EXPECT_EQ(MetaViewModel::FaultOf(stopped)->Kind(), WebFailureKind::Stopped);
  leagues->SetEnabled(true);
  // The stopped request counts as faulted, so this ask replaces it without an invalidation.
  auto again = leagues->GetPlayerProgress();
  EXPECT_NE(again, stopped);
  ASSERT_TRUE(Await(again));
  EXPECT_FALSE(again->IsFaulted());
  EXPECT_FALSE(MetaViewModel::FaultOf(again)) << "a request that succeeded has no fault";
}

TEST_F(LeagueViewModelTest, AClaimIsCachedByItsChestIdsAndAnotherListIsANewClaim) {
  auto claim = leagues->GetChestLockerIds({"c1"});
  ASSERT_TRUE(Await(claim));
  ASSERT_EQ(claim->Result().size(), 1u);
  EXPECT_EQ(leagues->GetChestLockerIds({"c1"}), claim) << "the same ids return the cached claim";
  // Checks the body as sent: the ids travel under "ids" as a list, even for a single chest.
  EXPECT_EQ(server.RequestsTo(store.Path("claim_playerchest_v2.0")).at(0).body, R"({"ids":["c1"]})");

  auto other = leagues->GetChestLockerIds({"c2"});
  EXPECT_NE(other, claim) << "other ids make a new claim";
  ASSERT_TRUE(Await(other));
  EXPECT_TRUE(other->Result().empty()) << "a chest still in progress grants nothing";
  // One call for each list of ids: the repeated ask for "c1" above sent nothing.
  EXPECT_EQ(CountTo("claim_playerchest_v2.0"), 2u);

  store.FailNext("claim_playerchest_v2.0", ScriptedReply::Text("down", 500));
  // Empties the claim cache, which holds "c2" at this point, so that the next claim starts from
  // nothing and meets the scripted failure.
  leagues->InvalidateChests();
  auto failed = leagues->GetChestLockerIds({"c1"});
  ASSERT_TRUE(Await(failed));
  EXPECT_TRUE(failed->IsFaulted());
  // The ids are the same as in the failed claim, so only its fault can be the reason for a new
  // request.
  EXPECT_NE(leagues->GetChestLockerIds({"c1"}), failed) << "a faulted claim is discarded at the next call";
}

// The view model calls the league service it was given, read from the
// application at each call: one placed without it, or asking while the
// application holds no services, faults naming what is missing and calls
// nothing; the services composed again serve the next ask.
TEST_F(LeagueViewModelTest, ACallWithoutTheGivenServiceFaultsNamingItAndCallsNothing) {
  using Tolvar::WebManager::WebFailureKind;
  // Taken as a starting point, so the checks below count only the calls made in this test.
  const std::size_t calls = CountTo("get_leagues_v2.0");
  engine::Ref<engine::GameObject> bare = engine::GameObject::Create("BareLeagues");
  // Added without GiveLeagueService, so its service holder has no source to read from.
  engine::Ref<LeagueViewModel> ungiven = bare->AddComponent<LeagueViewModel>();
  auto never = ungiven->GetLeagues();
  ASSERT_TRUE(Await(never));
  ASSERT_TRUE(MetaViewModel::FaultOf(never));
  EXPECT_EQ(MetaViewModel::FaultOf(never)->Kind(), WebFailureKind::Other);
  EXPECT_EQ(std::string(MetaViewModel::FaultOf(never)->what()), "no league service was given");

  // Holds the services while the application has none, so that the same ones can be put back
  // later.
  const std::shared_ptr<GameServices> composed = h.App()->Services;
  h.App()->Services.reset();
  // This view model was given its service, but the source finds nothing at the moment of the call,
  // which gives a different text from the one above.
  auto offline = leagues->GetLeagues();
  ASSERT_TRUE(Await(offline));
  ASSERT_TRUE(MetaViewModel::FaultOf(offline));
  EXPECT_EQ(MetaViewModel::FaultOf(offline)->Kind(), WebFailureKind::Other);
  EXPECT_EQ(std::string(MetaViewModel::FaultOf(offline)->what()),
            "no gateway client to call (league service)");
  // Both asks faulted before anything was sent.
  EXPECT_EQ(CountTo("get_leagues_v2.0"), calls);

  h.App()->Services = composed;
  // Neither the view model nor its service is set up again: the faulted request is discarded, and
  // the service is looked up anew, now with success.
  auto online = leagues->GetLeagues();
  EXPECT_NE(online, offline);
  ASSERT_TRUE(Await(online));
  EXPECT_FALSE(online->IsFaulted());
  // Exactly one call more, so the two failed asks were not sent late once the services came back.
  EXPECT_EQ(CountTo("get_leagues_v2.0"), calls + 1);
  engine::Destroy(bare);
}

}  // namespace
}  // namespace Corvane::Test
