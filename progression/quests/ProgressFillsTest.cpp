/*
 * Checks the pure planning functions of ProgressFills, the quest list of ForgeQuestManager and the
 * gem sum of PlayerLevelUpDialog. Most tests walk a table of cases, and SCOPED_TRACE names the
 * failing row. The small helpers build quests, level records and locker items with just the fields
 * a case depends on. The team test feeds the planned hold-back into PlanTiles, so it covers the
 * two functions as they work together.
 */
#include "progression/quests/ProgressFills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/PlayerLevelUpDialog.h"
#include "progression/quests/QuestViewModelTestSupport.h"

namespace Corvane::Test {
namespace {

using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;
using TrackProgress::PlayerLevelProgress;

// The defaults describe an open quest, so a case spells out just the flags that differ.
PlayerQuest Q(std::string name, QT type, bool finished = false, bool claimed = false,
              bool discarded = false) {
  PlayerQuest q = Quest(std::move(name), type, 0, finished);
  q.Claimed = claimed;
  q.Discarded = discarded;
  return q;
}

// Runs the same pairs through both functions to show where they part: 5/3 fills the bar to 1 but
// keeps its ratio of about 1.67, and -1/4 empties the bar but keeps -0.25. An infinite or NaN
// numerator reads 1 in both.
TEST(ProgressFillsTest, BarsNeverDivideByZeroAndProgressPastTheGoalShowsFull) {
  struct Case {
    double num, den;
    float fill, ratio;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : std::vector<Case>{{1, 4, 0.25f, 0.25f},
                                         {5, 3, 1.0f, 5.0f / 3.0f},
                                         {3, 0, 1.0f, 1.0f},
                                         {3, -2, 1.0f, 1.0f},
                                         {-1, 4, 0.0f, -0.25f},
                                         {inf, 4, 1.0f, 1.0f},
                                         {std::nan(""), 4, 1.0f, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
    EXPECT_FLOAT_EQ(ProgressFills::Fill(c.num, c.den), c.fill);
    EXPECT_FLOAT_EQ(ProgressFills::Ratio(c.num, c.den), c.ratio);
  }
  EXPECT_EQ(ProgressFills::QuestProgressText(2, 3), "2/3");
  EXPECT_EQ(ProgressFills::QuestProgressText(5, 3), "COMPLETED") << "never 5/3";
  // With a target of 0 the progress is not below it, so the quest counts as completed.
  EXPECT_EQ(ProgressFills::QuestProgressText(0, 0), "COMPLETED");
}

// A nullopt progress models a record whose fill was not sent, which differs from a fill of 0.
PlayerLevelProgress Level(int32_t level, std::optional<float> progress, bool max = false) {
  PlayerLevelProgress p;
  p.PlayerLevel = level;
  p.Progress = progress;
  p.IsMaxLevel = max;
  return p;
}

// Each fill reads from, to, pitchFrom, pitchTo. Entering the max level drops the second fill,
// since the maximum has no bar to fill further. Fills that were not sent start the bar at 0 but
// count as 1 in the pitch ratio, so the pitch ends at 1/1. Fills of 7 and -3 are clamped to 1 and
// 0.
TEST(ProgressFillsTest, ALevelChangeFillsAcrossALevelUpWithItsPitchRatio) {
  using F = ProgressFills::LevelFill;
  struct Case {
    const char* name;
    PlayerLevelProgress pre, post;
    bool up;
    std::vector<F> fills;
    int32_t level;
    bool max;
  };
  const std::vector<Case> cases = {
      {"within a level", Level(4, 0.5f), Level(4, 0.8f), false, {{0.5f, 0.8f, 0, 1}}, 4, false},
      {"a level-up", Level(4, 0.5f), Level(5, 0.25f), true, {{0.5f, 1, 0, 2}, {0, 0.25f, 2, 1}}, 5, false},
      {"into the max level", Level(9, 0.5f), Level(10, 0.0f, true), true, {{0.5f, 1, 0, 1}}, 10, true},
      {"already at the max level", Level(10, 1.0f, true), Level(10, 1.0f, true), false, {}, 10, true},
      // A post fill of 0 would make the pitch infinite; it ends at 1 instead.
      {"a level-up to an empty bar",
       Level(4, 0.5f),
       Level(5, 0.0f),
       true,
       {{0.5f, 1, 0, 1}, {0, 0, 1, 1}},
       5,
       false},
      {"fills not sent",
       Level(4, std::nullopt),
       Level(5, std::nullopt),
       true,
       {{0, 1, 0, 1}, {0, 0, 1, 1}},
       5,
       false},
      {"hostile fills", Level(4, 7.0f), Level(4, -3.0f), false, {{1, 0, 0, 1}}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgressFills::LevelChange change = ProgressFills::PlanLevelChange(c.pre, c.post, c.up);
    // LevelFill compares its floats exactly; this holds because the expected ratios, such as 0.5 /
    // 0.25 = 2, have exact binary values and the clamps return in-range fills unchanged.
    EXPECT_EQ(change.fills, c.fills);
    EXPECT_EQ(change.levelAfterFirstFill, c.level);
    EXPECT_EQ(change.showMaxLevel, c.max);
    for (const F& f : change.fills) EXPECT_TRUE(std::isfinite(f.pitchFrom) && std::isfinite(f.pitchTo));
  }
}

// The shown count is 3 in all cases. Two finished and three open make five, more than 3, so the
// open ones lose their tiles. Four open ones also exceed 3, but with none finished nothing is held
// back. Once the reroll has passed, the plan leaves the timer alone and every quest gets a tile.
TEST(ProgressFillsTest, UnfinishedTeamQuestsAreHeldBackWhileFinishedOnesWaitBeyondTheShownCount) {
  using Timer = ProgressFills::TeamSection::Timer;
  struct Case {
    const char* name;
    std::vector<PlayerQuest> quests;
    bool rerollAhead;
    bool holdBack;
    Timer timer;
    std::vector<std::string> tiles;
  };
  // Finished quests come first as f0, f1 and so on, then open ones as o0, o1, so the expected
  // tiles can be read off by name.
  auto team = [](int finished, int open) {
    std::vector<PlayerQuest> v;
    for (int i = 0; i < finished; ++i) v.push_back(Q("f" + std::to_string(i), QT::Team, true));
    for (int i = 0; i < open; ++i) v.push_back(Q("o" + std::to_string(i), QT::Team));
    return v;
  };
  const std::vector<Case> cases = {
      {"five, two finished", team(2, 3), true, true, Timer::Collect, {"f0", "f1"}},
      {"three, one finished", team(1, 2), true, false, Timer::Countdown, {"f0", "o0", "o1"}},
      {"four, none finished", team(0, 4), true, false, Timer::Countdown, {"o0", "o1", "o2", "o3"}},
      {"all finished and unclaimed", team(2, 0), true, false, Timer::Collect, {"f0", "f1"}},
      {"the reroll passed", team(2, 3), false, false, Timer::Unchanged, {"f0", "f1", "o0", "o1", "o2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgressFills::TeamSection s = ProgressFills::PlanTeamSection(c.quests, 3, c.rerollAhead);
    EXPECT_EQ(s.holdBack, c.holdBack);
    EXPECT_EQ(s.timer, c.timer);
    EXPECT_TRUE(s.shown);
    std::vector<std::string> tiles;
    // Uses the hold-back just planned rather than the expected one, as a caller would.
    for (const auto& slot : ProgressFills::PlanTiles(c.quests, s.holdBack))
      tiles.push_back(c.quests[slot.index].Name);
    EXPECT_EQ(tiles, c.tiles);
  }
  // A list without a team quest hides the section even while the reroll is ahead.
  EXPECT_FALSE(ProgressFills::PlanTeamSection({Q("r", QT::Rotating)}, 3, true).shown);
}

// The open quests at 1 and 3 come first, then the vacant tiles for the claimed 0 and the discarded
// 4. Index 2 is claimed and pinned and gets no tile. The expected {1, true} also fixes that a
// Daily quest counts as pinned.
TEST(ProgressFillsTest, ClaimedUnpinnedQuestsKeepAVacantTileAfterTheOpenOnesAndClaimedPinnedOnesDisappear) {
  const std::vector<PlayerQuest> quests = {Q("a-claimed", QT::Always, true, true), Q("d-open", QT::Daily),
                                           Q("p-claimed", QT::Pinned, true, true), Q("r-open", QT::Rotating),
                                           Q("r-discarded", QT::Rotating, false, false, true)};
  const std::vector<ProgressFills::TileSlot> slots = ProgressFills::PlanTiles(quests, false);
  EXPECT_EQ(slots, (std::vector<ProgressFills::TileSlot>{{1, true}, {3, false}, {0, false}, {4, false}}));
}

// The shown map pairs a quest name with the assignment stamp last shown, as text. On a menu visit,
// moved is listed because its stamp 9 differs from "2", fresh because its name is absent, and done
// because it is finished although its stamp matches.
TEST(ProgressFillsTest, TheNewQuestsDialogListsNewReassignedAndFinishedQuests) {
  PlayerQuest kept = Q("kept", QT::Rotating), moved = Q("moved", QT::Rotating),
              fresh = Q("fresh", QT::Always), done = Q("done", QT::Daily, true),
              gone = Q("gone", QT::Rotating, false, false, true);
  // The quests fresh and gone keep the default stamp 0, which is why the maps give them "0".
  kept.assigned = 1;
  moved.assigned = 9;
  done.assigned = 3;
  const std::vector<PlayerQuest> quests = {kept, moved, fresh, done, gone};
  const std::unordered_map<std::string, std::string> shown = {
      {"kept", "1"}, {"moved", "2"}, {"done", "3"}, {"gone", "0"}};
  struct Case {
    const char* name;
    std::unordered_map<std::string, std::string> shown;
    bool fromMatch, force;
    std::vector<std::string> listed;
    bool flag;
  };
  // An empty map lists everything, even the discarded quest, in its original order and without the
  // new-challenges flag. After a match a changed stamp is not enough, so moved is left out.
  // Forcing appends kept but still omits the discarded gone.
  const std::vector<Case> cases = {
      {"first showing", {}, false, false, {"kept", "moved", "fresh", "done", "gone"}, false},
      {"a menu visit", shown, false, false, {"moved", "fresh", "done"}, true},
      {"after a match only new ones", shown, true, false, {"fresh"}, true},
      {"forced: unchanged open quests last", shown, false, true, {"moved", "fresh", "done", "kept"}, true},
      {"nothing new",
       {{"kept", "1"}, {"moved", "9"}, {"fresh", "0"}, {"done", "3"}, {"gone", "0"}},
       true,
       false,
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = ForgeQuestManager::ListNewQuests(quests, c.shown, c.fromMatch, c.force);
    std::vector<std::string> names;
    for (const auto& q : list.quests) names.push_back(q.Name);
    EXPECT_EQ(names, c.listed);
    EXPECT_EQ(list.hasNewChallenges, c.flag);
  }
}

// The raw JSON text lets a case give the meta any shape, including a bare null that is no object;
// malformed text makes parse throw and fails the test.
LockerItem Locker(const char* meta) {
  LockerItem item;
  item.Sku.MetaData = boost::json::parse(meta);
  return item;
}

// The currency has to be the string "Gems", so the number 1 adds nothing even with a count of 50.
// A missing count adds nothing either. The last case passes the int32 maximum by 5 and expects the
// maximum itself, not a wrapped negative number.
TEST(ProgressFillsTest, OnlyGemsNamedByTheirCurrencyNameCountTowardTheLevelAward) {
  struct Case {
    const char* name;
    std::vector<LockerItem> items;
    int32_t gems;
  };
  const std::vector<Case> cases = {
      {"gems and gold",
       {Locker(R"({"CurrencyType":"Gems","Count":50})"), Locker(R"({"CurrencyType":"Gold","Count":20})")},
       50},
      {"none", {}, 0},
      {"currency by number", {Locker(R"({"CurrencyType":1,"Count":50})")}, 0},
      {"no currency or no count",
       {Locker(R"({"Count":5})"), Locker(R"({"CurrencyType":"Gems"})"), Locker("null")},
       0},
      {"counts past the int range stop at its end",
       {Locker(R"({"CurrencyType":"Gems","Count":2147483647})"),
        Locker(R"({"CurrencyType":"Gems","Count":5})")},
       2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayerLevelUpDialog::SumGems(c.items), c.gems);
  }
}

}  // namespace
}  // namespace Corvane::Test
