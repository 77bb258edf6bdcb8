#include "progression/events/RunBasedEventsViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "battle/scene/ResolutionMonitor.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderService.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "platform/json/Json.h"
#include "progression/quests/ProgressionViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "ui/MainMenuDirector.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using RunBasedEvents::EventInfoPtr;
using RunBasedEvents::ModeType;
using RunBasedEvents::RunBasedEventsViewModel;
using namespace Corvane::Net;
namespace json = boost::json;
namespace pj = platform::json;

TEST(EventRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  const std::string sku =
      R"({"SkuId":"r","Name":"","UiAsset":"CurrencySkuAsset","AssetBundle":"skus","MetaData":null})";
  const std::string data =
      R"({"id":"e-1","matchType":"Default","texturePack":"ember","nameLocKey":"n","nameShortLocKey":"ns",)"
      R"("descriptionLocKey":"d","descriptionShortLocKey":"ds","rulesLocKey":"r","entryFeeCost":100,)"
      R"("entryFeeCurrencyType":"Gems","maxWins":7,"maxLosses":3,"endTime":2000,"cutoffTime":null,)"
      R"("rewards":[{"winNumber":1,"sku":)" +
      sku + R"(}],"bannedWayriderIds":["b"],"availableWayriderIds":["a"]})";
  ExpectGolden<EventData>(data);
  const std::string deck = R"({"wayriderId":"w","land":{"cardId":"l","count":1,"variationId":""},)"
                           R"("cards":[{"cardId":"c","count":2,"variationId":"Foil"}],"cardColors":[2]})";
  ExpectGolden<EventDeck>(deck);
  const std::string view = R"({"eventData":)" + data +
                           R"(,"playerEnrollmentId":"p","joined":true,"currentWins":2,"currentLosses":1,)"
                           R"("enrollmentState":3,"freePlaysRemaining":1,"deck":)" +
                           deck + "}";
  ExpectGolden<EventClientView>(view);
  const std::string completed =
      R"({"eventData":)" + data + R"(,"playerEnrollmentId":"p","finalWins":7,"finalLosses":0})";
  ExpectGolden<CompletedEvent>(completed);
  ExpectGolden<EventClientResponse>(R"({"activeEvents":[)" + view + R"(],"completedEvents":[)" + completed +
                                    "]}");
  ExpectGolden<EnrollmentResponse>(R"({"playerEnrollmentId":"p","enrollmentState":1})");
  ExpectGolden<SelectWayriderOptionRequest>(R"({"playerEnrollmentId":"p","deckId":"d","packetId":null})",
                                            false);
  ExpectGolden<Id>(R"({"id":"e-1"})", false);
  ExpectGolden<EventsConfig>(R"({"featureUnlockLevel":5,"cutoffTimeOffsetHours":2})", false);
  ExpectGolden<FeatureUnlockedResponse>(R"({"unlocked":true})", false);
}

TEST(EventRecordsTest, EventRecordsKeepAbsentTimesAbsentAndTheFeeCurrencyByName) {
  const auto response = pj::Read<EventClientResponse>(
      R"({"activeEvents":[{"eventData":{"id":"e","matchType":"Default","entryFeeCurrencyType":"Gems",)"
      R"("endTime":null,"maxWins":3},"joined":true,"enrollmentState":3,"deck":{"wayriderId":"h",)"
      R"("cardColors":[1,16],"land":{"cardId":"l","count":1}}}],"completedEvents":[]})");
  ASSERT_EQ(response.ActiveEvents.size(), 1u);
  const EventClientView& view = response.ActiveEvents[0];
  EXPECT_FALSE(view.EventData.EndTime) << "null stays absent";
  EXPECT_FALSE(view.EventData.CutoffTime) << "missing stays absent";
  EXPECT_EQ(view.EventData.EntryFeeCurrencyType, CurrencyType::Gems);
  EXPECT_EQ(view.enrollmentState, EnrollmentState::ReadyToPlay);
  ASSERT_TRUE(view.Deck);
  EXPECT_EQ(view.Deck->CardColors, (std::vector<int32_t>{1, 16}));
  EXPECT_EQ(pj::Read<EventData>(R"({"endTime":1700000000000})").EndTime, 1'700'000'000'000);
  const std::string written = pj::Write(view.EventData);
  EXPECT_NE(written.find(R"("entryFeeCurrencyType":"Gems")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("endTime":null)"), std::string::npos) << written;
  EXPECT_EQ(pj::Write(SelectWayriderOptionRequest{"run", "deck", std::nullopt}),
            R"({"playerEnrollmentId":"run","deckId":"deck","packetId":null})");
  EXPECT_EQ(pj::Write(Id("x")), R"({"id":"x"})");
  EXPECT_EQ(pj::Write(EnrollmentResponse("run")), R"({"playerEnrollmentId":"run","enrollmentState":0})");
  EXPECT_TRUE(
      pj::Read<EventClientResponse>(R"({"activeEvents":[],"completedEvents":[]})").ActiveEvents.empty());
}

TEST(EventRecordsTest, TheLoaderMakesClientRecordsInPayloadOrder) {
  EXPECT_EQ(RunBasedEvents::RunBasedEventsLoader::GetEventTypeFromMatchType("Default"), EventType::Standard);
  EXPECT_EQ(RunBasedEvents::RunBasedEventsLoader::GetEventTypeFromMatchType("default"),
            EventType::Enchantment);
  RunBasedEvents::EventInfo info;
  RunBasedEvents::RunBasedEventsLoader::LoadProgress(
      info,
      pj::Read<std::vector<EventRewardClientView>>(
          R"([{"winNumber":2,"sku":{"SkuId":"a"}},{"winNumber":2,"sku":{"SkuId":"b"}},{"winNumber":1}])"));
  ASSERT_EQ(info.ProgressRewards.size(), 3u);
  EXPECT_EQ(info.ProgressRewards[1].Sku.Id, "b") << "equal win numbers are all kept, in order";
  EXPECT_EQ(info.ProgressRewards[2].RewardPosition, 1);
}

class RunBasedEventsTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    list = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
  }
  engine::Ref<RunBasedEventsViewModel> Start() {
    inventory = Add<InventoryViewModel>();
    loader = Add<RunBasedEvents::RunBasedEventsLoader>();
    loader->_listOfEvents = list;
    auto vm = Add<RunBasedEventsViewModel>();
    vm->_runBasedEventsLoader = loader;
    vm->OnModeChanged.Add(this, [this] { ++modeChanges; });
    vm->OnModeSelectionChanged.Add(this, [this] { ++selectionChanges; });
    vm->OnEventsUpdated.Add(this, [this] { ++listDrops; });
    return vm;
  }
  template <class R>
  std::string FaultOf(const R& request) {
    try {
      std::rethrow_exception(request->RequestException());
    } catch (const RunBasedEventsViewModel::EventsRequestException& e) {
      return std::string(e.what()) + " (" + ApiErrorCodeText(e.ErrorCode) + ")";
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  engine::Ref<RunBasedEvents::ListOfEvents> list;
  engine::Ref<RunBasedEvents::RunBasedEventsLoader> loader;
  engine::Ref<InventoryViewModel> inventory;
  int modeChanges = 0, selectionChanges = 0, listDrops = 0;
};

TEST_F(RunBasedEventsTest, EnrollingPaysTheFeeMakesTheEventActiveAndRetiringEndsTheRun) {
  auto vm = Start();
  auto events = vm->GetAllEvents();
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
  store.FailNext("retire_from_event_v2.0", ScriptedReply::Text("down", 500));
  const std::string run = active->Result()->PlayerEnrollmentId;
  auto cut = vm->RetireFromEvent(run);
  ASSERT_TRUE(Await(cut));
  EXPECT_TRUE(cut->IsFaulted());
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
  EXPECT_FALSE(none->Result()) << "acknowledged runs leave the list";
}

TEST_F(RunBasedEventsTest, EnrolmentRefusalsAndALostListFailAfterTheServerAnswered) {
  auto vm = Start();
  auto wallet = inventory->GetUserData();
  ASSERT_TRUE(Await(wallet));
  auto data = store.Get("wallet").as_object();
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
  EXPECT_EQ(CountTo("enroll_in_event_v2.0"), 2u);
  EXPECT_TRUE(store.Get("events").at("activeEvents").at(1).at("joined").as_bool());
}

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
  EXPECT_FALSE(vm->SelectedEvent());
  EXPECT_EQ(PlayerPreferences::GetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 0), 1);

  // Unseen events: all of them, until the list is marked seen.
  auto unseen = vm->GetUnseenEvents();
  ASSERT_TRUE(Await(unseen));
  EXPECT_EQ(unseen->Result(), (std::vector<std::string>{"event-paid", "event-free"}));
  engine::PlayerPrefs::SetString(RunBasedEventsViewModel::LastSeenEventsKey, "event-paid,old");
  auto one = vm->GetUnseenEvents();
  ASSERT_TRUE(Await(one));
  EXPECT_EQ(one->Result(), std::vector<std::string>{"event-free"});
  vm->SetCurrentEventsSeen();
  EXPECT_EQ(engine::PlayerPrefs::GetString(RunBasedEventsViewModel::LastSeenEventsKey, ""),
            "event-paid,event-free");

  auto config = vm->GetEventsConfig();
  ASSERT_TRUE(Await(config));
  ASSERT_TRUE(config->Result());
  EXPECT_EQ(config->Result()->FeatureUnlockLevel, 5);
  EXPECT_EQ(vm->GetEventsConfig(), config);
}

TEST_F(RunBasedEventsTest, ALockedFeatureOrARefusedListClearsTheListAndLeavesEventMode) {
  PlayerPreferences::SetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 7);
  auto vm = Start();
  auto mode = vm->GetMode();
  ASSERT_TRUE(Await(mode));
  EXPECT_EQ(mode->Result()->Type(), ModeType::Standard);
  EXPECT_EQ(PlayerPreferences::GetInt(RunBasedEventsViewModel::CurrentModeTypeKey, 0), 7) << "not written";

  ASSERT_TRUE(Await(vm->GetAllEvents()));
  ASSERT_EQ(list->Events.size(), 2u);
  store.Set("eventsUnlocked", false);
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
  store.FailNext("get_all_events_v2.0",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":383006}})"));
  auto refused = vm->GetAllEvents();
  ASSERT_TRUE(Await(refused));
  EXPECT_EQ(FaultOf(refused),
            "Player must reach requisite level to receive event data. Error Code EVENTS_FEATURE_NOT_UNLOCKED "
            "(EVENTS_FEATURE_NOT_UNLOCKED)");
  store.FailNext("get_all_events_v2.0",
                 ScriptedReply::Json(R"({"success":false,"error":{"errorCode":568002}})"));
  auto other = vm->GetAllEvents();
  ASSERT_TRUE(Await(other));
  EXPECT_EQ(FaultOf(other), "Failed to get all events. Error Code UNKNOWN_ERROR (UNKNOWN_ERROR)");
  auto found = vm->FindEvent("event-free");
  ASSERT_TRUE(Await(found));
  ASSERT_TRUE(found->Result()) << "the next list fetch works again";
  auto missing = vm->FindEvent(std::nullopt);
  ASSERT_TRUE(Await(missing));
  EXPECT_FALSE(missing->Result());
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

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
  EXPECT_EQ(server.CountTo("/api/wayriders"), 0u) << "no allowed hero: the roster is not asked";

  auto notOwned = vm->PlayerOwnsEligibleWayrider(list->Events[0]);  // hero-1 only
  ASSERT_TRUE(Await(notOwned));
  EXPECT_FALSE(notOwned->Result());
  list->Events[1]->AvailableWayriderIds = {"hero-2", "hero-3"};
  auto owned = vm->PlayerOwnsEligibleWayrider(list->Events[1]);
  ASSERT_TRUE(Await(owned));
  EXPECT_TRUE(owned->Result());
}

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
  vm->SelectedWayriderInitialized = false;
  auto snapped = h.App()->StartCoroutine(vm->MainMenuInitialize());
  ASSERT_TRUE(RunUntil([&] { return snapped.done(); }));
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Event) << "entered to pick the run's hero";
  EXPECT_TRUE(vm->SelectedWayriderInitialized);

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
  store.FailNext("retire_from_event_v2.0", ScriptedReply::Json(R"({"success":true,"error":null})"));
  auto retired = vm->RetireFromEvent("any-run");
  ASSERT_TRUE(Await(retired));
  ASSERT_FALSE(retired->IsFaulted());
  EXPECT_FALSE(retired->Result()) << "success without a payload: none";
  EXPECT_EQ(vm->CurrentModeType(), ModeType::Standard) << "the run is left all the same";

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
  void EnterWayriderSelect() override { ++entries; }
};
ENGINE_TYPE(RecordingDirector, Corvane::MainMenuDirector);

TEST_F(RunBasedEventsTest, EventArtLoadsFromTheEventsBundleAndTheHubsSceneLoadsItAgainForOpenEvents) {
  OpenContentBundle("events");
  auto mapping = engine::DataAsset::CreateInstance<RunBasedEvents::EventTexturePackAssetMapping>();
  mapping->Map["ember"] = {"ember-background", "ember-full-background", "ember-main-menu",
                           "ember-wayrider-select"};
  engine::Ref<ResolutionMonitor> screen = h.App()->gameObject().AddComponent<ResolutionMonitor>();
  h.App()->ResolutionMonitor = screen;
  screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Portrait);
  auto events = store.Get("events").as_object();
  auto& active = events["activeEvents"].as_array();
  active[0].as_object()["eventData"].as_object()["texturePack"] = "ember";
  active[1].as_object()["eventData"].as_object()["texturePack"] = "unknown";
  events["completedEvents"] = json::array{json::object{{"eventData", active[0].as_object()["eventData"]},
                                                       {"playerEnrollmentId", "old-run"},
                                                       {"finalWins", 3}}};
  store.Set("events", events);
  auto vm = Start();
  loader->_eventTexturePackAssetMapping = mapping;
  ASSERT_TRUE(Await(vm->GetAllEvents()));
  ASSERT_EQ(list->Events.size(), 2u);
  ASSERT_EQ(list->CompletedEvents.size(), 1u);
  const EventInfoPtr art = list->Events[0];
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(art->WayriderSelect.Value()); }));
  auto name = [](const RunBasedEvents::AwaitableSprite& slot) {
    return slot.Value() ? slot.Value()->name() : std::string("<empty>");
  };
  EXPECT_EQ(name(art->BackgroundSprite), "ember-background");
  EXPECT_EQ(name(art->MainMenuSprite), "ember-main-menu");
  EXPECT_EQ(name(art->WayriderSelect), "ember-wayrider-select");
  EXPECT_EQ(name(art->FullBackgroundSprite), "<empty>") << "in portrait the full background is not loaded";
  const EventInfoPtr unknown = list->Events[1];
  for (const auto* slot : {&unknown->BackgroundSprite, &unknown->FullBackgroundSprite,
                           &unknown->MainMenuSprite, &unknown->WayriderSelect})
    EXPECT_EQ(name(*slot), "<empty>") << "a pack the art map does not know";

  // In landscape another scene loads nothing; the hub's scene loads the open events' art again.
  screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
  loader->ReloadEventsImages(engine::Scene{}, engine::LoadSceneMode::Single);
  Frame();
  Frame();
  EXPECT_EQ(name(art->FullBackgroundSprite), "<empty>");
  engine::SceneManager::LoadScene("HUD", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(art->FullBackgroundSprite.Value()); }));
  EXPECT_EQ(name(art->FullBackgroundSprite), "ember-full-background");
  EXPECT_EQ(name(art->BackgroundSprite), "ember-background") << "replaced by the same art";
  EXPECT_EQ(name(list->CompletedEvents[0]->FullBackgroundSprite), "<empty>")
      << "finished runs are not reloaded";
  EXPECT_FALSE(list->CompletedEvents[0]->JoinedEvent) << "a finished run of an event that is also open";
  EXPECT_TRUE(list->CompletedEvents[0]->CompletedEvent);
}

TEST_F(RunBasedEventsTest, ClosingTheModeDialogSelectsTheModesHeroAndSendsARunWithoutOneToHeroSelection) {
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
      static engine::Routine Run(decltype(request) r) { co_await engine::EnumPtr(r); }
    };
    auto waiting = h.App()->StartCoroutine(Wait::Run(request));
    EXPECT_TRUE(RunUntil([&] { return !waiting.running(); }));
    return request->IsFaulted() ? std::nullopt : request->Result();
  };
  ASSERT_TRUE(Await(vm->GetAllEvents()));

  // Standard: the hero stored for Standard play, and no selected event.
  manager->WayriderService->StandardSelectedWayriderId("hero-2");
  vm->OnEventsModeDialogDismiss();
  ASSERT_TRUE(RunUntil([&] { return heroChanges == 1; }));
  EXPECT_EQ(selectedHero(), "hero-2");
  EXPECT_FALSE(vm->SelectedEvent());
  EXPECT_EQ(director->entries, 0);

  // Event mode with a run that has no hero yet: hero selection.
  auto enrolled = vm->EnrollInEvent("event-free");
  ASSERT_TRUE(Await(enrolled));
  ASSERT_EQ(vm->CurrentModeType(), ModeType::Event);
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
  h.Frames(5);
  EXPECT_EQ(director->entries, 1);
  ASSERT_TRUE(vm->SelectedEvent());
  EXPECT_EQ(vm->SelectedEvent()->EnrollmentState, EnrollmentState::ReadyToPlay);
}

}  // namespace
}  // namespace Corvane::Test
