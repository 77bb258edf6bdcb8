/*
 * Checks the league widgets at two levels. The static helpers of LeaguePointsBanner and
 * LeagueManager are called directly with tables of inputs, with no scene involved. The scene tests
 * run LeagueManager and MythicRankContainer over a LeagueViewModel that the fixture adds before a
 * test creates its widget. They edit the "chests" record in the store, invalidate the view model,
 * and then let frames pass until the widget shows the change.
 */
#include <gtest/gtest.h>

#include <limits>

#include <boost/json.hpp>

#include "progression/ScreenTestSupport.h"
#include "progression/leagues/LeagueManager.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "progression/leagues/LeagueViewModel.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The cap lies between 99999, which is printed as it is, and 100000, which already reads "99999+".
// A negative count is printed unchanged with its sign.
TEST(LeagueWidgetsTest, PointsReadInDecimalUpTo99999) {
  struct Case {
    int32_t points;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, "0"},
                                         {99999, "99999"},
                                         {100000, "99999+"},
                                         {std::numeric_limits<int32_t>::max(), "99999+"},
                                         {-5, "-5"}}) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(LeaguePointsBanner::GetLeaguePointsDisplay(c.points), c.text);
  }
}

TEST(LeagueWidgetsTest, TheBannerFillsWithinTheLeagueThePointsLieIn) {
  // The number in each entry acts as the points at which that league begins, so silver spans 100
  // up to 300 and gold, being last, has no upper end.
  const std::vector<League> table{
      {"league-bronze", "", 0}, {"league-silver", "", 100}, {"league-gold", "", 300}};
  struct Case {
    int32_t points;
    std::optional<float> fill;
  };
  // 150 lies in silver: (150 - 100) / (300 - 100) = 0.25. Exactly 100 starts silver at 0 instead
  // of ending bronze at 1. From 300 on there is no next league to measure against, so no fill is
  // expected.
  for (const Case& c : std::vector<Case>{{150, 0.25f},
                                         {0, 0.0f},
                                         {99, 0.99f},
                                         {100, 0.0f},
                                         {299, 199.0f / 200.0f},
                                         {300, std::nullopt},
                                         {5000, std::nullopt}}) {
    SCOPED_TRACE(c.points);
    const std::optional<float> fill = LeaguePointsBanner::ProgressFill(c.points, table);
    // This has to be an ASSERT: once both sides agree on having a value, a set fill guarantees
    // that the expected one can be dereferenced too.
    ASSERT_EQ(fill.has_value(), c.fill.has_value());
    if (fill) {
      EXPECT_FLOAT_EQ(*fill, *c.fill);
    }
  }
  EXPECT_FALSE(LeaguePointsBanner::ProgressFill(10, {})) << "no leagues: the fill stays";
  std::vector<League> many;
  // A thousand leagues of 10 points each: 9985 lies halfway between 9980 and 9990, which gives
  // 0.5.
  for (int32_t i = 0; i < 1000; ++i) many.push_back({"league-" + std::to_string(i), "", i * 10});
  EXPECT_FLOAT_EQ(*LeaguePointsBanner::ProgressFill(9985, many), 0.5f);
  // Hiding the bar takes both high points and a rank: 2500 without a rank still shows it, and so
  // does rank 12 with 5 points.
  EXPECT_TRUE(LeaguePointsBanner::BarShown(2500, std::nullopt));
  EXPECT_FALSE(LeaguePointsBanner::BarShown(2500, 12)) << "a ranked player in the top league has no bar";
  EXPECT_TRUE(LeaguePointsBanner::BarShown(5, 12));
}

TEST(LeagueWidgetsTest, TheMenuWidgetShowsTheCurrentChestTheBadgeAndTheMythicRank) {
  // Builds a track entry from the three fields that the cases vary; the others keep their
  // defaults.
  auto chest = [](CollectionState state, const char* league, std::optional<float> progress) {
    ChestProgress c;
    c.ChestState = state;
    c.LeagueName = league;
    c.Progress = progress;
    return c;
  };
  using S = CollectionState;
  struct Case {
    const char* name;
    std::vector<ChestProgress> track;
    const char* league;
    std::optional<int32_t> rank;
    bool badge;
    float fill;
    bool fillShown, mythic;
  };
  // The badge needs a collectible chest that also names a league. A missing progress reads as a
  // fill of 0, and a collected chest keeps its fill value while the fill is hidden. The mythic
  // flag needs both "league-mythic" and a rank.
  const std::vector<Case> cases{
      {"a chest in progress",
       {chest(S::InProgress, "l", 0.3f)},
       "league-gold",
       std::nullopt,
       false,
       0.3f,
       true,
       false},
      {"a collectible chest of a league",
       {chest(S::Collectible, "l", 1.0f)},
       "league-gold",
       std::nullopt,
       true,
       1.0f,
       true,
       false},
      {"a collectible chest without a league",
       {chest(S::Collectible, "", std::nullopt)},
       "league-gold",
       std::nullopt,
       false,
       0.0f,
       true,
       false},
      {"a collected chest hides the fill",
       {chest(S::Collected, "l", 1.0f)},
       "league-gold",
       std::nullopt,
       false,
       1.0f,
       false,
       false},
      {"mythic with a rank", {chest(S::Locked, "l", 0.0f)}, "league-mythic", 12, false, 0.0f, true, true},
      {"mythic without a rank",
       {chest(S::Locked, "l", 0.0f)},
       "league-mythic",
       std::nullopt,
       false,
       0.0f,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerChestProgressResponse response;
    response.ChestProgressList = c.track;
    response.CurrentLeagueName = c.league;
    response.MythicRank = c.rank;
    const auto widget = LeagueManager::ChestWidget(response);
    // ChestWidget may return nothing, so the test stops here before the result is dereferenced.
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->Badge, c.badge);
    EXPECT_FLOAT_EQ(widget->Fill, c.fill);
    EXPECT_EQ(widget->FillShown, c.fillShown);
    EXPECT_EQ(widget->Mythic, c.mythic);
  }
  PlayerChestProgressResponse off;
  // The list holds one chest and the current number is set to 1, which gives no widget. The cases
  // above leave the number at its default and do get one.
  off.CurrentChestNumber = 1;
  off.ChestProgressList = {chest(S::Locked, "l", 0.0f)};
  EXPECT_FALSE(LeagueManager::ChestWidget(off));
}

// The menu widgets over the gateway's track.
class LeagueWidgetsSceneTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    leagues = Add<LeagueViewModel>();
  }
  engine::Ref<LeagueViewModel> leagues;
};

TEST_F(LeagueWidgetsSceneTest, TheMenuWidgetFollowsTheTrackWithOneSubscriptionThatEndsWithIt) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("LeagueWidget");
  engine::Ref<LeagueManager> widget = g->AddComponent<LeagueManager>();
  widget->_leagueChestProgress = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
  widget->_badgeIcon = engine::GameObject::Create("Badge");
  widget->_badgeIcon->SetActive(false);
  Frame();
  // Counted before the widget is initialised, so that subscribers which are there already do not
  // disturb the comparisons below.
  const std::size_t before = leagues->LeagueViewUpdated.size();
  // Each run is awaited to its end before the next begins, so the later ones meet a widget that
  // has already subscribed.
  for (int i = 0; i < 3; ++i) {
    engine::RoutineHandle init = h.App()->StartCoroutine(widget->Initialize());
    ASSERT_TRUE(RunUntil([&] { return !init.running(); }));
  }
  EXPECT_EQ(leagues->LeagueViewUpdated.size(), before + 1) << "one subscription however often initialised";
  ASSERT_TRUE(RunUntil([&] { return widget->_badgeIcon->activeSelf(); })) << "the first chest is ready";
  EXPECT_FLOAT_EQ(widget->_leagueChestProgress->fillAmount(), 0.5f);

  // The record is copied out, changed and written back; the invalidation then makes the widget
  // hear of it.
  json::object chests = store.Get("chests").as_object();
  chests["playerChestProgressList"].as_array()[0].as_object()["collectionState"] = 1;
  store.Set("chests", chests);
  leagues->InvalidateChests();
  ASSERT_TRUE(RunUntil([&] { return !widget->_badgeIcon->activeSelf(); })) << "an update follows the track";

  engine::Destroy(g);
  // The count is read after a frame has passed, so that the destruction has had time to take
  // effect.
  Frame();
  EXPECT_EQ(leagues->LeagueViewUpdated.size(), before);
  // An invalidation with the widget gone has to run through without reaching it; nothing is
  // asserted beyond getting past it.
  leagues->InvalidateChests();
  Frame();
}

TEST_F(LeagueWidgetsSceneTest, TheRankContainerShowsThePlayersRankOnceOrStaysEmpty) {
  for (const bool ranked : {true, false}) {
    SCOPED_TRACE(ranked);
    json::object chests = store.Get("chests").as_object();
    chests["mythicRank"] = ranked ? json::value(12) : json::value(nullptr);
    store.Set("chests", chests);
    // Without this the second turn could still see the rank cached in the first.
    leagues->InvalidateChests();
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Rank");
    // The object stays inactive while the component is added and its text wired, so that it first
    // becomes active with everything in place.
    g->SetActive(false);
    engine::Ref<MythicRankContainer> rank = g->AddComponent<MythicRankContainer>();
    rank->_mythicRankTMP = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    // The leftover text shows that a player without a rank gets the text cleared, not merely left
    // alone.
    rank->_mythicRankTMP->SetText("stale");
    g->SetActive(true);
    Pass(0.5f);
    EXPECT_EQ(rank->_mythicRankTMP->text(), ranked ? "12" : "");
    // A container that fetched the rank again on its second activation would replace the 3 with
    // "12" or with nothing.
    rank->SetRankText(3);
    g->SetActive(false);
    g->SetActive(true);
    Pass(0.5f);
    EXPECT_EQ(rank->_mythicRankTMP->text(), "3") << "the player's rank shows once per container";
    engine::Destroy(g);
  }
}

}  // namespace
}  // namespace Corvane::Test
