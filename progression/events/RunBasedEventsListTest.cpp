/*
 * Tests how the events view model keeps its list, its stored mode and selection, and its seen
 * events in step with the server. Stored preferences and server data are set before Start, and the
 * first list fetch then checks the one against the other. The fixture counts list drops, selection
 * changes and mode changes; tests reset these counters just before the step they measure.
 */
#include "progression/events/RunBasedEventsTestSupport.h"

#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"
#include "engine/PlayerPrefs.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using RunBasedEvents::EventInfoPtr;
using RunBasedEvents::ModeType;
using RunBasedEvents::RunBasedEventsViewModel;

// A joined event counts by its end and one not joined by its cut-off. The joined event gives now +
// 40,000 and the other now + 20,000, so the refresh is due at now + 20,000.
TEST_F(RunBasedEventsTest, TheListRefreshesAtTheEarliestEndOrCutoffOnTheServerClock) {
  const int64_t now = store.ServerTime();
  auto events = store.Get("events").as_object();
  auto& active = events["activeEvents"].as_array();
  active[0].as_object()["joined"] = true;
  active[0].as_object()["eventData"].as_object()["endTime"] = now + 40'000;
  active[0].as_object()["eventData"].as_object()["cutoffTime"] = now + 5'000;  // not read: joined
  active[1].as_object()["eventData"].as_object()["cutoffTime"] = now + 20'000;
  active[1].as_object()["eventData"].as_object()["endTime"] = now + 10'000;  // not read: not joined
  store.Set("events", events);
  auto vm = Start();
  auto first = vm->GetAllEvents();
  ASSERT_TRUE(Await(first));
  listDrops = 0;
  // By now + 18,000 both ignored times, 5,000 and 10,000, have passed. No drop up to here shows
  // that neither of them set the timer.
  ASSERT_TRUE(RunUntilServerTime(static_cast<double>(now + 18'000)));
  EXPECT_EQ(listDrops, 0);
  ASSERT_TRUE(RunUntil([&] { return listDrops == 1; }, 0.25f));
  EXPECT_GE(ServerNow(), static_cast<double>(now + 20'000));
  EXPECT_LT(ServerNow(), static_cast<double>(now + 23'000)) << "about a second after the cut-off";

  // No time at all: no timer, and the one before stops.
  for (auto& view : active) {
    view.as_object()["eventData"].as_object()["endTime"] = nullptr;
    view.as_object()["eventData"].as_object()["cutoffTime"] = nullptr;
  }
  store.Set("events", events);
  auto second = vm->GetAllEvents();
  ASSERT_TRUE(Await(second));
  listDrops = 0;
  Pass(60, 1.0f);
  EXPECT_EQ(listDrops, 0);
}

TEST_F(RunBasedEventsTest, StoredStateIsValidatedByTheFirstListAndModeSelectionsChangeOnlyWhatTheySay) {
  // No event in the server's list has this id, so the first fetch has to clear it and return the
  // mode to Standard.
  PlayerPreferences::SetString(RunBasedEventsViewModel::ActiveEventIdKey, "gone");
  PlayerPreferences::SetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 2);
  auto vm = Start();
  auto events = vm->GetAllEvents();
  ASSERT_TRUE(Await(events));
  EXPECT_FALSE(events->IsFaulted());
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard);
  EXPECT_FALSE(vm->ActiveEventId());
  EXPECT_EQ(PlayerPreferences::GetString(RunBasedEventsViewModel::ActiveEventIdKey, "x"), "");

  selectionChanges = modeChanges = 0;
  auto same = vm->SetStandardMode();
  ASSERT_TRUE(Await(same));
  // False means that nothing changed, not that the request failed; no selection event is raised
  // either.
  EXPECT_FALSE(same->Result()) << "already the selection";
  EXPECT_EQ(selectionChanges, 0);
  const EventInfoPtr open = list->Events[1];
  auto select = vm->SetSelectedEvent(open);
  ASSERT_TRUE(Await(select));
  EXPECT_TRUE(select->Result());
  EXPECT_EQ(vm->SelectedEvent(), open);
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(modeChanges, 0) << "an event not joined only becomes the selection";
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard);
  auto twice = vm->SetSelectedEvent(open);
  ASSERT_TRUE(Await(twice));
  EXPECT_FALSE(twice->Result());
  auto training = vm->SetTrainingMode();
  ASSERT_TRUE(Await(training));
  EXPECT_TRUE(training->Result());
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Training);
  // Choosing Training also drops the selected event, although that event was never joined.
  EXPECT_FALSE(vm->SelectedEvent());
  EXPECT_EQ(PlayerPreferences::GetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 0), 1);

  // Unseen events: all of them, until the list is marked seen.
  auto unseen = vm->GetUnseenEvents();
  ASSERT_TRUE(Await(unseen));
  EXPECT_EQ(unseen->Result(), (std::vector<std::string>{"event-paid", "event-free"}));
  // Here "old" matches no current event and has no effect, while "event-paid" counts as seen,
  // which leaves "event-free".
  engine::PlayerPrefs::SetString(RunBasedEventsViewModel::LastSeenEventsKey, "event-paid,old");
  auto one = vm->GetUnseenEvents();
  ASSERT_TRUE(Await(one));
  EXPECT_EQ(one->Result(), std::vector<std::string>{"event-free"});
  // Overwrites the stored ids with those of the current list, so "old" disappears instead of
  // piling up.
  vm->SetCurrentEventsSeen();
  EXPECT_EQ(engine::PlayerPrefs::GetString(RunBasedEventsViewModel::LastSeenEventsKey, ""),
            "event-paid,event-free");

  auto config = vm->GetEventsConfig();
  ASSERT_TRUE(Await(config));
  ASSERT_TRUE(config->Result());
  EXPECT_EQ(config->Result()->FeatureUnlockLevel, 5);
  // The same request object comes back, so a configuration that has been fetched is not asked for
  // again.
  EXPECT_EQ(vm->GetEventsConfig(), config);
}

TEST_F(RunBasedEventsTest, ALockedFeatureOrARefusedListClearsTheListAndLeavesEventMode) {
  // A stored number that matches no mode reads as Standard, and reading it leaves the stored value
  // alone.
  PlayerPreferences::SetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 7);
  auto vm = Start();
  auto mode = vm->GetMode();
  ASSERT_TRUE(Await(mode));
  EXPECT_EQ(mode->Result()->Type(), ModeType::Standard);
  EXPECT_EQ(PlayerPreferences::GetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 0), 7) << "not written";

  ASSERT_TRUE(Await(vm->GetAllEvents()));
  ASSERT_EQ(list->Events.size(), 2u);
  store.Set("eventsUnlocked", false);
  // The unlock state and the list are held separately, so both are dropped to make the next ask
  // see the server's change.
  vm->InvalidateFeatureUnlocked();
  vm->InvalidateEvents();
  auto locked = vm->GetAllEvents();
  ASSERT_TRUE(Await(locked));
  EXPECT_EQ(FaultOf(locked), "Events feature is not unlocked. (EVENTS_FEATURE_NOT_UNLOCKED)");
  EXPECT_TRUE(list->Events.empty());
  EXPECT_NE(vm->GetAllEvents(), locked) << "a faulted list is dropped at the next ask";

  store.Set("eventsUnlocked", true);
  vm->InvalidateFeatureUnlocked();
  vm->InvalidateEvents();
  // The feature is unlocked again here, so this refusal comes from the list request itself. It
  // ends in the same fault code as the locked case, with a different message.
  store.FailNext("get_all_events_v2.0",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":383006}})"));
  auto refused = vm->GetAllEvents();
  ASSERT_TRUE(Await(refused));
  EXPECT_EQ(FaultOf(refused),
            "Player must reach requisite level to receive event data. Error Code EVENTS_FEATURE_NOT_UNLOCKED "
            "(EVENTS_FEATURE_NOT_UNLOCKED)");
  // No invalidation is needed before this ask, because the faulted list does not outlive it.
  store.FailNext("get_all_events_v2.0",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":568002}})"));
  auto other = vm->GetAllEvents();
  ASSERT_TRUE(Await(other));
  EXPECT_EQ(FaultOf(other), "Failed to get all events. Error Code UNKNOWN_ERROR (UNKNOWN_ERROR)");
  auto found = vm->FindEvent("event-free");
  ASSERT_TRUE(Await(found));
  ASSERT_TRUE(found->Result()) << "the next list fetch works again";
  // Looking for no event gives an empty result.
  auto missing = vm->FindEvent(std::nullopt);
  ASSERT_TRUE(Await(missing));
  EXPECT_FALSE(missing->Result());
}

}  // namespace
}  // namespace Corvane::Test
