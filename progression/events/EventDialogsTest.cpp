/*
 * Runs the event dialogs, tiles, progress bar and mode widgets against an in-memory gateway and
 * checks what the player would see. The fixture loads the gateway's events and supplies builders
 * that wire only the parts a test reads; a test then shows a copy of a template, waits with
 * RunUntil for the screen to settle, and reads its labels and active flags. Server-side cases are
 * made by editing the store, after which cached client data has to be invalidated where the screen
 * relies on it. Request counts show whether an action reached the gateway, and how often.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/LocalizationTestSupport.h"
#include "decks/DeckViewModel.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "progression/ScreenTestSupport.h"
#include "progression/events/AboutEventsDialog.h"
#include "progression/events/EventDetails.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventInfoDialog.h"
#include "progression/events/EventProgressBar.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/EventRules.h"
#include "progression/events/JoinEventDialog.h"
#include "progression/events/ModeManager.h"
#include "progression/events/ModeSelectDialog.h"
#include "progression/events/RunBasedEventsTestSupport.h"
#include "rewards/CardExplosion.h"
#include "store/InsufficientFundsDialog.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test::EventDialogTests {
namespace {

using namespace ::RunBasedEvents;
namespace json = boost::json;

// The event screens over the gateway's two events ("event-paid": 50 gems,
// "event-free": one free play; 3 wins, 2 losses, a reward at the first
// win), each screen built as a template with the parts the test reads.
class EventDialogsTest : public RunBasedEventsTest {
 protected:
  // The order matters: the hero is added before the deck view model exists, and the events are
  // loaded before their records are given pictures. The message and recap templates come last and
  // are shared by the dialogs under test.
  void SetUp() override {
    RunBasedEventsTest::SetUp();
    decks.AddHero("hero-1", true);  // the events allow hero-1
    Add<DeckViewModel>();           // the hero roster the join buttons ask
    events = Start();
    auto all = events->GetAllEvents();
    ASSERT_TRUE(Await(all));
    ASSERT_EQ(list->Events.size(), 2u);
    // The pictures are put straight into the list's shared records, so a record fetched later with
    // Event, or copied from one, already carries a sprite.
    for (const EventInfoPtr& info : list->Events) info->MainMenuSprite.SetValue(Art());

    message = DialogTemplate<MessageDialog>("MessageDialog");
    message->_title = Text(message->gameObject(), "Title");
    message->_message = Text(message->gameObject(), "Message");
    recap = DialogTemplate<EventRecapDialog>("EventRecapDialog");
    recap->_eventProgressLabel = Text(recap->gameObject(), "Progress");
    recap->_eventRecapTitle = Text(recap->gameObject(), "Title");
  }
  static engine::Ref<engine::Sprite> Art() {
    return engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
  }
  // Builds a tile with separate joined and not joined panels and a loss marker prefab. The marker
  // is its own root and not a child of the tile, so the children counted under Losses are just the
  // copies the tile makes.
  engine::Ref<EventEntry> Tile(engine::GameObject& parent) {
    engine::Ref<engine::GameObject> g = Child(parent, "Tile");
    engine::Ref<EventEntry> tile = g->AddComponent<EventEntry>();
    tile->_eventTitle = Text(*g, "Title");
    tile->_eventCost = Text(*g, "Cost");
    tile->_wins = Text(*g, "Wins");
    tile->_timer = Text(*g, "Timer");
    tile->_eventBorder = Child(*g, "Border");
    tile->_joinedEvent = Child(*g, "Joined");
    tile->_notJoinedEvent = Child(*g, "NotJoined");
    tile->_lossesMarkersParent = Child(*g, "Losses");
    tile->_newEventBadge = Child(*g, "New");
    engine::Ref<engine::GameObject> marker = engine::Template::NewRoot("Loss");
    marker->AddComponent<engine::RectTransform>();
    engine::Ref<EventLossesBox> box = marker->AddComponent<EventLossesBox>();
    box->_checkMark = Child(*marker, "Tick");
    // The tick starts hidden, so a visible one in a test was switched on by the tile.
    box->_checkMark->SetActive(false);
    tile->_lossesMarkerPrefab = box;
    return tile;
  }
  // Builds a bar whose reward slots and dividers go under separate parents. Slot and divider
  // prefabs are roots of their own, so neither counts as content of the bar before it is filled.
  engine::Ref<EventProgressBar> Bar(engine::GameObject& parent) {
    engine::Ref<engine::GameObject> g = Child(parent, "Bar");
    engine::Ref<EventProgressBar> bar = g->AddComponent<EventProgressBar>();
    bar->_eventRewardParent = Child(*g, "Rewards");
    bar->_progressBarParent = Child(*g, "Dividers");
    engine::Ref<engine::GameObject> slot = engine::Template::NewRoot("Slot");
    slot->AddComponent<engine::RectTransform>();
    engine::Ref<EventRewardButton> button = slot->AddComponent<EventRewardButton>();
    button->_reward = Child(*slot, "Pending");
    button->_rewardCompleted = Child(*slot, "Done");
    bar->_eventRewardButtonPrefab = button;
    bar->_eventProgressBarDividerPrefab = engine::Template::NewRoot("Divider");
    return bar;
  }
  // Both outcomes a failed join can lead to are wired here: the shared message dialog and the
  // dialog for too few gems. Tests tell them apart by the type that Open finds.
  engine::Ref<JoinEventDialog> JoinTemplate() {
    engine::Ref<JoinEventDialog> join = DialogTemplate<JoinEventDialog>("JoinEventDialog");
    engine::GameObject& root = join->gameObject();
    join->_joinCostLabel = Text(root, "Cost");
    join->_joinEventText = Text(root, "Confirm");
    join->_totalCurrency = Text(root, "Balance");
    join->_joinCostButton = Child(root, "Pay");
    join->_freeplayButton = Child(root, "Free");
    join->_messageDialog = message;
    engine::Ref<InsufficientFundsDialog> poor = DialogTemplate<InsufficientFundsDialog>("InsufficientFunds");
    join->_insufficientFundsDialog = poor;
    return join;
  }
  // Hands out the list's own record and not a copy, so a change made through it is seen by the
  // screens too. Tests that alter fields for one case copy the record first. An unknown id gives
  // null.
  EventInfoPtr Event(const std::string& id) const {
    for (const EventInfoPtr& info : list->Events)
      if (info->EventID == id) return info;
    return nullptr;
  }
  // Joins title and message with a bar, so one comparison covers both: title "Oops" and message
  // "Gone" give "Oops|Gone". An untitled message starts with the bar, and an empty string means
  // that no message dialog is open.
  std::string MessageShown() const {
    engine::Ref<MessageDialog> shown = Open<MessageDialog>();
    return shown ? shown->_title->text() + "|" + shown->_message->text() : "";
  }

  // Only these keys have texts. The tests expect a key without one to appear as itself, which is
  // why labels are compared with "store_free_cost" or "eventStandard".
  ScopedTextSource texts{{"confirmJoinEvent", "Join {0}?"},
                         {"errorTitle", "Oops"},
                         {"eventNoLongerAvailable", "Gone"},
                         {"genericError", "Failed"},
                         {"confirmEventRetire", "Retire from {0}?"},
                         {"eventCompleted!", "Completed"},
                         {"EventProgress", "Progress"},
                         {"reachLevelToUnlock", "Reach level {0}"}};
  engine::Ref<RunBasedEventsViewModel> events;
  engine::Ref<MessageDialog> message;
  engine::Ref<EventRecapDialog> recap;
};

// Shows one template for three records in turn and checks that the join buttons and hero rules
// follow the record, while progress, loss markers and rewards stay the same.
TEST_F(EventDialogsTest, TheInfoDialogShowsTheGatewaysEvent) {
  engine::Ref<EventInfoDialog> tmpl = DialogTemplate<EventInfoDialog>("EventInfoDialog");
  engine::GameObject& root = tmpl->gameObject();
  tmpl->_eventEntry = Tile(root);
  tmpl->_eventProgressBar = Bar(root);
  tmpl->_eventProgressLabel = Text(root, "Progress");
  engine::Ref<engine::GameObject> pay = Child(root, "Pay");
  tmpl->_eventInfoCollectButton = pay->AddComponent<EventInfoCollectButton>();
  tmpl->_eventInfoCollectButton->_eventCost = Text(*pay, "Fee");
  tmpl->_eventFreeplayButton = Child(root, "Free");
  engine::Ref<engine::GameObject> rules = Child(root, "Rules");
  tmpl->_eventRules = rules->AddComponent<EventRules>();
  tmpl->_eventRules->_wayridersHeader = Child(*rules, "HeroHeader");
  tmpl->_eventRules->_noEligibleWayriders = Child(*rules, "NoHero");

  // A copy of the free event that bans hero-1 and allows only a hero the player lacks.
  auto banning = std::make_shared<EventInfo>(*Event("event-free"));
  // Banning the only hero the player owns and allowing one the player lacks leaves no hero to
  // enter with. The copy keeps the list's record unchanged for the second case.
  banning->BannedWayriderIds = {"hero-1"};
  banning->AvailableWayriderIds = {"hero-9"};
  struct Case {
    const char* name;
    EventInfoPtr info;
    bool pay, free, heroes;
    const char* cost;
  };
  // The third case still costs nothing but expects neither button, so a free play alone is not
  // enough to offer the join. Its name repeats "event-free" because the expected title is built
  // from it; the trace text tells the two apart.
  for (const Case& c : std::vector<Case>{
           {"event-paid", Event("event-paid"), true, false, false, R"(<sprite="Custom" name="Gems"> 50)"},
           {"event-free", Event("event-free"), false, true, false, "store_free_cost"},
           {"event-free", banning, false, false, true, "store_free_cost"}}) {
    SCOPED_TRACE(c.heroes ? "without an allowed hero" : c.name);
    engine::Ref<EventInfoDialog> shown = ShowOnAppStack(*tmpl, true);
    ASSERT_TRUE(shown);
    shown->Init(c.info, false);
    ASSERT_TRUE(RunUntil([&] { return shown->Ready(); }));
    // No win has been made yet and the goal is 3, hence "0/3".
    EXPECT_EQ(shown->_eventProgressLabel->text(), "0/3");
    EXPECT_EQ(shown->_eventEntry->_eventTitle->text(), std::string(c.name) + "-name");
    EXPECT_EQ(shown->_eventEntry->_eventCost->text(), c.cost);
    // Two losses end the run, so two markers are expected even though none has been taken.
    EXPECT_EQ(shown->_eventEntry->_lossesMarkersParent->transform().childCount(), 2);
    EXPECT_TRUE(shown->_eventEntry->_notJoinedEvent->activeSelf());
    EXPECT_EQ(shown->_eventInfoCollectButton->gameObject().activeSelf(), c.pay);
    EXPECT_EQ(shown->_eventFreeplayButton->activeSelf(), c.free);
    EXPECT_EQ(shown->_eventRules->_wayridersHeader->activeSelf(), c.heroes)
        << "only an event that bans heroes";
    EXPECT_EQ(shown->_eventRules->_noEligibleWayriders->activeSelf(), c.heroes);
    // One slot for each of the three wins. The only reward belongs to the first win, so slot 0 has
    // one pending and slot 1 has none.
    ASSERT_EQ(shown->_eventProgressBar->RewardSlots().size(), 3u);
    EXPECT_TRUE(shown->_eventProgressBar->RewardSlots()[0]->PendingReward());
    EXPECT_FALSE(shown->_eventProgressBar->RewardSlots()[1]->PendingReward());
    EXPECT_FLOAT_EQ(shown->_eventProgressBar->Progress(), 0.0f) << "an event not joined shows an empty bar";
    // Closes this copy and lets a frame pass before the next case opens its own.
    shown->Dismiss();
    Frame();
  }
}

// Both presses come before another frame runs, so the second meets a join that is still under way.
// The request count proves that it sent nothing.
TEST_F(EventDialogsTest, JoiningPressedTwiceEnrolsOnceAndSendsThePlayerOn) {
  engine::Ref<JoinEventDialog> join = ShowOnAppStack(*JoinTemplate(), true);
  join->Init(Event("event-paid"));
  ASSERT_TRUE(RunUntil([&] { return join->Ready(); }));
  EXPECT_EQ(join->_joinEventText->text(), "Join event-paid-name?");
  EXPECT_EQ(join->_joinCostLabel->text(), R"(<sprite="Custom" name="Gems">50)");
  // The balance of 100 covers the fee of 50, so the join is not stopped for lack of gems.
  EXPECT_EQ(join->_totalCurrency->text(), R"(<sprite="Custom" name="Gems">100)");
  EXPECT_TRUE(join->_joinCostButton->activeSelf());
  EXPECT_FALSE(join->_freeplayButton->activeSelf());
  join->OnClicked();
  join->OnClicked();
  ASSERT_TRUE(RunUntil([&] { return stack->Count() == 0; })) << "success clears the dialogs";
  EXPECT_EQ(CountTo("enroll_in_event_v2.0"), 1u);
  EXPECT_EQ(events->ActiveEventId(), "event-paid");
}

// A free play replaces the pay button, but the fee label is still written.
TEST_F(EventDialogsTest, AFreePlayShowsItsButtonAndLeavesTheBalanceAlone) {
  engine::Ref<JoinEventDialog> join = ShowOnAppStack(*JoinTemplate(), true);
  // The marker text goes in before Init, so if the dialog wrote a balance, the last check would
  // notice.
  join->_totalCurrency->SetText("untouched");
  join->Init(Event("event-free"));
  ASSERT_TRUE(RunUntil([&] { return join->Ready(); }));
  EXPECT_TRUE(join->HasFreePlayRemaining());
  EXPECT_TRUE(join->_freeplayButton->activeSelf());
  EXPECT_FALSE(join->_joinCostButton->activeSelf());
  EXPECT_EQ(join->_joinCostLabel->text(), R"(<sprite="Custom" name="Gems">0)") << "the fee still shows";
  EXPECT_EQ(join->_totalCurrency->text(), "untouched");
}

// Three joins fail at different points: the event is missing from the list, the server turns the
// request down, or the gems do not cover the fee. The request count separates the first from the
// second.
TEST_F(EventDialogsTest, AJoinThatCannotSucceedEndsInOneMessageAndClosesTheDialog) {
  // The event left the list before the dialog opened.
  auto gone = std::make_shared<EventInfo>();
  // The record has an id that is not among the loaded events, so the dialog gives up during its
  // own setup and no press is needed.
  gone->EventID = "event-gone";
  engine::Ref<JoinEventDialog> join = ShowOnAppStack(*JoinTemplate(), true);
  join->Init(gone);
  ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }));
  EXPECT_EQ(MessageShown(), "Oops|Gone");
  EXPECT_FALSE(Open<JoinEventDialog>());
  // Still zero: the missing event was noticed without an enrolment request.
  EXPECT_EQ(CountTo("enroll_in_event_v2.0"), 0u);
  // The message has to be gone before the next part, which waits for MessageShown to become
  // non-empty and would otherwise be satisfied by this one.
  Open<MessageDialog>()->Dismiss();
  Frame();

  // The event passed its cut-off while the dialog was open.
  join = ShowOnAppStack(*JoinTemplate(), true);
  join->Init(Event("event-paid"));
  ASSERT_TRUE(RunUntil([&] { return join->Ready(); }));
  // Only the gateway's copy changes, and only after the dialog is ready. The client's record still
  // looks open, so the press goes through and the refusal comes from the server.
  json::object all = store.Get("events").as_object();
  all["activeEvents"].as_array()[0].as_object()["eventData"].as_object()["cutoffTime"] =
      store.ServerTime() - 1;
  store.Set("events", all);
  join->OnClicked();
  ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }));
  EXPECT_EQ(MessageShown(), "Oops|Gone");
  EXPECT_FALSE(Open<JoinEventDialog>());
  // The count rises from 0 to 1, so this time the refusal came after a request.
  EXPECT_EQ(CountTo("enroll_in_event_v2.0"), 1u);
  Open<MessageDialog>()->Dismiss();
  Frame();

  // Not enough gems for the fee.
  all["activeEvents"].as_array()[0].as_object()["eventData"].as_object()["cutoffTime"] =
      store.ServerTime() + 600'000;
  // The cut-off lies in the future again, which leaves the missing gems as the only obstacle.
  store.Set("events", all);
  json::object wallet = store.Get("wallet").as_object();
  // 10 gems against a fee of 50.
  wallet["currencyGems"] = 10;
  store.Set("wallet", wallet);
  // The client may still hold the earlier balance, so it is dropped before the dialog opens and
  // asks for it.
  inventory->InvalidatePlayerInventory();
  join = ShowOnAppStack(*JoinTemplate(), true);
  join->Init(Event("event-paid"));
  ASSERT_TRUE(RunUntil([&] { return join->Ready(); }));
  join->OnClicked();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<InsufficientFundsDialog>()); }));
  EXPECT_EQ(Open<InsufficientFundsDialog>()->Currency(), CurrencyType::Gems);
  EXPECT_FALSE(Open<JoinEventDialog>());
}

// Follows a retirement from the button through the confirmation to the recap, once refused and
// once accepted. Both end with the recap open and the explanation closed.
TEST_F(EventDialogsTest, RetiringShowsTheRecapAndAFailedRetirementAddsOneMessage) {
  engine::Ref<AboutEventsDialog> about = DialogTemplate<AboutEventsDialog>("AboutEventsDialog");
  about->_retireContainer = Child(about->gameObject(), "Retire");
  about->_messageDialog = message;
  about->_eventRecapDialog = recap;

  engine::Ref<AboutEventsDialog> notJoined = about->Show(Event("event-free"));
  ASSERT_TRUE(notJoined);
  EXPECT_FALSE(notJoined->_retireContainer->activeSelf()) << "no retire section for an event not joined";
  notJoined->Dismiss();
  Frame();

  // Retiring needs a run, so the player enrols first. The active event is then fetched because its
  // record carries the enrolment id that the retirement sends.
  auto enrolled = events->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(enrolled));
  auto active = events->GetActiveEvent();
  ASSERT_TRUE(Await(active));
  const EventInfoPtr run = active->Result();
  ASSERT_TRUE(run && run->JoinedEvent);
  struct Case {
    const char* name;
    std::string enrollmentId;
    bool completed;
    std::string message;
  };
  // The unknown id goes first, so the refused attempt leaves the player's run in place for the
  // accepted one.
  for (const Case& c :
       std::vector<Case>{{"a run the server does not know", "run-unknown", false, "Oops|Gone"},
                         {"the player's run", run->PlayerEnrollmentId, true, ""}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own copy, because an accepted retirement sets CompletedEvent on the record
    // it was given.
    auto record = std::make_shared<EventInfo>(*run);
    record->PlayerEnrollmentId = c.enrollmentId;
    engine::Ref<AboutEventsDialog> shown = about->Show(record);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->_retireContainer->activeSelf());
    shown->RetireButtonClicked();
    // The confirmation has no title, so the text begins with the bar; "{0}" is replaced by the
    // event's name.
    ASSERT_TRUE(RunUntil([&] { return MessageShown() == "|Retire from event-free-name?"; }));
    Open<MessageDialog>()->ConfirmPressed();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Open<EventRecapDialog>()); }));
    // The recap opens before a failure message does, so stopping at the recap could miss the
    // message. The extra time also lets the accepted case send its acknowledgement.
    Pass(0.5f);
    EXPECT_FALSE(Open<AboutEventsDialog>());
    EXPECT_EQ(record->CompletedEvent, c.completed);
    EXPECT_EQ(Open<EventRecapDialog>()->_eventRecapTitle->text(), c.completed ? "Completed" : "Progress");
    // For the accepted retirement the expected text is empty, meaning that no message dialog is
    // open at all.
    EXPECT_EQ(MessageShown(), c.message);
    stack->Clear();
    Frame();
  }
  // The count covers both cases, so a single request means the refused retirement sent none.
  EXPECT_EQ(CountTo("mark_end_celebration_seen_v2.0"), 1u) << "the accepted retirement's end is acknowledged";
}

// Exactly one of the tiles and mode items should carry the border as the selection moves from
// standard to training to an event. Afterwards the locked state removes the event tiles.
TEST_F(EventDialogsTest, TheModeDialogListsTheEventsAndBordersTheSelection) {
  engine::Ref<ModeSelectDialog> tmpl = DialogTemplate<ModeSelectDialog>("ModeSelectDialog");
  engine::GameObject& root = tmpl->gameObject();
  tmpl->_content = Child(root, "Content");
  tmpl->_levelRestrictionContainer = Child(root, "Locked");
  tmpl->_levelRestrictionText = Text(root, "LockedText");
  tmpl->_eventRecapDialog = recap;
  // The tile prefab hangs under a root outside the dialog, so it is not part of the content the
  // dialog fills.
  engine::Ref<engine::GameObject> tileRoot = engine::Template::NewRoot("TileRoot");
  tmpl->_eventEntryPrefab = Tile(*tileRoot);
  // Both mode items have the same parts, so the loop goes over the addresses of the two prefab
  // fields and fills each with a new item.
  for (auto* item : {&tmpl->_standardModeMenuItemPrefab, &tmpl->_trainingModeMenuItemPrefab}) {
    engine::Ref<engine::GameObject> g = engine::Template::NewRoot("Item");
    g->AddComponent<engine::RectTransform>();
    *item = g->AddComponent<ModeSelectMenuItem>();
    (*item)->_eventBorder = Child(*g, "Border");
  }

  engine::Ref<ModeSelectDialog> shown = ShowOnAppStack(*tmpl, true);
  ASSERT_TRUE(RunUntil([&] { return shown->Entries().size() == 2 && !shown->Busy(); }));
  // The level text is written even though the events are unlocked; its container stays hidden, as
  // the next check shows.
  ASSERT_TRUE(RunUntil([&] { return shown->_levelRestrictionText->text() == "Reach level 5"; }));
  EXPECT_FALSE(shown->_levelRestrictionContainer->activeSelf());
  EXPECT_EQ(shown->Entries()[0]->GetEventInfo()->EventID, "event-paid");
  // No mode was chosen in this test, so the border starts on the standard item.
  EXPECT_TRUE(shown->StandardItem()->BorderActive());
  EXPECT_FALSE(shown->TrainingItem()->BorderActive());

  shown->TutorialSelected();
  ASSERT_TRUE(RunUntil([&] { return shown->TrainingItem()->BorderActive(); }));
  EXPECT_FALSE(shown->StandardItem()->BorderActive());
  auto select = events->SetSelectedEvent(Event("event-free"));
  ASSERT_TRUE(Await(select));
  // The tiles keep the gateway's order, with "event-paid" at 0 and "event-free" at 1, so the
  // border belongs on the second.
  ASSERT_TRUE(RunUntil([&] { return shown->Entries()[1]->_eventBorder->activeSelf(); }));
  EXPECT_FALSE(shown->Entries()[0]->_eventBorder->activeSelf());
  EXPECT_FALSE(shown->TrainingItem()->BorderActive()) << "a selected event takes the border";

  // Events not yet unlocked: only the two modes and the level note.
  store.Set("eventsUnlocked", false);
  // Both the unlock answer and the event list were loaded earlier. They are dropped before
  // UpdateUI so that the dialog works from the changed store.
  events->InvalidateFeatureUnlocked();
  events->InvalidateEvents();
  shown->UpdateUI();
  ASSERT_TRUE(RunUntil([&] { return shown->_levelRestrictionContainer->activeSelf() && !shown->Busy(); }));
  EXPECT_TRUE(shown->Entries().empty());
}

// Checks the number of markers and which are ticked, for a normal run, for more losses than the
// run allows, and for a total too large to draw.
TEST_F(EventDialogsTest, ATileTicksTheLossesTakenAndRefusesAnAbsurdLossCount) {
  engine::Ref<engine::GameObject> holder = engine::Template::NewRoot("Holder");
  engine::Ref<EventEntry> tmpl = Tile(*holder);
  struct Case {
    int32_t losses, taken;
    std::vector<bool> ticks;
  };
  // With 3 allowed and 1 taken, only the first marker is ticked. With 2 allowed and 5 taken, both
  // are ticked and no extra marker appears. A total of 1000 yields no markers at all.
  for (const Case& c : std::vector<Case>{{3, 1, {true, false, false}}, {2, 5, {true, true}}, {1000, 1, {}}}) {
    SCOPED_TRACE(c.losses);
    auto info = std::make_shared<EventInfo>(*Event("event-paid"));
    info->TotalLosses = c.losses;
    info->LossesProgress = c.taken;
    // Together with the check on the joined panel below, this covers a run that is over and not
    // merely one in progress.
    info->CompletedEvent = true;
    engine::Ref<EventEntry> tile = engine::Instantiate(*tmpl);
    tile->Init(info);
    engine::Transform& markers = tile->_lossesMarkersParent->transform();
    std::vector<bool> ticks;
    // Reads the ticks in child order, so comparing the vectors checks the marker count as well.
    for (int32_t i = 0; i < markers.childCount(); ++i)
      ticks.push_back(markers.GetChild(i).GetComponent<EventLossesBox>()->_checkMark->activeSelf());
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_TRUE(tile->_joinedEvent->activeSelf()) << "a finished run shows the joined panel";
    EXPECT_FALSE(tile->_notJoinedEvent->activeSelf());
    // The countdown text is read only after a frame, which gives the tile a chance to write it.
    Frame();
    EXPECT_NE(tile->_timer->text(), "") << "the countdown runs";
    engine::Destroy(engine::Ref<engine::GameObject>(&tile->gameObject()));
  }
}

// A fill animates only the newest win: it starts where the previous win ended and stops at the
// current share of the goal.
TEST_F(EventDialogsTest, TheNewestSegmentFillsOverItsDurationAndEndsExactlyAtTheWins) {
  engine::Ref<engine::GameObject> holder = engine::Template::NewRoot("Holder");
  engine::Ref<EventProgressBar> bar = engine::Instantiate(*Bar(*holder));
  struct Case {
    float wins, goal, from, to;
  };
  // For 3 wins of 7 the fill runs from (3 - 1) / 7 to 3 / 7. A goal of 0 cannot be divided by, and
  // the bar is expected to stay full at 1 from start to end.
  for (const Case& c : std::vector<Case>{{3, 7, 2.0f / 7, 3.0f / 7}, {1, 0, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.goal);
    engine::RoutineHandle fill = bar->StartCoroutine(bar->FillProgressBarRoutine(c.wins, c.goal));
    // Read with no frame in between, so the starting value must be set as soon as the coroutine
    // starts.
    EXPECT_FLOAT_EQ(bar->Progress(), c.from);
    Pass(0.5f, 0.02f);
    EXPECT_TRUE(fill.running()) << "a fill lasts its duration";
    // Halfway values depend on the frame steps, so only the bounds are checked; the small margin
    // allows for float rounding. The exact end value is checked once the fill has stopped.
    EXPECT_GT(bar->Progress(), c.from - 1e-6f);
    EXPECT_LE(bar->Progress(), c.to);
    ASSERT_TRUE(RunUntil([&] { return !fill.running(); }));
    EXPECT_FLOAT_EQ(bar->Progress(), c.to);
  }
}

// Puts the panel switcher and the mode button on one object and follows them through standard,
// training and a selected event.
TEST_F(EventDialogsTest, TheModeWidgetsShowOnePanelTheModesNameAndTheSelectedEvent) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Modes");
  // The object stays inactive while its components are added and their fields set, so they come to
  // life only when fully wired.
  g->SetActive(false);
  engine::Ref<ModeManager> modes = g->AddComponent<ModeManager>();
  modes->_standardModePanel = engine::GameObject::Create("Standard");
  modes->_eventModePanel = engine::GameObject::Create("Event");
  modes->_trainingModePanel = engine::GameObject::Create("Training");
  engine::Ref<EventDetails> details = modes->_eventModePanel->AddComponent<EventDetails>();
  modes->_eventDetails = details;
  details->_eventTitle = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
  details->_eventProgressLabel = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
  details->_fullBackgroundImage = engine::GameObject::Create("Full")->AddComponent<engine::Image>();
  using Button = Corvane::Scripts::UI::MainMenu::ModeSelectButton;
  engine::Ref<Button> button = g->AddComponent<Button>();
  button->_modeSelected = engine::GameObject::Create("Mode")->AddComponent<engine::Text>();
  g->SetActive(true);
  // Writes one letter for each active panel, so comparing with a single letter also proves that
  // the other two are hidden; two visible panels would give something like "SE".
  auto shown = [&] {
    return std::string(modes->_standardModePanel->activeSelf() ? "S" : "") +
           (modes->_eventModePanel->activeSelf() ? "E" : "") +
           (modes->_trainingModePanel->activeSelf() ? "T" : "");
  };
  // Panel and label are updated by separate components, so the wait covers both at once.
  ASSERT_TRUE(RunUntil([&] { return shown() == "S" && button->_modeSelected->text() == "eventStandard"; }));

  auto training = events->SetTrainingMode();
  ASSERT_TRUE(Await(training));
  ASSERT_TRUE(RunUntil([&] { return shown() == "T" && button->_modeSelected->text() == "TUTORIAL1"; }));

  // Outside portrait the panel waits for the event's full background.
  const EventInfoPtr free = Event("event-free");
  // The picture is supplied before the event is selected; without it the wait for the title below
  // could run out.
  free->FullBackgroundSprite.SetValue(Art());
  auto select = events->SetSelectedEvent(free);
  ASSERT_TRUE(Await(select));
  ASSERT_TRUE(RunUntil([&] { return shown() == "E" && details->_eventTitle->text() == "event-free-name"; }))
      << shown();
  EXPECT_EQ(details->_eventProgressLabel->text(), "0/3");
  // The panel must show the very sprite stored in the record, not just some picture.
  EXPECT_EQ(details->_fullBackgroundImage->sprite(), free->FullBackgroundSprite.Value());
  EXPECT_EQ(button->_modeSelected->text(), "TUTORIAL1") << "a selection alone does not change the mode";
  engine::Destroy(g);
  Frame();
}

// The button hides itself in standard mode, shows the active event after an enrolment, and must
// let go of its subscription when destroyed.
TEST_F(EventDialogsTest, TheEventsButtonShowsTheActiveEventAndFollowsModeChanges) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("EventsButton");
  g->SetActive(false);
  engine::Ref<EventsButton> button = g->AddComponent<EventsButton>();
  button->_eventTitle = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
  button->_eventProgress = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return !g->activeSelf(); })) << "started in Standard mode it hides itself";
  // The button switched its own object off, so the test turns it on again before enrolling.
  g->SetActive(true);
  auto enrolled = events->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(enrolled));
  ASSERT_TRUE(RunUntil([&] { return button->_eventTitle->text() == "event-free-name"; }));
  EXPECT_EQ(button->_eventProgress->text(), "0/3");
  ASSERT_TRUE(button->ShownEvent());
  EXPECT_EQ(button->ShownEvent()->EventID, "event-free");
  engine::Destroy(g);
  // The destruction gets a frame to take effect before the mode change that would reach a
  // remaining listener.
  Frame();
  auto standard = events->SetStandardMode();
  ASSERT_TRUE(Await(standard)) << "a destroyed button no longer listens";
}

// The mode button under the real tutorial: it names the training match the
// tutorial's tags give, and choosing training before the tutorial island
// starts that island once the player is on the main menu.
class TrainingTutorialTest : public WithTutorial<EventDialogsTest> {};

// Moves the player from the store to the main menu with training chosen, then repeats the check
// inside the island and after two matches. The saved tags and the number of saves tell whether the
// island was started.
TEST_F(TrainingTutorialTest, TrainingNamesTheNextMatchAndStartsTheTutorialIslandOnTheMainMenu) {
  using Button = Corvane::Scripts::UI::MainMenu::ModeSelectButton;
  // With no tags the player has played no training match, so the first one, "TUTORIAL1", is next.
  StartTutorial({});
  // Any context other than the main menu would hold the start back; it has to be set before
  // training is chosen.
  nue->SetContext(SharedConstants::MenuContext::Store);
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("ModeButton");
  g->SetActive(false);
  engine::Ref<Button> button = g->AddComponent<Button>();
  button->_modeSelected = engine::GameObject::Create("Mode")->AddComponent<engine::Text>();
  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return button->_modeSelected->text() == "eventStandard"; }));
  // Half a second passes so that a start wrongly triggered by standard mode would have time to
  // show.
  Pass(0.5f);
  EXPECT_FALSE(button->TrainingStartPending()) << "standard mode starts nothing";

  auto training = events->SetTrainingMode();
  ASSERT_TRUE(Await(training));
  ASSERT_TRUE(RunUntil([&] { return button->_modeSelected->text() == "TUTORIAL1"; }));
  Pass(1.0f);
  EXPECT_TRUE(button->TrainingStartPending()) << "waits for the main menu";
  // Pending means chosen but not begun, so the island's tag must not be at the gateway yet.
  EXPECT_FALSE(Saved(Button::TutorialIslandStartedTag));
  nue->SetContext(SharedConstants::MenuContext::Main);
  ASSERT_TRUE(RunUntil([&] { return Saved(Button::TutorialIslandStartedTag); }));
  ASSERT_TRUE(RunUntil([&] { return nue->IsCurrentlyInTutorialIsland(); }));

  // In the island, and after its first matches, a mode change starts nothing
  // more; the button names the next training match.
  ASSERT_TRUE(RunUntil([&] { return !button->TrainingStartPending(); }));
  // Taken after the island's own start has saved its tag, so a later rise could only come from a
  // further start.
  const std::size_t saves = server.CountTo(tutorial.Path("setTag"));
  button->CheckForTrainingNue();
  EXPECT_FALSE(button->TrainingStartPending());
  // The tags change at the gateway only; the refresh below brings them to the tutorial, and the
  // button must not be asked before it has ended.
  tutorial.SetTags({"TUTORIAL1", "TUTORIAL2"});
  engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
  ASSERT_TRUE(RunUntil([&] { return !update.running(); }));
  button->CheckForTrainingNue();
  EXPECT_FALSE(button->TrainingStartPending());
  button->UpdateUi();
  // With the first two matches done, the next name is "TUTORIAL3".
  ASSERT_TRUE(RunUntil([&] { return button->_modeSelected->text() == "TUTORIAL3"; }));
  Pass(1.0f);
  // Compared after another second, so a save that came late would be counted too.
  EXPECT_EQ(server.CountTo(tutorial.Path("setTag")), saves);
  engine::Destroy(g);
  Frame();
}

}  // namespace
}  // namespace Corvane::Test::EventDialogTests
