/*
 * Tests the outro's league bar and the league promotion dialog. The bar's plan, values and pitches
 * are first checked as plain numbers, then whole runs are played and the recorded audio events
 * compared. The dialog tests add a promotion locker to the store, show the dialog from a template
 * and follow it through the rewards dialog until it is finished. One goes through leagues without
 * an animation, the other drives a small animator controller by taps.
 */
#include "progression/leagues/OutroLeagueProgress.h"

#include <gtest/gtest.h>

#include "engine/animation/RuntimeAnimatorController.h"

#include <cmath>

#include <boost/json.hpp>

#include "engine/audio/AudioMiddleware.h"
#include "progression/ScreenTestSupport.h"
#include "progression/leagues/LeaguePromotionDialog.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The three ids come first, then the points before and after the match and the target. Plan treats
// the record as a promotion when `to` is at least `nextTarget`.
TrackProgress::LeagueProgress Progress(const char* start, const char* current, const char* next, int32_t from,
                                       int32_t to, int32_t nextTarget) {
  TrackProgress::LeagueProgress p;
  p.StartId = start;
  p.CurrentId = current;
  p.NextId = next;
  p.StartLeaguePoints = from;
  p.FinalLeaguePoints = to;
  p.NextLeaguePoints = nextTarget;
  return p;
}

TEST(OutroLeagueProgressTest, TheBarFillsWithinTheLeagueAndAcrossAPromotion) {
  // A league begins at its number, and the two tables differ in whether anything lies above gold.
  // That decides what the second fill of a promotion is measured against.
  const std::vector<League> three{{"bronze", "", 0}, {"silver", "", 100}, {"gold", "", 300}};
  const std::vector<League> four{
      {"bronze", "", 0}, {"silver", "", 100}, {"gold", "", 300}, {"mythic", "", 600}};
  // Expected ends of one fill: the bar's value at ratios 0 and 1, and the pitch at both ends.
  struct Bar {
    float from, to, pitchFrom, pitchTo;
  };
  struct Case {
    const char* name;
    std::vector<League> leagues;
    TrackProgress::LeagueProgress progress;
    std::string gain;
    bool full;
    // Empty for the plans that are full at once, which hold no fills.
    std::vector<Bar> bars;
  };
  // Without promotion, 120 to 180 in silver is 20/200 to 80/200, with the pitch ending at 20/80.
  // With promotion, 250 starts at 150/200 and fills to the top; the second bar then reaches 20 of
  // gold's 300, its pitch starting at 220/300. With nothing above gold, that bar fills its own 20
  // points to 1. The last two cases are full because gold to gold spans 0, and because 100 points
  // are 0 into silver.
  const std::vector<Case> cases{
      {"no promotion",
       three,
       Progress("silver", "silver", "gold", 120, 180, 300),
       "+60",
       false,
       {{0.1f, 0.4f, 0.0f, 0.25f}}},
      {"a promotion with a league above",
       four,
       Progress("silver", "gold", "gold", 250, 320, 300),
       "+70",
       false,
       {{0.75f, 1.0f, 0.0f, 0.75f}, {0.0f, 20.0f / 300.0f, 220.0f / 300.0f, 1.0f}}},
      {"a promotion into the top league",
       three,
       Progress("silver", "gold", "gold", 250, 320, 300),
       "+70",
       false,
       {{0.75f, 1.0f, 0.0f, 0.75f}, {0.0f, 1.0f, 1.0f, 1.0f}}},
      {"a span of 0", three, Progress("gold", "gold", "gold", 400, 450, 9999), "+50", true, {}},
      {"a target of 0", three, Progress("silver", "silver", "gold", 100, 100, 300), "+0", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LeagueBarPlan> plan = OutroLeagueProgress::Plan(c.progress, c.leagues);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->GainText, c.gain);
    EXPECT_EQ(plan->Full, c.full);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(plan->Fills.size(), c.bars.size());
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      SCOPED_TRACE(i);
      const LeagueBarFill& fill = plan->Fills[i];
      EXPECT_FLOAT_EQ(OutroLeagueProgress::BarValue(fill, 0.0f), c.bars[i].from);
      EXPECT_FLOAT_EQ(OutroLeagueProgress::BarValue(fill, 1.0f), c.bars[i].to);
      // Ratios of -1 and 2 must give the pitches at the two ends, which shows that the ratio is
      // clamped. The bar's value is not clamped, so it is read at exactly 0 and 1 above.
      EXPECT_FLOAT_EQ(OutroLeagueProgress::Pitch(fill, -1.0f), c.bars[i].pitchFrom);
      EXPECT_FLOAT_EQ(OutroLeagueProgress::Pitch(fill, 2.0f), c.bars[i].pitchTo);
    }
  }
}

TEST(OutroLeagueProgressTest, LeaguesMissingFromTheTablePlayNothingAndEmptySpansAreFull) {
  const std::vector<League> three{{"bronze", "", 0}, {"silver", "", 100}, {"gold", "", 300}};
  // Each of the three ids is missing in turn, and then the table is empty; any one of these is
  // enough for no plan.
  EXPECT_FALSE(OutroLeagueProgress::Plan(Progress("silver", "lost", "gold", 1, 2, 300), three));
  EXPECT_FALSE(OutroLeagueProgress::Plan(Progress("lost", "silver", "gold", 1, 2, 300), three));
  EXPECT_FALSE(OutroLeagueProgress::Plan(Progress("silver", "silver", "lost", 1, 2, 300), three));
  EXPECT_FALSE(OutroLeagueProgress::Plan(Progress("silver", "silver", "gold", 1, 2, 300), {}));
  EXPECT_EQ(OutroLeagueProgress::GetLeague("silver", three, true)->LeagueName, "gold");
  // Gold is the last entry, so asking for the league after it returns gold itself.
  EXPECT_EQ(OutroLeagueProgress::GetLeague("gold", three, true)->LeagueName, "gold");
  // The whole is 0 and the final pitch is not a number. Pitch first computes NaN, finds its
  // fallback pitchEnd to be NaN too, and ends at 1.
  const LeagueBarFill empty{5.0f, 10.0f, 0.0f, 0.0f, std::nanf("")};
  EXPECT_FLOAT_EQ(OutroLeagueProgress::BarValue(empty, 0.5f), 1.0f) << "a span of 0 is a full bar";
  // A negative whole is treated like 0: the bar is full instead of running backwards.
  EXPECT_FLOAT_EQ(OutroLeagueProgress::BarValue({0.0f, 1.0f, -3.0f, 0.0f, 1.0f}, 0.5f), 1.0f);
  EXPECT_FALSE(std::isnan(OutroLeagueProgress::Pitch(empty, 0.5f)));
}

// The outro bar on the audio layer, which records every post.
class OutroLeagueBarTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The audio layer is shared by the whole process, so it is started here just when nobody has
    // done so. ownsAudio then keeps TearDown from ending a layer that this fixture did not start.
    if (!engine::AudioMiddleware::IsInitialized()) {
      ASSERT_EQ(engine::AudioMiddleware::Init(engine::AudioInitSettings{}), engine::AudioResult::Success);
      ownsAudio = true;
    }
  }
  void TearDown() override {
    if (ownsAudio) engine::AudioMiddleware::Term();
    ScreenTest::TearDown();
  }
  bool ownsAudio = false;
};

TEST_F(OutroLeagueBarTest, EachFillLoopsItsSoundUntilTheBarIsSetAndAZeroDurationFillsAtOnce) {
  const std::vector<League> four{
      {"bronze", "", 0}, {"silver", "", 100}, {"gold", "", 300}, {"mythic", "", 600}};
  // The zero duration has to produce the same events as the timed run, not skip the sound.
  for (const float seconds : {0.5f, 0.0f}) {
    SCOPED_TRACE(seconds);
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Outro");
    engine::Ref<OutroLeagueProgress> bar = g->AddComponent<OutroLeagueProgress>();
    // No animator is assigned, so SetProgress does nothing and the run is judged by its text and
    // its sound.
    bar->_addingText = engine::GameObject::Create("Gain")->AddComponent<engine::Text>();
    // The history would otherwise still hold the events of earlier runs, including the previous
    // turn of this loop.
    engine::AudioMiddleware::ClearHistory();
    engine::RoutineHandle run = h.App()->StartCoroutine(bar->RunLeagueProgress(
        Progress("silver", "gold", "gold", 250, 320, 300), four, seconds, std::nullopt));
    ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
    EXPECT_EQ(bar->_addingText->text(), "+70");
    EXPECT_FALSE(bar->SoundRunning());
    std::vector<std::string> posted;
    for (const auto& record : engine::AudioMiddleware::history()) posted.push_back(record.eventName);
    // A promotion plays two fills. Play and stop alternate, so the first loop has ended before the
    // second begins.
    EXPECT_EQ(posted, (std::vector<std::string>{"UI_ProgressBarLoop_play", "UI_ProgressBarLoop_stop",
                                                "UI_ProgressBarLoop_play", "UI_ProgressBarLoop_stop"}));
    engine::Destroy(g);
  }
}

class LeaguePromotionDialogTest : public ScreenTest {};

TEST_F(LeaguePromotionDialogTest, ALeagueWithoutAnimationGoesStraightToThePromotionAwards) {
  Add<InventoryViewModel>();
  json::array lockers = store.Get("lockers").as_array();
  // The new locker borrows the sku of the store's first one, so it refers to an item that the
  // store's data already uses.
  lockers.push_back(json::object{{"type", "LeaguePromotionAward"},
                                 {"lockerId", "locker-promo"},
                                 {"sku", lockers[0].as_object()["sku"]}});
  store.Set("lockers", lockers);
  engine::Ref<LeaguePromotionDialog> promotion = DialogTemplate<LeaguePromotionDialog>("Promotion");
  promotion->_rewardsDialogPrefab = DialogTemplate<RewardsDialog>("RewardsDialog");
  // Silver has an object without an animator and gold has no object at all; both must lead
  // straight to the awards.
  promotion->leagueObjects["league-silver"] = engine::GameObject::Create("NoAnimator");
  for (const char* league : {"league-silver", "league-gold"}) {
    SCOPED_TRACE(league);
    engine::Ref<LeaguePromotionDialog> shown = promotion->Show(league);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->NewLeagueName(), league);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<RewardsDialog>()); }));
    engine::Ref<RewardsDialog> rewards = Open<RewardsDialog>();
    // The store holds at least one other locker, but the dialog may list just the promotion award.
    ASSERT_EQ(rewards->LockerItems().size(), 1u);
    EXPECT_EQ(rewards->LockerItems()[0].LockerId, "locker-promo");
    EXPECT_FALSE(shown->Finished()) << "the awards are shown first";
    rewards->Dismiss();
    // Dismissed, the dialog is gone: the rewards flow takes that as finished.
    ASSERT_TRUE(RunUntil([&] { return !shown || shown->Finished(); }));
    EXPECT_TRUE(!shown || !shown->IsOpen());
  }
}

// The animated path: "Play" leads to "Enter", a tap asks for "Exit" once, and
// the awards follow the exit.
TEST_F(LeaguePromotionDialogTest, TheLeaguesAnimationPlaysUntilATapEndsItThenTheAwardsFollow) {
  Add<InventoryViewModel>();
  json::array lockers = store.Get("lockers").as_array();
  lockers.push_back(json::object{{"type", "LeaguePromotionAward"},
                                 {"lockerId", "locker-promo"},
                                 {"sku", lockers[0].as_object()["sku"]}});
  store.Set("lockers", lockers);
  std::string error;
  // Idle goes to Enter on "Play", and Enter goes to Exit on "Exit". With no exit time and no blend
  // duration, the triggers alone move the states. Enter's clip loops, so it does not end by
  // itself.
  auto controller = engine::RuntimeAnimatorController::Parse(
      R"({"parameters": [{"name": "Play", "type": "Trigger"}, {"name": "Exit", "type": "Trigger"},)"
      R"(   {"name": "ReturnIdle", "type": "Trigger"}],)"
      R"( "clips": [{"name": "Loop", "length": 1, "loop": true}],)"
      R"( "layers": [{"name": "Base Layer", "states": [)"
      R"(   {"name": "Idle", "transitions": [{"to": "Enter", "conditions": [{"parameter": "Play", "mode": "If"}],)"
      R"(     "hasExitTime": false, "duration": 0}]},)"
      R"(   {"name": "Enter", "clip": "Loop", "transitions": [{"to": "Exit",)"
      R"(     "conditions": [{"parameter": "Exit", "mode": "If"}], "hasExitTime": false, "duration": 0}]},)"
      R"(   {"name": "Exit"}]}]})",
      "Promotion", &error);
  ASSERT_TRUE(controller) << error;
  engine::Ref<LeaguePromotionDialog> promotion = DialogTemplate<LeaguePromotionDialog>("Promotion");
  promotion->_rewardsDialogPrefab = DialogTemplate<RewardsDialog>("RewardsDialog");
  // The league's art is part of the dialog's template.
  engine::Ref<engine::GameObject> templateArt = Child(promotion->gameObject(), "SilverArt");
  // Hidden in the template, so that finding the copy's art active later shows that the dialog
  // switched it on.
  templateArt->SetActive(false);
  templateArt->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
  promotion->leagueObjects["league-silver"] = templateArt;

  engine::Ref<LeaguePromotionDialog> shown = promotion->Show("league-silver");
  ASSERT_TRUE(shown);
  // The copy's map has to point at the copied art; an entry still naming the template's object
  // would animate something that is not on screen.
  engine::Ref<engine::GameObject> art = shown->leagueObjects["league-silver"];
  ASSERT_TRUE(art && art != templateArt) << "the copy animates its own art";
  engine::Ref<engine::Animator> animator = art->GetComponent<engine::Animator>();
  ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Enter"); }));
  EXPECT_TRUE(art->activeSelf()) << "the league's art is shown";
  // Two seconds cover two rounds of the one-second clip, so still being in Enter is not a matter
  // of timing.
  Pass(2.0f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Enter")) << "the animation waits for a tap";
  EXPECT_FALSE(Open<RewardsDialog>());
  // Both taps come before the animator has advanced. Taking the transition uses the trigger up, so
  // it must read false once the awards are open.
  shown->OnTapped();
  shown->OnTapped();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<RewardsDialog>()); }));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Exit"));
  EXPECT_FALSE(animator->GetBool("Exit")) << "one exit asked and taken, the second tap asks nothing";
  EXPECT_EQ(Open<RewardsDialog>()->LockerItems()[0].LockerId, "locker-promo");
  EXPECT_FALSE(shown->Finished());
  Open<RewardsDialog>()->Dismiss();
  ASSERT_TRUE(RunUntil([&] { return !shown || shown->Finished(); }));
}

}  // namespace
}  // namespace Corvane::Test
