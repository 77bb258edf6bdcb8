/*
 * Runs the events view model against a scripted local gateway and checks both sides: what the
 * client holds and saves, and what the server received and stored. The first test follows one paid
 * run from listing to acknowledgement, with refusals on the way; the second covers enrolments that
 * fail. Steps within a test build on each other, so their order matters.
 */
#include "progression/events/RunBasedEventsTestSupport.h"

#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using RunBasedEvents::ModeType;
using RunBasedEvents::RunBasedEventsViewModel;
using namespace Corvane::Net;

// One run goes through its whole life here, so the run id and server state left by each step are
// the input of the next.
TEST_F(RunBasedEventsTest, EnrollingPaysTheFeeMakesTheEventActiveAndRetiringEndsTheRun) {
  auto vm = Start();
  auto events = vm->GetAllEvents();
  // Asking again while the list is cached gives back the same request object, not a second fetch.
  EXPECT_EQ(vm->GetAllEvents(), events);
  ASSERT_TRUE(Await(events));
  ASSERT_EQ(list->Events.size(), 2u);
  EXPECT_TRUE(list->Refreshed);
  EXPECT_EQ(list->Events[0]->EventName, "event-paid-name");
  EXPECT_EQ(list->Events[0]->EventCost, 50);
  EXPECT_FALSE(list->Events[0]->JoinedEvent);
  auto mode = vm->GetMode();
  ASSERT_TRUE(Await(mode));
  EXPECT_EQ(mode->Result()->Type(), ModeType::Standard);

  auto enrolled = vm->EnrollInEvent("event-paid");
  ASSERT_TRUE(Await(enrolled));
  ASSERT_FALSE(enrolled->IsFaulted()) << FaultOf(enrolled);
  EXPECT_EQ(enrolled->Result().enrollmentState, EnrollmentState::WayriderSelect);
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Event);
  EXPECT_EQ(vm->ActiveEventId(), "event-paid");
  EXPECT_EQ(PlayerPreferences::GetString(RunBasedEventsViewModel::ActiveEventIdKey, ""), "event-paid");
  // The mode is saved as an integer, and 2 is the value that stands for ModeType::Event in the
  // player settings.
  EXPECT_EQ(PlayerPreferences::GetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 0), 2);
  EXPECT_GE(listDrops, 1) << "the list is dropped after the server answered";
  EXPECT_EQ(server.RequestsTo(store.Path("enroll_in_event_v2.0")).at(0).body, R"({"id":"event-paid"})");

  auto active = vm->GetActiveEvent();
  ASSERT_TRUE(Await(active));
  ASSERT_TRUE(active->Result());
  EXPECT_EQ(active->Result()->EventID, "event-paid");
  EXPECT_TRUE(active->Result()->JoinedEvent);
  EXPECT_EQ(active->Result()->EnrollmentState, EnrollmentState::WayriderSelect);
  auto eventMode = vm->GetMode();
  ASSERT_TRUE(Await(eventMode));
  EXPECT_EQ(eventMode->Result()->Type(), ModeType::Event);
  // The inventory is dropped first so that the balance read next comes from the server and not
  // from before the fee was taken.
  inventory->InvalidatePlayerInventory();
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  EXPECT_EQ(wallet->Result().CurrencyGems, 50) << "the server took the fee";

  // Refusals keep the state and say why.
  auto again = vm->EnrollInEvent("event-paid");
  ASSERT_TRUE(Await(again));
  ASSERT_TRUE(again->IsFaulted());
  EXPECT_EQ(FaultOf(again),
            "Failed to set an event as Enroll: EVENT_ALREADY_ENROLLED (EVENT_ALREADY_ENROLLED)");
  auto bogus = vm->RetireFromEvent("run-unknown");
  ASSERT_TRUE(Await(bogus));
  EXPECT_NE(FaultOf(bogus).find("(EVENT_NOT_ACTIVE)"), std::string::npos) << FaultOf(bogus);
  // Only the next retire request gets the 500, which is why the same call with the same run id
  // succeeds further down.
  store.FailNext("retire_from_event_v2.0", ScriptedReply::Text("down", 500));
  const std::string run = active->Result()->PlayerEnrollmentId;
  auto cut = vm->RetireFromEvent(run);
  ASSERT_TRUE(Await(cut));
  EXPECT_TRUE(cut->IsFaulted());
  // A failed retire must leave the mode and the active event alone, since the run is still open on
  // the server.
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Event);
  EXPECT_EQ(vm->ActiveEventId(), "event-paid");

  auto retired = vm->RetireFromEvent(run);
  ASSERT_TRUE(Await(retired));
  ASSERT_FALSE(retired->IsFaulted()) << FaultOf(retired);
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard);
  EXPECT_FALSE(vm->ActiveEventId());
  auto last = vm->GetLastCompletedEvent();
  ASSERT_TRUE(Await(last));
  ASSERT_TRUE(last->Result());
  EXPECT_EQ(last->Result()->EventID, "event-paid");
  EXPECT_TRUE(last->Result()->CompletedEvent);
  EXPECT_FALSE(last->Result()->JoinedEvent);
  auto seen = vm->MarkEndCelebrationSeen(run);
  ASSERT_TRUE(Await(seen));
  auto none = vm->GetAllCompletedEvents();
  ASSERT_TRUE(Await(none));
  // With no completed run left the result is an empty optional, not an empty vector.
  EXPECT_FALSE(none->Result()) << "acknowledged runs leave the list";
}

// Covers a refusal by the server, which changes nothing, and a fault on the client after the
// server has already enrolled the player.
TEST_F(RunBasedEventsTest, EnrolmentRefusalsAndALostListFailAfterTheServerAnswered) {
  auto vm = Start();
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  auto data = store.Get("wallet").as_object();
  // 10 gems are fewer than the fee of 50 for "event-paid", so the enrolment has to be refused.
  data["currencyGems"] = 10;
  store.Set("wallet", data);
  ASSERT_TRUE(Await(vm->GetAllEvents()));
  auto poor = vm->EnrollInEvent("event-paid");
  ASSERT_TRUE(Await(poor));
  EXPECT_EQ(FaultOf(poor), "Failed to set an event as Enroll: INSUFFICIENT_FUNDS (INSUFFICIENT_FUNDS)");
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard);

  // Listed by the server but not in the cached list: the server enrols, the request fails.
  list->Clear();
  auto lost = vm->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(lost));
  EXPECT_TRUE(lost->IsFaulted());
  // Both enrolments reached the server: the one refused for lack of funds and the one that faulted
  // afterwards.
  EXPECT_EQ(CountTo("enroll_in_event_v2.0"), 2u);
  // Index 1 is "event-free": the server keeps the player joined although the client's request
  // faulted.
  EXPECT_TRUE(store.Get("events").at("activeEvents").at(1).at("joined").as_bool());
}

}  // namespace
}  // namespace Corvane::Test
