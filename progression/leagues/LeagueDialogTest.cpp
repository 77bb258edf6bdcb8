#include "progression/leagues/LeagueDialog.h"

#include <gtest/gtest.h>

#include <limits>

#include <boost/json.hpp>

#include "app/LocalizationTestSupport.h"

namespace Corvane::Test {
namespace {

ChestProgress Chest(std::string id, std::string league, int32_t goal, CollectionState state,
                    std::optional<float> progress = 0.5f, std::string rewards = "") {
  ChestProgress chest;
  chest.ChestUUID = std::move(id);
  chest.LeagueName = std::move(league);
  chest.ChestGoalPoints = goal;
  chest.ChestState = state;
  chest.Progress = progress;
  chest.ChestMetaData.MetaData = boost::json::object{{"rewardslong", rewards}};
  return chest;
}

PlayerChestProgressResponse Track(std::vector<ChestProgress> chests, int32_t current, int32_t points) {
  PlayerChestProgressResponse response;
  response.CurrentLeagueName = "league-silver";
  response.ChestProgressList = std::move(chests);
  response.CurrentChestNumber = current;
  response.CurrentChestPoints = points;
  response.PointsTowardCurrentChest = 4;
  response.PointsRequiredCurrentChest = 20;
  response.ChestResetTimer = 2'000'000;
  return response;
}

class LeagueScreenTest : public ::testing::Test {
 protected:
  ScopedTextSource texts{{"winChest", "Win {0} more"}, {"winChestDone", "All chests won"},
                         {"collected", "Collected"},   {"collect", "Collect"},
                         {"current", "Current"},       {"league-silver", "Silver{0}"},
                         {"league-gold", "Gold{0}"}};
};

TEST_F(LeagueScreenTest, TheChestHeaderCountsChestsAndNamesWhatIsLeft) {
  using S = CollectionState;
  struct Case {
    const char* name;
    std::vector<ChestProgress> chests;
    int32_t current, points;
    int64_t now;
    std::string title, label, art;
    bool available;
    float fill;
    bool timer;
  };
  const std::vector<Case> cases{
      {"third chest under way",
       {Chest("a", "league-silver", 10, S::Collected), Chest("b", "league-silver", 25, S::Collected),
        Chest("c", "league-silver", 45, S::InProgress, 0.25f, "r3")},
       2,
       30,
       0,
       "2/3",
       "Win 20 more",
       "league-silver",
       true,
       0.25f,
       true},
      {"third goal reached",
       {Chest("a", "league-silver", 10, S::Collected), Chest("b", "league-silver", 25, S::Collected),
        Chest("c", "league-silver", 45, S::InProgress, 1.0f)},
       2,
       45,
       0,
       "3/3",
       "All chests won",
       "league-silver",
       true,
       1.0f,
       true},
      {"current chest collected uses the opened art and hides the progress",
       {Chest("a", "league-gold", 10, S::Collected, std::nullopt)},
       0,
       5,
       0,
       "0/1",
       "Win 10 more",
       "league-gold-open",
       false,
       0.0f,
       true},
      {"a reset in the past starts no timer",
       {Chest("a", "league-silver", 10, S::InProgress, 7.0f)},
       0,
       0,
       2000,
       "0/1",
       "Win 10 more",
       "league-silver",
       true,
       1.0f,
       false},
      {"a fill that is not a number shows empty",
       {Chest("a", "league-silver", 10, S::InProgress, std::numeric_limits<float>::quiet_NaN())},
       0,
       0,
       1999,
       "0/1",
       "Win 10 more",
       "league-silver",
       true,
       0.0f,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto header = LeagueDialog::ChestHeader(Track(c.chests, c.current, c.points), c.now);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Title, c.title);
    EXPECT_EQ(header->Label, c.label);
    EXPECT_EQ(header->ArtName, c.art);
    EXPECT_EQ(header->Available, c.available);
    EXPECT_FLOAT_EQ(header->Fill, c.fill);
    EXPECT_EQ(header->ResetTimer, c.timer);
    EXPECT_EQ(header->Points, "4/20");
    EXPECT_EQ(header->Rewards, std::string(c.chests[static_cast<std::size_t>(c.current)]
                                               .ChestMetaData.MetaData.at("rewardslong")
                                               .as_string()));
  }
}

TEST_F(LeagueScreenTest, TheClaimButtonTakesTheFirstCollectibleChestAndTheArtOfItsLeague) {
  using S = CollectionState;
  const auto header = LeagueDialog::ChestHeader(
      Track({Chest("a", "league-gold", 10, S::Collected), Chest("b", "league-gold", 20, S::Collectible),
             Chest("c", "league-silver", 30, S::Collectible), Chest("d", "league-silver", 40, S::InProgress)},
            3, 35),
      0);
  ASSERT_TRUE(header && header->ActiveChest);
  EXPECT_EQ(header->ActiveChest->ChestUUID, "b");
  EXPECT_EQ(header->ArtName, "league-gold");
  const auto none =
      LeagueDialog::ChestHeader(Track({Chest("d", "league-silver", 40, S::InProgress)}, 0, 1), 0);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->ActiveChest) << "no claim button without a collectible chest";
}

TEST_F(LeagueScreenTest, AChestNumberOutsideTheTrackGivesNoHeader) {
  using S = CollectionState;
  for (int32_t number : {-1, 1, 1000, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(
        LeagueDialog::ChestHeader(Track({Chest("a", "league-silver", 10, S::InProgress)}, number, 0), 0));
  }
  EXPECT_FALSE(LeagueDialog::ChestHeader(Track({}, 0, 0), 0)) << "an empty track";
}

TEST_F(LeagueScreenTest, ARowShowsItsThresholdAndTheStatusOfItsLeaguesChest) {
  using S = CollectionState;
  PlayerChestProgressResponse track = Track({Chest("a", "league-silver", 10, S::InProgress, 0.5f, "silver-a"),
                                             Chest("b", "league-gold", 20, S::Locked, 0.5f, "gold-b"),
                                             Chest("c", "league-gold", 30, S::Collectible, 0.5f, "gold-c")},
                                            0, 0);
  LeagueChest bronze;
  bronze.LeagueName = "league-bronze";
  bronze.ChestMetaData.MetaData = boost::json::object{{"RewardsLong", "bronze-all"}};
  track.AllLeagueChests.push_back(bronze);
  struct Case {
    League league;
    std::size_t index;
    std::string title, points, chestName, rewards, status;
    bool current;
  };
  const std::vector<Case> cases{
      {{"league-silver", "", 100}, 1, "Silver", "100+", "Silver2", "silver-a", "Current", true},
      {{"league-gold", "", 300}, 2, "Gold", "300+", "Gold3", "gold-c", "Collect", false},
      {{"league-bronze", "", 0}, 0, "league-bronze", "0+", "league-bronze", "bronze-all", "", false},
      {{"league-none", "", 900}, 3, "league-none", "900+", "league-none", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league.LeagueName);
    const LeagueRow row = LeagueDialog::Row(c.league, c.index, track);
    EXPECT_EQ(row.Title, c.title);
    EXPECT_EQ(row.Points, c.points);
    EXPECT_EQ(row.Current, c.current);
    EXPECT_EQ(row.Chest.Name, c.chestName);
    EXPECT_EQ(row.Chest.Rewards, c.rewards);
    EXPECT_EQ(row.Chest.Status, c.status);
  }
  track.ChestProgressList[1].ChestState = S::Collected;
  track.ChestProgressList[2].ChestState = S::InProgress;
  EXPECT_EQ(LeagueDialog::Row({"league-gold", "", 300}, 2, track).Chest.Status, "Collected")
      << "without a collectible chest the first of the league is the sample";
}

}  // namespace
}  // namespace Corvane::Test
