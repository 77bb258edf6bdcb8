/*
 * Tests the events view model where it meets the rest of the hub: owned heroes, main menu entry,
 * retirement, configuration, event art and the closing of the mode dialog. Each test prepares
 * decks or server data, calls Start for the view model, and steps the application with Await or
 * RunUntil until a request or routine is done. The fixture's list holds what GetAllEvents fetched,
 * so tests that read it ask for the events first. One-off server replies are queued right before
 * the request that is to receive them.
 */
#include "app/AssetLoader.h"
#include "client/GameServices.h"
#include "progression/events/RunBasedEventsTestSupport.h"

#include <gtest/gtest.h>

#include "app/ResolutionMonitor.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderService.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "net/MirelleWebManager.h"
#include "progression/quests/ProgressionViewModel.h"
#include "ui/MainMenuDirector.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using RunBasedEvents::EventInfoPtr;
using RunBasedEvents::ModeType;
using namespace Corvane::Net;
namespace json = boost::json;

// The bool given to AddHero is ownership: only hero-3 is owned. An event allowing hero-1 is
// therefore closed to the player, and one allowing hero-2 and hero-3 is open, since one owned hero
// is enough.
TEST_F(RunBasedEventsTest, AnEventIsOpenToThePlayerWhoOwnsOneOfItsAllowedHeroes) {
  decks.AddHero("hero-1", false);
  decks.AddHero("hero-2", false);
  decks.AddHero("hero-3", true);
  auto vm = Start();
  Add<DeckViewModel>();
  ASSERT_TRUE(Await(vm->GetAllEvents()));
  auto none = std::make_shared<RunBasedEvents::EventInfo>();
  auto free = vm->PlayerOwnsEligibleWayrider(none);
  ASSERT_TRUE(Await(free));
  EXPECT_FALSE(free->Result());
  // Checked before the next two questions, which do name heroes and may need the roster.
  EXPECT_EQ(server.CountTo("/api/wayriders"), 0u) << "no allowed hero: the roster is not asked";

  auto notOwned = vm->PlayerOwnsEligibleWayrider(list->Events[0]);  // hero-1 only
  ASSERT_TRUE(Await(notOwned));
  EXPECT_FALSE(notOwned->Result());
  // Changes the fetched event object directly; the server data stays as it was.
  list->Events[1]->AvailableWayriderIds = {"hero-2", "hero-3"};
  auto owned = vm->PlayerOwnsEligibleWayrider(list->Events[1]);
  ASSERT_TRUE(Await(owned));
  EXPECT_TRUE(owned->Result());
}

// Enters the main menu three times: with no run, with a run that lacks a hero while the intent
// asks for events, and with the same run without that request. Only the last entry takes the
// player out of Event mode.
TEST_F(RunBasedEventsTest, TheMainMenuLeavesARunWaitingForItsHeroUnlessEnteredForIt) {
  auto vm = Start();
  Add<ProgressionViewModel>();
  auto first = h.App()->StartCoroutine(vm->MainMenuInitialize());
  ASSERT_TRUE(RunUntil([&] { return first.done(); }));
  EXPECT_TRUE(vm->SelectedWayriderInitialized);
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u) << "the lock is returned";

  auto enrolled = vm->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(enrolled));
  ASSERT_EQ(vm->CurrentModeType(), ModeType::Event);
  h.App()->Intent.PutExtra("MainMenuSnap", std::string("events"));
  // Reset so that the check after the second entry shows that this entry set the flag again, not
  // the first one.
  vm->SelectedWayriderInitialized = false;
  auto snapped = h.App()->StartCoroutine(vm->MainMenuInitialize());
  ASSERT_TRUE(RunUntil([&] { return snapped.done(); }));
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Event) << "entered to pick the run's hero";
  EXPECT_TRUE(vm->SelectedWayriderInitialized);

  // The run is unchanged since the previous entry; only the intent differs, so the switch to
  // Standard comes from that.
  h.App()->Intent.PutExtra("MainMenuSnap", std::string());
  auto plain = h.App()->StartCoroutine(vm->MainMenuInitialize());
  ASSERT_TRUE(RunUntil([&] { return plain.done(); }));
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard);
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u);
}

TEST_F(RunBasedEventsTest, ARetirementWithoutPayloadGivesNoneAndTwoConfigurationEntriesGiveNoConfiguration) {
  auto vm = Start();
  ASSERT_TRUE(Await(vm->GetAllEvents()));
  ASSERT_TRUE(Await(vm->EnrollInEvent("event-free")));
  ASSERT_EQ(vm->CurrentModeType(), ModeType::Event);
  // Despite its name, FailNext here queues a successful reply, one that has no payload.
  store.FailNext("retire_from_event_v2.0", ScriptedReply::Json(R"({"success":true,"error":null})"));
  auto retired = vm->RetireFromEvent("any-run");
  ASSERT_TRUE(Await(retired));
  // Checked apart from the result, so that an empty result is not mistaken for a failed request.
  ASSERT_FALSE(retired->IsFaulted());
  EXPECT_FALSE(retired->Result()) << "success without a payload: none";
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard) << "the run is left all the same";

  // Both entries have the id "events" but carry levels 1 and 2. Taking either one would give a
  // configuration, so an empty result shows that neither was picked.
  store.FailNext("features",
                 ScriptedReply::Json(R"({"success":true,"error":null,"payload":{"featureConfigs":[)"
                                     R"({"id":"events","config":{"featureUnlockLevel":1}},)"
                                     R"({"id":"events","config":{"featureUnlockLevel":2}}]}})"));
  auto two = vm->GetEventsConfig();
  ASSERT_TRUE(Await(two));
  ASSERT_FALSE(two->IsFaulted());
  EXPECT_FALSE(two->Result()) << "two entries: no configuration";
}

// The hub's director as the events see it: the entries into hero selection.
class RecordingDirector : public MainMenuDirector {
 public:
  int entries = 0;
  // Only counts and does not call the base class, so no hero selection is actually entered.
  void EnterWayriderSelect() override { ++entries; }
};
ENGINE_TYPE(RecordingDirector, Corvane::MainMenuDirector);

TEST_F(RunBasedEventsTest, EventArtLoadsFromTheEventsBundleAndTheHubsSceneLoadsItAgainForOpenEvents) {
  // The art map is content of the events bundle; the gateway's first event
  // names its pack.
  engine::Ref<AssetLoader> art = OpenContentBundle("events");
  auto mapping =
      art->Load<RunBasedEvents::EventTexturePackAssetMapping>(std::string("events"), "EventTexturePacks");
  ASSERT_TRUE(mapping) << "the events bundle carries the art map";
  engine::Ref<ResolutionMonitor> screen = h.App()->gameObject().AddComponent<ResolutionMonitor>();
  h.App()->ResolutionMonitor = screen;
  // Set before the events are fetched, because the orientation at loading time decides whether the
  // full background is loaded.
  screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Portrait);
  auto events = store.Get("events").as_object();
  auto& active = events["activeEvents"].as_array();
  // Guards the sprite names expected below, which all begin with this pack's name.
  ASSERT_EQ(active[0].at("eventData").at("texturePack"), "ember");
  active[1].as_object()["eventData"].as_object()["texturePack"] = "unknown";
  // The finished run reuses the data of the first open event, so one event is both open and
  // completed. The checks at the end show that the two entries keep their own state.
  events["completedEvents"] = json::array{json::object{{"eventData", active[0].as_object()["eventData"]},
                                                       {"playerEnrollmentId", "old-run"},
                                                       {"finalWins", 3}}};
  // The code above edited a copy of the stored object; the server sees the changes only after this
  // call.
  store.Set("events", events);
  auto vm = Start();
  // The loader needs the art map before the list arrives, since fetching the events is what starts
  // the art loading.
  loader->_eventTexturePackAssetMapping = mapping;
  ASSERT_TRUE(Await(vm->GetAllEvents()));
  ASSERT_EQ(list->Events.size(), 2u);
  ASSERT_EQ(list->CompletedEvents.size(), 1u);
  // Held across the scene change below, so the reload is seen to fill the slots of this same event
  // object.
  const EventInfoPtr event = list->Events[0];
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(event->WayriderSelect.Value()); }));
  auto name = [](const RunBasedEvents::AwaitableSprite& slot) {
    return slot.Value() ? slot.Value()->name() : std::string("<empty>");
  };
  EXPECT_EQ(name(event->BackgroundSprite), "ember-background");
  EXPECT_EQ(name(event->MainMenuSprite), "ember-main-menu");
  EXPECT_EQ(name(event->WayriderSelect), "ember-wayrider-select");
  EXPECT_EQ(name(event->FullBackgroundSprite), "<empty>") << "in portrait the full background is not loaded";
  const EventInfoPtr unknown = list->Events[1];
  for (const auto* slot : {&unknown->BackgroundSprite, &unknown->FullBackgroundSprite,
                           &unknown->MainMenuSprite, &unknown->WayriderSelect})
    EXPECT_EQ(name(*slot), "<empty>") << "a pack the art map does not know";

  // In landscape another scene loads nothing; the hub's scene loads the open events' art again.
  screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
  // A default scene stands for any scene other than the hub's. The two frames after it give an
  // unwanted load the chance to show up.
  loader->ReloadEventsImages(engine::Scene{}, engine::LoadSceneMode::Single);
  Frame();
  Frame();
  EXPECT_EQ(name(event->FullBackgroundSprite), "<empty>");
  // The same event now gets its full background, as the screen is in landscape when the hub's
  // scene arrives.
  engine::SceneManager::LoadScene("HUD", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(event->FullBackgroundSprite.Value()); }));
  EXPECT_EQ(name(event->FullBackgroundSprite), "ember-full-background");
  EXPECT_EQ(name(event->BackgroundSprite), "ember-background") << "replaced by the same art";
  EXPECT_EQ(name(list->CompletedEvents[0]->FullBackgroundSprite), "<empty>")
      << "finished runs are not reloaded";
  EXPECT_FALSE(list->CompletedEvents[0]->JoinedEvent) << "a finished run of an event that is also open";
  EXPECT_TRUE(list->CompletedEvents[0]->CompletedEvent);
}

// Closes the dialog in three situations in a row: Standard mode, a run without a hero, and a run
// with one. The counters carry over between the steps, so the expected numbers are running totals:
// heroChanges goes 1, 1, 2 and the director's entries go 0, 1, 1.
TEST_F(RunBasedEventsTest, ClosingTheModeDialogSelectsTheModesHeroAndSendsARunWithoutOneToHeroSelection) {
  // Two owned heroes, so the checks can tell the sources apart: hero-2 is stored for Standard play
  // and hero-1 comes from the run's deck.
  for (const char* hero : {"hero-1", "hero-2"}) {
    decks.AddHero(hero, true);
    decks.AddDeck({"", hero, std::string(hero) + " starter", true, {"land", "", 1}, {{"card-a", "", 2}}, ""});
  }
  auto vm = Start();
  engine::Ref<DeckViewModel> heroes = Add<DeckViewModel>();
  engine::Ref<RecordingDirector> director = Add<RecordingDirector>();
  int heroChanges = 0;
  heroes->OnSelectedWayriderUpdated.Add(this, [&] { ++heroChanges; });
  auto selectedHero = [&]() -> std::optional<std::string> {
    auto request = heroes->GetSelectedWayrider();
    struct Wait {
      // The request is passed as a parameter because a coroutine copies its parameters into its
      // own frame, where they last for the whole wait; the captures of a lambda would not be
      // copied there.
      static engine::Routine Run(decltype(request) r) { co_await engine::EnumPtr(r); }
    };
    auto waiting = h.App()->StartCoroutine(Wait::Run(request));
    EXPECT_TRUE(RunUntil([&] { return !waiting.running(); }));
    return request->IsFaulted() ? std::nullopt : request->Result();
  };
  ASSERT_TRUE(Await(vm->GetAllEvents()));

  // Standard: the hero stored for Standard play, and no selected event.
  services->WayriderService->StandardSelectedWayriderId("hero-2");
  // Returns before its work is done, so the effect is awaited through the hero change counter.
  vm->OnEventsModeDialogDismiss();
  ASSERT_TRUE(RunUntil([&] { return heroChanges == 1; }));
  EXPECT_EQ(selectedHero(), "hero-2");
  EXPECT_FALSE(vm->SelectedEvent());
  EXPECT_EQ(director->entries, 0);

  // Event mode with a run that has no hero yet: hero selection.
  auto enrolled = vm->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(enrolled));
  ASSERT_EQ(vm->CurrentModeType(), ModeType::Event);
  // Counted from zero, so that changes raised by the enrolment do not satisfy the wait below.
  selectionChanges = 0;
  vm->OnEventsModeDialogDismiss();
  ASSERT_TRUE(RunUntil([&] { return director->entries == 1; }));
  ASSERT_TRUE(RunUntil([&] { return selectionChanges > 0; }));
  ASSERT_TRUE(vm->SelectedEvent());
  EXPECT_EQ(vm->SelectedEvent()->EventID, "event-free");
  EXPECT_EQ(heroChanges, 1) << "no hero to select yet";

  // The run's hero chosen (ReadyToPlay): that hero, and no hero selection.
  auto run = vm->SelectEventWayriderOption({vm->SelectedEvent()->PlayerEnrollmentId, "deck", std::nullopt});
  ASSERT_TRUE(Await(run));
  ASSERT_TRUE(run->Result()) << "the server took the hero";
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Event);
  vm->OnEventsModeDialogDismiss();
  ASSERT_TRUE(RunUntil([&] { return heroChanges == 2; }));
  EXPECT_EQ(selectedHero(), "hero-1") << "the run deck's hero";
  // An absence cannot be waited for, so a few more frames are run before checking that hero
  // selection was not entered again.
  h.Frames(5);
  EXPECT_EQ(director->entries, 1);
  ASSERT_TRUE(vm->SelectedEvent());
  EXPECT_EQ(vm->SelectedEvent()->EnrollmentState, EnrollmentState::ReadyToPlay);
}

}  // namespace
}  // namespace Corvane::Test
