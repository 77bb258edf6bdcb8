/*
 * Checks the league screen in two layers: the static functions that turn a progress record into
 * texts and flags, and then the whole dialog running over stored gateway data. The first tests
 * build records by hand and compare the returned header or row, with no screen involved. The later
 * ones prepare the store, show a dialog from a template, run frames until its fill has ended and
 * read the widgets of the shown instance. Store changes therefore come before the step that makes
 * the screen load, and a test that opens the screen repeatedly dismisses it and runs a frame in
 * between. The last fixture adds the tutorial and the audio history to the same screen.
 */
#include "progression/leagues/LeagueDialog.h"

#include <gtest/gtest.h>

#include <limits>

#include <boost/json.hpp>

#include "app/AssetLoader.h"
#include "app/LocalizationTestSupport.h"
#include "app/ResolutionMonitor.h"
#include "engine/Template.h"
#include "engine/audio/AudioMiddleware.h"
#include "progression/ScreenTestSupport.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/QuestStageTestSupport.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// Builds one chest of a track. The goal is a running total from the start of the track, not a
// distance from the chest before: goals 10, 25 and 45 are steps of 10, 15 and 20 points. A
// progress of nullopt stands for a record without a fill value.
ChestProgress Chest(std::string id, std::string league, int32_t goal, CollectionState state,
                    std::optional<float> progress = 0.5f, std::string rewards = "") {
  ChestProgress chest;
  chest.ChestUUID = std::move(id);
  chest.LeagueName = std::move(league);
  chest.ChestGoalPoints = goal;
  chest.ChestState = state;
  chest.Progress = progress;
  // The key is lower case here, while the bronze chest of the row test spells it "RewardsLong";
  // the expected texts need both spellings to be found.
  chest.ChestMetaData.MetaData = boost::json::object{{"rewardslong", rewards}};
  return chest;
}

// Builds a record whose current league is silver. The current chest number is a zero-based index
// and is passed on unchecked, so that a test can hand in one outside the track.
PlayerChestProgressResponse Track(std::vector<ChestProgress> chests, int32_t current, int32_t points) {
  PlayerChestProgressResponse response;
  response.CurrentLeagueName = "league-silver";
  response.ChestProgressList = std::move(chests);
  response.CurrentChestNumber = current;
  response.CurrentChestPoints = points;
  // These two are the same for every record, so the points text reads "4/20" whatever the chests'
  // goals are. They play no part in the "win N more" number.
  response.PointsTowardCurrentChest = 4;
  response.PointsRequiredCurrentChest = 20;
  // The reset is in milliseconds while the clock passed to ChestHeader is in seconds: 2,000,000 ms
  // is second 2000. The timer is expected at 1999 and no longer at 2000, so a reset exactly now
  // counts as past.
  response.ChestResetTimer = 2'000'000;
  return response;
}

// Supplies the texts for the tests of the static functions. "league-bronze" and "league-none" have
// no entry, so they read as their keys. Silver has a space before its placeholder and gold has
// none, which covers both forms of a title shown without its number.
class LeagueScreenTest : public ::testing::Test {
 protected:
  ScopedTextSource texts{{"winChest", "Win {0} more"}, {"winChestDone", "All chests won"},
                         {"collected", "Collected"},   {"collect", "Collect"},
                         {"current", "Current"},       {"league-silver", "Silver {0}"},
                         {"league-gold", "Gold{0}"}};
};

// The number in the label is the step of the current chest, its goal less the goal before it, and
// not the points still missing. With goals 25 and 45 and 30 points the label says 20, although 15
// points are left. Once the points reach the last goal, the title counts that chest too and the
// label changes to the text for a finished track.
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
  // The collected chest in the third case still gives "0/1", because 5 points are short of its
  // goal of 10: the count does not follow the collected state. The last two cases pin the fill to
  // its range: 7.0 is cut to 1, and a NaN, which compares false with any bound, has to end as 0.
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
    // The index is valid because each case names a current chest inside its own list.
    EXPECT_EQ(header->Rewards, std::string(c.chests[static_cast<std::size_t>(c.current)]
                                               .ChestMetaData.MetaData.at("rewardslong")
                                               .as_string()));
  }
}

// The current chest is "d" in silver, yet the art is gold, since the first collectible chest "b"
// decides it. The later collectible chest "c" must not win, and the art has no "-open" because "d"
// is not collected.
TEST_F(LeagueScreenTest, TheClaimButtonTakesTheFirstCollectibleChestAndTheArtOfItsLeague) {
  using S = CollectionState;
  const auto header = LeagueDialog::ChestHeader(
      Track({Chest("a", "league-gold", 10, S::Collected), Chest("b", "league-gold", 20, S::Collectible),
             Chest("c", "league-silver", 30, S::Collectible), Chest("d", "league-silver", 40, S::InProgress)},
            3, 35),
      0);
  // Both levels are checked before the chest is read: the header may be missing, and a header may
  // come without an active chest.
  ASSERT_TRUE(header && header->ActiveChest);
  EXPECT_EQ(header->ActiveChest->ChestUUID, "b");
  EXPECT_EQ(header->ArtName, "league-gold");
  const auto none =
      LeagueDialog::ChestHeader(Track({Chest("d", "league-silver", 40, S::InProgress)}, 0, 1), 0);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->ActiveChest) << "no claim button without a collectible chest";
}

// With one chest only index 0 is valid, so 1 is the nearest number past the end and -1 the nearest
// before the start. The largest int32_t would overflow if a bounds check added one to it in that
// type. In an empty track even 0 is no index.
TEST_F(LeagueScreenTest, AChestNumberOutsideTheTrackGivesNoHeader) {
  using S = CollectionState;
  for (int32_t number : {-1, 1, 1000, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(
        LeagueDialog::ChestHeader(Track({Chest("a", "league-silver", 10, S::InProgress)}, number, 0), 0));
  }
  EXPECT_FALSE(LeagueDialog::ChestHeader(Track({}, 0, 0), 0)) << "an empty track";
}

// A league may have several chests in the track, and the row shows one of them as a sample: the
// first collectible one, else the first of the league. For gold that is "gold-c", which stands
// behind the locked "gold-b".
TEST_F(LeagueScreenTest, ARowShowsItsThresholdAndTheStatusOfItsLeaguesChest) {
  using S = CollectionState;
  PlayerChestProgressResponse track = Track({Chest("a", "league-silver", 10, S::InProgress, 0.5f, "silver-a"),
                                             Chest("b", "league-gold", 20, S::Locked, 0.5f, "gold-b"),
                                             Chest("c", "league-gold", 30, S::Collectible, 0.5f, "gold-c")},
                                            0, 0);
  // Bronze has no chest in the track, only in the table of all league chests. Its row takes the
  // rewards from there and has no status, as that entry is no chest the player is working on.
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
  // The number in the chest name is the list position plus one, so index 1 gives "Silver 2" and
  // index 2 gives "Gold3". The row title uses the same text without the number. "league-none" is
  // in neither list and still gets a row, with empty rewards and status.
  const std::vector<Case> cases{
      {{"league-silver", "", 100}, 1, "Silver", "100+", "Silver 2", "silver-a", "Current", true},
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
  // Now no gold chest is collectible, so the sample falls back to "gold-b", and its state gives
  // the status even though "gold-c" is in progress.
  track.ChestProgressList[1].ChestState = S::Collected;
  track.ChestProgressList[2].ChestState = S::InProgress;
  EXPECT_EQ(LeagueDialog::Row({"league-gold", "", 300}, 2, track).Chest.Status, "Collected")
      << "without a collectible chest the first of the league is the sample";
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

// The league screen over the gateway's league table and chest track: a
// template with every header element, a row template holding a chest
// panel, and the rewards dialog the claims open.
class LeagueDialogTest : public ScreenTest {
 protected:
  // Builds the templates from which the dialogs are opened. The base set-up runs first, and the
  // view models are added before any screen is shown. Optional parts such as the background, the
  // mythic rank container and the revealer stay unset, so these tests also run the screen without
  // them.
  void SetUp() override {
    ScreenTest::SetUp();
    // This flag is static and outlives the fixture. Left set by an earlier test in the same
    // process, it would keep the leftover rewards from being handed out again.
    LeagueViewModel::ClaimedLeftoverChestRewards = false;
    leagues = Add<LeagueViewModel>();
    Add<InventoryViewModel>();
    OpenContentBundle("league_info");

    screen = DialogTemplate<LeagueDialog>("LeagueDialog");
    engine::GameObject& root = screen->gameObject();
    screen->_currentChestIcon = Image(root, "ChestIcon");
    screen->_leagueChestTitle = Text(root, "ChestTitle");
    screen->_leagueChestPoints = Text(root, "ChestPoints");
    screen->_leagueChestProgress = Image(root, "ChestProgress");
    screen->_leagueChestRewards = Text(root, "ChestRewards");
    screen->_leagueChestTimer = Text(root, "ChestTimer");
    screen->_winXGamesLabel = Text(root, "WinX");
    screen->_leagueTitle = Text(root, "LeagueTitle");
    screen->_leaguePoints = Text(root, "LeaguePoints");
    screen->_currentLeagueIcon = Image(root, "LeagueIcon");
    screen->_leagueContent = Child(root, "Content");
    screen->_claimChestButton = Child(root, "Claim");
    // No chest dialog is set on the screen, so claimed chests are listed by this rewards dialog,
    // which is what the tests wait for.
    screen->_rewardsDialog = DialogTemplate<RewardsDialog>("RewardsDialog");

    engine::Ref<engine::GameObject> row = engine::Template::NewRoot("LeagueRow");
    row->AddComponent<engine::RectTransform>();
    engine::Ref<LeagueEntry> entry = row->AddComponent<LeagueEntry>();
    entry->LeagueName = Text(*row, "Name");
    entry->LeaguePoint = Text(*row, "Points");
    entry->LeagueCurrentHighlight = Image(*row, "Highlight");
    entry->LeagueIcon = Image(*row, "Icon");
    // The chest panel is a child with its own "Name" text beside the row's "Name". That is why the
    // row and its chest are read through two separate helpers.
    engine::Ref<engine::GameObject> panel = Child(*row, "Chest");
    engine::Ref<ChestEntry> chest = panel->AddComponent<ChestEntry>();
    chest->ChestName = Text(*panel, "Name");
    chest->ChestStatus = Text(*panel, "Status");
    chest->ChestRewards = Text(*panel, "Rewards");
    screen->_leagueEntry = entry;
  }

  // Shows the screen and waits for its first fill, using that a dialog starts out invalidated and
  // loses the mark when filled. EXPECT is used because ASSERT cannot return from a function with a
  // result; the returned reference may be null, so callers check it before use.
  engine::Ref<LeagueDialog> ShowFilled() {
    engine::Ref<LeagueDialog> shown = screen->Show(LeagueDialog::Display::Leagues);
    EXPECT_TRUE(shown);
    if (shown) {
      EXPECT_TRUE(RunUntil([&] { return !shown->Invalidated(); }));
    }
    return shown;
  }
  // The part must be one of the child names given to the row in SetUp, since the result of the
  // search is used without a null check.
  static std::string TextOf(const engine::Ref<LeagueEntry>& row, const char* part) {
    return row->transform().Find(part)->GetComponent<engine::TextGraphic>()->text();
  }
  static std::string ChestText(const engine::Ref<LeagueEntry>& row, const char* part) {
    return row->GetComponentInChildren<ChestEntry>()
        ->transform()
        .Find(part)
        ->GetComponent<engine::TextGraphic>()
        ->text();
  }

  ScopedTextSource texts{{"winChest", "Win {0} more"},    {"league-bronze", "Bronze {0}"},
                         {"league-silver", "Silver {0}"}, {"current", "Current"},
                         {"collect", "Collect"},          {"collected", "Collected"}};
  engine::Ref<LeagueViewModel> leagues;
  engine::Ref<LeagueDialog> screen;
};

// Follows one chest from ready to collected. The track's goals start with 10 and 25, so the label
// shows the step of 15 and not the goal of 25.
TEST_F(LeagueDialogTest, TheScreenShowsTheGatewaysLeaguesAndTrackAndAClaimRefillsIt) {
  // The reset countdown follows the device's clock: a reset in 2100.
  json::object chests = store.Get("chests").as_object();
  // The value is in milliseconds, and the edited object is a local copy, so it takes effect only
  // once it is set back in the store before the screen opens.
  chests["progressResetTimer"] = 4'102'444'800'000;
  store.Set("chests", chests);
  engine::Ref<LeagueDialog> shown = ShowFilled();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->StartingDisplay(), LeagueDialog::Display::Leagues);
  EXPECT_EQ(shown->_leagueChestTitle->text(), "1/3");
  EXPECT_EQ(shown->_winXGamesLabel->text(), "Win 15 more") << "goal 25 after the first chest's 10";
  EXPECT_EQ(shown->_leagueTitle->text(), "Bronze");
  EXPECT_EQ(shown->_leaguePoints->text(), "40");
  EXPECT_FLOAT_EQ(shown->_leagueChestProgress->fillAmount(), 0.5f);
  EXPECT_TRUE(shown->_leagueChestTitle->gameObject().activeSelf());
  EXPECT_TRUE(shown->_claimChestButton->activeSelf()) << "the first chest is ready";
  EXPECT_NE(shown->_leagueChestTimer->text(), "") << "the track resets in the future";
  ASSERT_EQ(shown->Rows().size(), 3u);
  const engine::Ref<LeagueEntry> bronze = shown->Rows().at("league-bronze");
  EXPECT_EQ(TextOf(bronze, "Name"), "Bronze");
  EXPECT_EQ(TextOf(bronze, "Points"), "0+");
  EXPECT_TRUE(bronze->LeagueCurrentHighlight->gameObject().activeSelf());
  EXPECT_FALSE(shown->Rows().at("league-silver")->LeagueCurrentHighlight->gameObject().activeSelf());
  EXPECT_EQ(ChestText(bronze, "Name"), "Bronze 1");
  EXPECT_EQ(ChestText(bronze, "Status"), "Collect") << "the league's collectible chest is its sample";
  EXPECT_EQ(ChestText(shown->Rows().at("league-silver"), "Name"), "Silver 2");

  shown->ClaimChest();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<RewardsDialog>()); }));
  ASSERT_EQ(Open<RewardsDialog>()->LockerItems().size(), 1u);
  EXPECT_EQ(Open<RewardsDialog>()->Source(), GameConstants::RewardSource::LeagueChest);
  EXPECT_EQ(CountTo("claim_playerchest_v2.0"), 1u);
  // A second tap must send no second request, so the count of claims stays at one.
  shown->ClaimChest();
  EXPECT_EQ(CountTo("claim_playerchest_v2.0"), 1u) << "the claimed chest is forgotten";
  // The row is kept from before the refill, so the comparison below is one of identity: a rebuilt
  // row with equal texts would fail it.
  const engine::Ref<LeagueEntry> row = shown->Rows().at("league-bronze");
  Open<RewardsDialog>()->Dismiss();
  // The first half alone could still hold from the earlier fill right after the dismissal. Waiting
  // for the hidden claim button as well makes sure the screen shows the track as it is after the
  // claim.
  ASSERT_TRUE(RunUntil([&] { return !shown->Invalidated() && !shown->_claimChestButton->activeSelf(); }));
  EXPECT_EQ(shown->Rows().at("league-bronze"), row) << "a refill reuses the rows";
  EXPECT_EQ(ChestText(row, "Status"), "Collected");
}

// Sets up both kinds of leftovers at once: an opened chest still in the lockers and a chest of an
// ended track that was not yet claimed. Each must lead to its own rewards dialog, but only the
// second needs a claim request.
TEST_F(LeagueDialogTest, LeftoverOpenedChestsAreHandedOutOncePerRunAndLeftoverTrackChestsClaimedOnTheirOwn) {
  json::array lockers = store.Get("lockers").as_array();
  lockers.push_back(json::object{{"type", "OpenedLeagueChest"},
                                 {"lockerId", "locker-opened"},
                                 {"sku", store.Get("lockers").as_array()[0].as_object()["sku"]}});
  store.Set("lockers", lockers);
  json::object chests = store.Get("chests").as_object();
  chests["chestsToCollect"] = json::array{chests["playerChestProgressList"].as_array()[0]};
  store.Set("chests", chests);

  engine::Ref<LeagueDialog> shown = screen->Show(LeagueDialog::Display::Default);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<RewardsDialog>()); }));
  // The first pass finds the dialog awaited above still open. Each dialog is dismissed and a frame
  // run before the next wait, so that one dialog is not counted twice. If the second never comes,
  // the wait gives up and the size check below reports it.
  std::vector<std::size_t> itemCounts;
  // The leftover rewards and the automatic claim each open one rewards dialog.
  while (itemCounts.size() < 2 && RunUntil([&] { return static_cast<bool>(Open<RewardsDialog>()); })) {
    itemCounts.push_back(Open<RewardsDialog>()->LockerItems().size());
    Open<RewardsDialog>()->Dismiss();
    Frame();
  }
  EXPECT_EQ(itemCounts.size(), 2u);
  EXPECT_EQ(CountTo("claim_playerchest_v2.0"), 1u) << "the left-over chest is claimed without a tap";
  ASSERT_TRUE(RunUntil([&] { return !shown->Invalidated(); }));
  shown->Dismiss();
  Frame();

  engine::Ref<LeagueDialog> again = ShowFilled();
  // That something does not open can only be seen after giving it time, so the test lets time pass
  // before it looks.
  Pass(1.0f);
  EXPECT_FALSE(Open<RewardsDialog>()) << "the opened chests' rewards show once per run";
}

// The two sizes are the empty table, where the fill must still end and clear the invalidated mark,
// and a long one, where each distinct name needs its own row. The thresholds are ten times the
// position, so the last league, number 999, shows "9990+".
TEST_F(LeagueDialogTest, ATableOfNoOrAThousandLeaguesStillFillsTheScreen) {
  for (const int32_t tiers : {0, 1000}) {
    SCOPED_TRACE(tiers);
    json::array table;
    for (int32_t i = 0; i < tiers; ++i)
      table.push_back(
          json::object{{"name", "league-" + std::to_string(i)}, {"icon", ""}, {"pointCeiling", i * 10}});
    store.Set("leagues", table);
    // The table is replaced between rounds, so the view model's league data is invalidated before
    // the screen opens again; otherwise the second round could show the table of the first.
    leagues->InvalidateLeagues();
    engine::Ref<LeagueDialog> shown = ShowFilled();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Rows().size(), static_cast<std::size_t>(tiers));
    EXPECT_EQ(shown->_leagueChestTitle->text(), "1/3") << "the chest header does not depend on the table";
    if (tiers > 0) {
      EXPECT_EQ(TextOf(shown->Rows().at("league-999"), "Points"), "9990+");
    }
    shown->Dismiss();
    Frame();
  }
}

// The screen under the real tutorial: in portrait the first visit starts the
// league island when the tutorial may start one, and after that island the
// guide greets the screen once per load of the hub.
class LeagueTutorialTest : public WithTutorial<LeagueDialogTest> {
 protected:
  // The base set-up has to run first, because it creates the screen template and the application
  // object used here. The greeting is set on the template, before any instance is shown.
  void SetUp() override {
    WithTutorial<LeagueDialogTest>::SetUp();
    screen->_OrloLaunchVOLeagueScreen = "orlo_vox_league";
    monitor = h.App()->gameObject().AddComponent<ResolutionMonitor>();
    h.App()->ResolutionMonitor = monitor;
  }
  // Counts over the whole audio history, so the result is a running total and not the greetings of
  // one visit.
  static int Greetings() {
    const auto& posts = engine::AudioMiddleware::history();
    return static_cast<int>(std::count_if(posts.begin(), posts.end(),
                                          [](const auto& p) { return p.eventName == "orlo_vox_league"; }));
  }
  const AudioLayerUp audio;
  engine::Ref<ResolutionMonitor> monitor;
};

// The cases run in order within one tutorial session and build on each other. The fifth visit
// brings the total of greetings to 1, and the sixth, with the same tags, must leave it at 1.
// Moving a case would change the expected totals.
TEST_F(LeagueTutorialTest, PortraitStartsTheLeagueIslandOnceAllowedAndTheGuideGreetsOnceAfterIt) {
  using O = ResolutionMonitor::Orientation;
  struct Case {
    const char* name;
    O orientation;
    std::vector<std::string> tags;
    bool islandStarted;
    int greetings;  // after this visit
  };
  const std::vector<Case> cases = {
      {"portrait after the tutorial", O::Portrait, {"NUEComplete"}, true, 0},
      {"landscape", O::Landscape, {"NUEComplete"}, false, 0},
      {"tutorial not through", O::Portrait, {}, false, 0},
      {"another island running", O::Portrait, {"NUEComplete", "EventsIslandStarted"}, false, 0},
      {"league island done", O::Portrait, {"NUEComplete", "LeagueIslandCompleted"}, false, 1},
      {"greeted already", O::Portrait, {"NUEComplete", "LeagueIslandCompleted"}, false, 1},
  };
  StartTutorial({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor->SetCurrentOrientation(c.orientation);
    // The tags must replace those of the visit before: the first case saves the started tag, and
    // the landscape case right after it expects that tag to be absent.
    tutorial.SetTags(c.tags);
    engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
    ASSERT_TRUE(RunUntil([&] { return !update.running(); }));
    engine::Ref<LeagueDialog> shown = ShowFilled();
    ASSERT_TRUE(shown);
    // A start is awaited and ends the wait as soon as the tag is saved. The absence of a start has
    // no such event, so the other branch lets a fixed time pass and then checks.
    if (c.islandStarted) {
      EXPECT_TRUE(RunUntil([&] { return Saved(LeagueDialog::LeagueIslandStartedTag); }));
    } else {
      Pass(1.0f);
      EXPECT_FALSE(Saved(LeagueDialog::LeagueIslandStartedTag));
    }
    EXPECT_EQ(Greetings(), c.greetings);
    EXPECT_EQ(shown->_leagueChestTitle->text(), "1/3") << "the screen fills either way";
    shown->Dismiss();
    Frame();
  }
}

}  // namespace
}  // namespace Corvane::Test
