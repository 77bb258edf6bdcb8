/*
 * Checks the display rules of the event screens through static functions that take plain records,
 * so no widget or view model is built. Records are filled in by hand, and most tests walk a table
 * of cases, tagging each with SCOPED_TRACE so that a failure names its row. Only the tile test
 * needs localised text, which it installs for its own scope; the others compare keys, slots and
 * flags directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/LocalizationTestSupport.h"
#include "progression/events/AboutEventsDialog.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventProgressBar.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/EventRules.h"
#include "progression/events/JoinEventDialog.h"
#include "progression/events/ModeManager.h"
#include "progression/events/ModeSelectDialog.h"

namespace Corvane::Test::EventScreenTests {
namespace {

using namespace ::RunBasedEvents;

// The win position is stored as given, zero and negative included, which the progress bar cases
// rely on to place rewards outside the goal.
ProgressReward Reward(int32_t win, const char* sku) {
  ProgressReward reward;
  reward.RewardPosition = win;
  reward.Sku.Id = sku;
  return reward;
}

// The goal comes before the wins: Record(7, 4, ...) is 4 wins out of 7. Fields not named here keep
// their defaults, so a test sets further ones, such as the losses, itself.
EventInfo Record(int32_t goal, int32_t wins, std::vector<ProgressReward> rewards) {
  EventInfo info;
  info.EventID = "event";
  info.TotalWinGoal = goal;
  info.WinProgress = wins;
  info.ProgressRewards = std::move(rewards);
  return info;
}

TEST(EventTileTest, TheTileShowsTheFeeOrTheFreePlayAndCountsDownWithoutLeadingZeros) {
  ScopedTextSource texts{{"store_free_cost", "Free"}};
  EventInfo info;
  info.EntryCostCurrencyType = CurrencyType::Gems;
  info.EventCost = 50;
  EXPECT_EQ(EventEntry::CostText(info), R"(<sprite="Custom" name="Gems"> 50)");
  // The fee of 50 stays in the record, so this shows that a free play takes precedence over a fee
  // that is still set.
  info.FreePlaysRemaining = 1;
  EXPECT_EQ(EventEntry::CostText(info), "Free");
  info.WinProgress = 2;
  info.TotalWinGoal = 7;
  EXPECT_EQ(EventEntry::ProgressLabel(info), "2/7");

  // The suffixes go from the largest unit to the smallest; the expected texts depend on this
  // order.
  const std::array<std::string, 4> units{"d", "h", "m", "s"};
  struct Case {
    double seconds;
    const char* text;
  };
  // Units before the first nonzero one are dropped and fractions are cut, not rounded: 3723 is
  // 3600 + 120 + 3, hence 1h 2m 3s, and 59.9 gives 59s. Negative and NaN times count as zero,
  // which still prints 0s. The 1e30 row expects a capped time: 106481481481481 days and 11 hours
  // are about 9.2e18 seconds, which still fits a signed 64-bit integer.
  for (const Case& c : std::vector<Case>{{90, "Ends 1m 30s"},
                                         {26 * 3600.0, "Ends 1d 2h"},
                                         {3723, "Ends 1h 2m 3s"},
                                         {59.9, "Ends 59s"},
                                         {0, "Ends 0s"},
                                         {-40, "Ends 0s"},
                                         {std::numeric_limits<double>::quiet_NaN(), "Ends 0s"},
                                         {1e30, "Ends 106481481481481d 11h"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(EventEntry::CountdownText("Ends", units, c.seconds), c.text);
  }
}

// Slot i stands for win i + 1, so a goal of 7 gives slots 0 to 6 and a reward at win 3 sits in
// slot 2.
TEST(EventProgressBarTest, EachWinOfTheGoalHasASlotWithTheFirstRewardAtThatWin) {
  using S = EventProgressBar::Slot;
  struct Case {
    const char* name;
    EventInfo info;
    std::vector<S> slots;
    std::vector<std::string> skus;  // per slot, "" without a reward
    // The id of the next reward still to earn, or none when no reward within the goal is left.
    std::optional<std::string> next;
  };
  // In the first row 4 wins cover the reward at 3, so it is Completed, while the one at 7 is
  // Pending. Wins without a reward stay Empty even when already won. The last row separates the
  // two functions: a goal of 1000 yields no slots, yet NextReward still finds the reward at win 1.
  const std::vector<Case> cases{
      {"rewards at 3 and 7, 4 wins",
       Record(7, 4, {Reward(3, "a"), Reward(7, "b")}),
       {S::Empty, S::Empty, S::Completed, S::Empty, S::Empty, S::Empty, S::Pending},
       {"", "", "a", "", "", "", "b"},
       "b"},
      {"two rewards at one win",
       Record(2, 0, {Reward(1, "first"), Reward(1, "second")}),
       {S::Pending, S::Empty},
       {"first", ""},
       "first"},
      {"every reward earned",
       Record(2, 2, {Reward(1, "a"), Reward(2, "b")}),
       {S::Completed, S::Completed},
       {"a", "b"},
       std::nullopt},
      {"rewards for wins the goal does not have",
       Record(2, 0, {Reward(0, "x"), Reward(5, "y"), Reward(-1, "z")}),
       {S::Empty, S::Empty},
       {"", ""},
       std::nullopt},
      {"no goal", Record(0, 0, {Reward(1, "a")}), {}, {}, std::nullopt},
      {"a goal beyond the bar", Record(1000, 0, {Reward(1, "a")}), {}, {}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto slots = EventProgressBar::Slots(c.info);
    // This has to stop the test on a mismatch, because the loop below indexes the expected lists
    // by the actual slot count. Each row keeps skus as long as slots for the same reason.
    ASSERT_EQ(slots.size(), c.slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(slots[i].first, c.slots[i]);
      // The second member is empty for a win without a reward, so it is tested before it is read
      // and stands as an empty id in the table.
      EXPECT_EQ(slots[i].second ? slots[i].second->Sku.Id : std::string(), c.skus[i]);
    }
    const auto next = EventProgressBar::NextReward(c.info);
    EXPECT_EQ(next ? std::optional<std::string>(next->Sku.Id) : std::nullopt, c.next);
  }
  // The fill is wins over goal. A goal of zero or less is not divided by: 3 wins of -2 give a full
  // bar, not -1.5.
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(4, 7), 4.0f / 7.0f);
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(3, 0), 1.0f) << "a goal of 0 is a full bar";
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(3, -2), 1.0f);
}

TEST(EventDetailsTest, JoinButtonsAndTheHeroListFollowTheRecordAndTheRoster) {
  struct Case {
    const char* name;
    bool joined;
    int32_t freePlays;
    bool owns;
    bool pay, free;
  };
  // Owning an allowed hero and not having joined are needed for either button; the free play count
  // then picks which one. No row expects both.
  for (const Case& c : std::vector<Case>{{"fee due", false, 0, true, true, false},
                                         {"a free play left", false, 1, true, false, true},
                                         {"no allowed hero", false, 1, false, false, false},
                                         {"no allowed hero, fee due", false, 0, false, false, false},
                                         {"joined", true, 1, true, false, false}}) {
    SCOPED_TRACE(c.name);
    EventInfo info;
    info.JoinedEvent = c.joined;
    info.FreePlaysRemaining = c.freePlays;
    EXPECT_EQ(EventInfoCollectButton::PayShown(info, c.owns), c.pay);
    EXPECT_EQ(EventInfoCollectButton::FreePlayShown(info, c.owns), c.free);
  }
  EventInfo heroes;
  heroes.BannedWayriderIds = {"a", "b"};
  heroes.AvailableWayriderIds = {"c"};
  // The flag is true when the returned list holds the allowed heroes: one allowed against two
  // banned gives c with true.
  EXPECT_EQ(EventRules::ListedHeroes(heroes), (std::pair<std::vector<std::string>, bool>{{"c"}, true}));
  heroes.AvailableWayriderIds = {"c", "d"};
  EXPECT_EQ(EventRules::ListedHeroes(heroes), (std::pair<std::vector<std::string>, bool>{{"a", "b"}, false}))
      << "equal counts list the banned heroes";
}

TEST(ModeSelectionTest, OnlyTheSelectionShowsItsBorder) {
  EventInfo selected;
  selected.EventID = "b";
  EventInfo elsewhere;
  elsewhere.EventID = "z";
  struct Case {
    const char* name;
    const EventInfo* selected;
    ModeType mode;
    std::vector<bool> entries;
    bool standard, training;
  };
  // A selected event outranks the mode: the first row passes Standard, yet only the tile of b is
  // lit. In the last row z has no tile, so nothing is lit at all, and Standard does not step in as
  // a fallback.
  for (const Case& c : std::vector<Case>{
           {"a selected event", &selected, ModeType::Standard, {false, true}, false, false},
           {"training", nullptr, ModeType::Training, {false, false}, false, true},
           {"standard", nullptr, ModeType::Standard, {false, false}, true, false},
           {"event mode without a tile", &elsewhere, ModeType::Event, {false, false}, false, false}}) {
    SCOPED_TRACE(c.name);
    const ModeBorders borders = ModeSelectDialog::Borders({"a", "b"}, c.selected, c.mode);
    EXPECT_EQ(borders.Entries, c.entries);
    EXPECT_EQ(borders.Standard, c.standard);
    EXPECT_EQ(borders.Training, c.training);
  }
  using Button = Corvane::Scripts::UI::MainMenu::ModeSelectButton;
  // An event's own name serves as the text key, while Training hands back the match name it was
  // given. An event mode without an event yields no key, which differs from falling back to the
  // Standard key.
  auto event = std::make_shared<EventInfo>();
  event->EventName = "event-name";
  EXPECT_EQ(Button::ModeKey(::RunBasedEvents::RunBasedEvents(event), "TUTORIAL2"), "event-name");
  EXPECT_FALSE(Button::ModeKey(::RunBasedEvents::RunBasedEvents(nullptr), "TUTORIAL2"));
  EXPECT_EQ(Button::ModeKey(Training(), "TUTORIAL2"), "TUTORIAL2");
  EXPECT_EQ(Button::ModeKey(Standard(), "TUTORIAL2"), "eventStandard");
}

TEST(EventRefusalsTest, RefusalsNameWhatWentWrongAndTheRecapWrapsUpTheLastMatch) {
  using C = ApiErrorCode;
  // No value means that no message is due. The two functions treat the event codes in opposite
  // ways: EVENT_NOT_ENROLLABLE means no longer available when joining but is a generic error when
  // retiring, and EVENT_NOT_ACTIVE the reverse. A failure without a code is generic in both.
  EXPECT_EQ(JoinEventDialog::EnrolmentRefusal(C::INSUFFICIENT_FUNDS), std::nullopt);
  EXPECT_EQ(JoinEventDialog::EnrolmentRefusal(C::EVENT_NOT_ENROLLABLE), "eventNoLongerAvailable");
  EXPECT_EQ(JoinEventDialog::EnrolmentRefusal(C::EVENT_NOT_ACTIVE), "genericError");
  EXPECT_EQ(JoinEventDialog::EnrolmentRefusal(std::nullopt), "genericError");
  EXPECT_EQ(AboutEventsDialog::RetireFailure(C::EVENT_NOT_ACTIVE), "eventNoLongerAvailable");
  EXPECT_EQ(AboutEventsDialog::RetireFailure(C::EVENT_NOT_ENROLLABLE), "genericError");
  EXPECT_EQ(AboutEventsDialog::RetireFailure(std::nullopt), "genericError");

  // With 3 of 3 wins and 1 of 2 losses, neither count is past its total, and the result of the
  // last match alone decides the wrap-up.
  EventInfo run = Record(3, 3, {});
  run.TotalLosses = 2;
  run.LossesProgress = 1;
  EXPECT_EQ(EventRecapDialog::WrapUp(run, true), "Win");
  EXPECT_EQ(EventRecapDialog::WrapUp(run, false), "Loss");
  // Now both counts are past their totals, 4 of 3 and 3 of 2, and neither result of the last match
  // gives a wrap-up.
  run.WinProgress = 4;
  run.LossesProgress = 3;
  EXPECT_EQ(EventRecapDialog::WrapUp(run, true), std::nullopt);
  EXPECT_EQ(EventRecapDialog::WrapUp(run, false), std::nullopt);
}

}  // namespace
}  // namespace Corvane::Test::EventScreenTests
