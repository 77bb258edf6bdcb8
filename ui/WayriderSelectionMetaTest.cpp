/*
 * Runs the hero selection screen against a local gateway and reads what it shows and what it
 * sends. The fixture builds the server stores and the dialog stack; a test then sets server data,
 * starts the models and the screen, and steps frames until a state appears. New server data has to
 * be followed by an invalidation of the model that caches it, and SetKeys and SetLeaguePoints do
 * both. Several fixed runs of frames give an unwanted change time to show, since its absence
 * cannot be waited for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <boost/json.hpp>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "client/ViewModelServices.h"
#include "common/GameConstants.h"
#include "common/LocalizationSource.h"
#include "common/TempFolderTestSupport.h"
#include "common/TextTableTestSupport.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "store/StoreConfigViewModel.h"
#include "store/StoreConfirmationDialog.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/NueStore.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {
namespace {

namespace json = boost::json;
using ::Corvane::Test::CardId;
using gateway::ScriptedReply;

constexpr const char* LockedHero = "5a5a5a5a-0000-4000-8000-000000000001";

// The hero selection screen over the decks of a local gateway and, beside
// them, its meta-game store: the wallet's keys, the leagues and the league
// progress, the store configuration and the run-based events. The
// application has a dialog stack and the league art is open.
class WayriderSelectionMetaTest : public ::Corvane::Test::DeckWorld {
 protected:
  std::string ExtraConfigPaths() const override {
    return meta->ConfigPaths({"player"}) + tutorialStore->ConfigPaths();
  }
  void SetUp() override {
    // Both stores are created ahead of the base set-up because ExtraConfigPaths dereferences them;
    // called earlier, it would read a null pointer.
    meta = std::make_unique<gateway::MetaStore>(server);
    tutorialStore = std::make_unique<gateway::NueStore>(server);
    DeckWorld::SetUp();
    // A fatal assertion in the base set-up returns from that function alone, so this stops the
    // rest from running on a half-built fixture.
    if (HasFatalFailure()) return;
    SetKeys(1);

    engine::Ref<engine::GameObject> rootTemplate = ::Corvane::Test::DialogContentTemplate("DialogRoot");
    stack = engine::Instantiate(*::Corvane::Test::DialogContentTemplate("DialogStack"))
                ->GetComponent<Tolvar::DialogStack>();
    ASSERT_TRUE(stack);
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    app->DialogStack = stack;
    OpenLeagueArt();

    StockCollection();
    decks->AddHero(LockedHero, false, {8});
  }
  void TearDown() override {
    // The source points at the texts member, so it is cleared before the fixture and that member
    // go away.
    Harrowfen::Localization::LocalizationSource::SetSource(nullptr);
    DeckWorld::TearDown();
    std::error_code ignored;
    // Still empty when set-up stopped before OpenLeagueArt. The error code overload keeps a failed
    // delete from throwing out of the teardown.
    if (!art_.empty()) std::filesystem::remove_all(art_, ignored);
  }
  void OpenLeagueArt() {
    namespace fs = std::filesystem;
    // The art is copied to a folder of its own and packed there, so the source tree is not written
    // to and tests running side by side do not share files.
    art_ = ::Corvane::Test::MakeUniqueTempFolder("corvane-league-art");
    fs::create_directories(art_ / "content");
    fs::copy(source_tree::Path("content/downloadable/league_info"), art_ / "content" / "league_info",
             fs::copy_options::recursive);
    packer::Pack(art_ / "content", art_ / "packed");
    if (!app->AssetLoader) app->AssetLoader = app->gameObject().AddComponent<AssetLoader>();
    auto open = engine::AssetBundle::LoadFromFileAsync((art_ / "packed" / "league_info").string());
    ASSERT_TRUE(Until([&] { return open->isDone(); }));
    ASSERT_TRUE(app->AssetLoader->CompleteAssetBundleLoadRequest("league_info", *open)) << open->error();
  }

  void StartModels() {
    validation = AddModel<DeckValidationManager>("DeckValidation");
    model = AddModel<DeckViewModel>("Decks");
    // Joined before the frame below, so the model has its validator by the time that frame runs.
    model->_deckValidationManager = validation;
    auto loader = AddModel<RunBasedEvents::RunBasedEventsLoader>("EventsLoader");
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    events = AddModel<RunBasedEvents::RunBasedEventsViewModel>("Events");
    events->_runBasedEventsLoader = loader;
    inventory = AddModel<InventoryViewModel>("Inventory");
    leagues = AddModel<LeagueViewModel>("Leagues");
    AddModel<InfluenceViewModel>("Influence");
    AddModel<UI::Store::StoreConfigViewModel>("StoreConfig");
    // Found by the screen, never started: no hub to direct.
    AddModel<MainMenuDirector>("Director")->SetEnabled(false);
    Frame();
    ASSERT_TRUE(Until([&] { return !model->HoldsLoadScreenLock() && validation->IsInitialized; }));
  }
  // A screen with the parts the test reads, once its start-up has ended.
  // waitForPrice: until the start-up has written the alternate price (it
  // does only when the store configuration reads).
  void StartScreen(bool waitForPrice = true) {
    // The hub the screen registers with (asleep: nothing to slide here).
    if (!hub) {
      // Built once per fixture and kept, because one test starts two screens in turn and both
      // register with the same hub.
      engine::Ref<engine::GameObject> hubObject = engine::GameObject::Create("HUD");
      hubObject->SetActive(false);
      hub = hubObject->AddComponent<MenuSlide>();
      hub->MainCamera = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
      app->SetMainMenuSlide(hub);
    }
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("WayriderSelection");
    // From here to the wait at the end no frame runs, so the parts are in place before the
    // screen's first frame.
    screen = root->AddComponent<WayriderSelectionScreen_Portrait>();
    auto child = [&](const char* name) {
      engine::Ref<engine::GameObject> c = engine::GameObject::Create(name);
      c->AddComponent<engine::RectTransform>();
      c->transform().SetParent(&root->transform(), false);
      return c;
    };
    auto button = [&](const char* name) { return child(name)->AddComponent<engine::Button>(); };
    auto text = [&](const char* name) -> engine::Ref<engine::TextGraphic> {
      return child(name)->AddComponent<engine::Text>();
    };
    engine::Ref<engine::GameObject> canvas = child("Canvas");
    canvas->AddComponent<engine::Canvas>();
    screen->_canvas = canvas->GetComponent<engine::RectTransform>();
    screen->_backoutRaycast = child("Backout")->AddComponent<UiClickable>();
    screen->_rewardsDialog = engine::Template::NewRoot("RewardsDialog")->AddComponent<RewardsDialog>();
    screen->_recruitButton = button("Recruit");
    screen->_altRecruitButton = button("AltRecruit");
    screen->_altRecruitButtonText = text("AltPrice");
    // A marker text: it shows whether the start-up has overwritten the price.
    screen->_altRecruitButtonText->SetText("authored");
    screen->_leagueRequiredContainer = child("LeagueRequired");
    screen->_leagueRequiredText = text("LeagueText");
    screen->_leagueRequiredBarProgressText = text("LeagueProgress");
    screen->_leagueRequiredBarOverlayImage = child("LeagueBar")->AddComponent<engine::Image>();
    screen->_leagueRequiredBarTrophyIcon = child("Trophy")->AddComponent<engine::Image>();
    screen->_lockedWRBackground = child("Locked");
    screen->_keyText = text("Keys");
    screen->_eventsBottomContainer = child("EventsBar");
    screen->_eventsNextButton = button("Next");
    engine::Ref<engine::GameObject> message = engine::Template::NewRoot("MessageDialog");
    message->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    screen->_messageDialog = message->AddComponent<::MessageDialog>();
    screen->_messageDialog->_message =
        engine::Template::NewChild(*message, "Message")->AddComponent<engine::Text>();
    if (!waitForPrice) return;
    ASSERT_TRUE(Until([&] { return screen->AltUnlockButtonPrepared(); }))
        << "the start-up ends by writing the alternate price";
  }
  engine::Ref<MenuSlide> hub;
  // The player record holds keys; the deck fixture serves it.
  void SetKeys(int keys) {
    json::value wallet = meta->Get("wallet");
    wallet.as_object()["wrBucks"] = keys;
    server.Script("/api/player", ScriptedReply::Json(json::serialize(wallet)));
    // Null when SetUp calls this before the models exist, and then there is no cached wallet to
    // drop. Later calls need the invalidation, or the model could keep serving the old number of
    // keys.
    if (inventory) inventory->InvalidatePlayerInventory();
  }
  // League ceilings: silver 800, bronze 0, mythic 1000; the player in silver.
  void SetLeaguePoints(int points) {
    // Listed out of ceiling order. Mythic lies 1000 - 800 = 200 points above silver, the same
    // number as the 200 in the progress text the league row expects.
    meta->Set("leagues",
              json::array{json::object{{"name", "league-silver"}, {"icon", "s"}, {"pointCeiling", 800}},
                          json::object{{"name", "league-bronze"}, {"icon", "b"}, {"pointCeiling", 0}},
                          json::object{{"name", "league-mythic"}, {"icon", "m"}, {"pointCeiling", 1000}}});
    json::value chests = meta->Get("chests");
    chests.as_object()["leagueName"] = "league-silver";
    chests.as_object()["leaguePoints"] = points;
    // The track resets long after the test (a reset drops the chests and
    // refreshes the screen).
    chests.as_object()["progressResetTimer"] = int64_t{4'000'000'000'000};
    meta->Set("chests", chests);
    // Unlike SetKeys there is no null check, so StartModels has to run first.
    leagues->InvalidateLeagues();
  }
  // Steps frames until the request ends and returns its result. A faulted request gives a default
  // value, so a bool comes back false and the ASSERT_TRUE around the call fails. EXPECT is used
  // here since ASSERT needs a function returning void.
  template <class T>
  T Get(const DeckViewModel::Request<T>& request) {
    EXPECT_TRUE(Finish(request));
    return request->IsFaulted() ? T{} : request->Result();
  }
  void Refresh() {
    // The count is taken before the call, so a refresh that ended earlier cannot satisfy the wait.
    const int before = screen->RefreshesCompleted();
    screen->UpdateUi();
    ASSERT_TRUE(Until([&] { return screen->RefreshesCompleted() > before; }));
  }
  // What the recruit area shows: "recruit", "alt", "league" or "".
  std::string Offer() const {
    // The names are joined, so two offers shown together give a text such as "recruitalt", and an
    // exact comparison also proves the others hidden.
    std::string out;
    if (screen->_recruitButton->gameObject().activeSelf()) out += "recruit";
    if (screen->_altRecruitButton->gameObject().activeSelf()) out += "alt";
    if (screen->_leagueRequiredContainer->activeSelf()) out += "league";
    return out;
  }
  // Counts requests over the whole test, failed ones included.
  std::size_t LockIns() const { return server.CountTo(meta->Path("select_wayrider_options_v2.0")); }
  engine::Ref<::MessageDialog> OpenMessage() const {
    // Walks the stack from its last entry, so with several messages open the newest is returned,
    // and with none an empty reference.
    for (auto it = stack->Dialogs().rbegin(); it != stack->Dialogs().rend(); ++it)
      if (engine::Ref<::MessageDialog> d = it->template as<::MessageDialog>()) return d;
    return {};
  }
  // Joins the free event: its hero choice is then pending.
  void JoinEvent() {
    auto list = events->GetAllEvents();
    ASSERT_TRUE(Until([&] { return !list->IsExecuting; }));
    auto joined = events->EnrollInEvent("event-free");
    ASSERT_TRUE(Until([&] { return !joined->IsExecuting; }));
    // The message is built on failure alone. Rethrowing is the way to reach the text inside the
    // stored exception pointer.
    ASSERT_FALSE(joined->IsFaulted()) << [&] {
      try {
        std::rethrow_exception(joined->RequestException());
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    }();
  }
  void UseTexts() {
    texts.table = {{"youAreGoingToLockInEvent", "Lock {0} in with {1} for {2}?"},
                   {"pickValidDeckForEvent", "Pick a valid deck"}};
    Harrowfen::Localization::LocalizationSource::SetSource(&texts);
  }
  std::string OwnDeck(const std::string& name, bool valid) {
    gateway::DeckStore::Deck deck{"", WhiteHero, name, false, {CardId(1, 0), "", 1}, {}, "Organic"};
    // A valid deck takes n from 16 to 30, fifteen entries of 2 that add up to 30; the short one
    // stops at 19, four entries that add up to 8.
    for (int32_t n = 16; n < (valid ? 31 : 20); ++n) deck.cards.push_back({CardId(1, n), "", 2});
    return decks->AddDeck(deck);
  }

  ::Corvane::Test::TextTable texts;
  // The menu tutorial on the application object, holding the tags once its
  // first refresh has ended.
  void StartTutorial(std::vector<std::string> tags) {
    // The tags are set before the component exists, so its first read from the server already
    // finds them.
    tutorialStore->SetTags(std::move(tags));
    nue = app->gameObject().AddComponent<MetaNue>();
    app->MetaNue = nue;
    GiveServices(*nue, app);
    // Driven by hand and awaited, so a screen started afterwards meets a tutorial whose state is
    // known.
    engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
    ASSERT_TRUE(Until([&] { return !update.running(); }));
  }

  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::NueStore> tutorialStore;
  engine::Ref<MetaNue> nue;
  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<DeckValidationManager> validation;
  engine::Ref<DeckViewModel> model;
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<LeagueViewModel> leagues;
  engine::Ref<WayriderSelectionScreen_Portrait> screen;

 private:
  std::filesystem::path art_;
};

// A store configuration that does not read leaves the alternate price as
// authored.
TEST_F(WayriderSelectionMetaTest, AStoreConfigurationThatDoesNotReadLeavesTheAuthoredAlternatePrice) {
  // A string where the other tests edit an object, so an answer arrives but cannot be read as a
  // configuration.
  meta->Set("storeConfig", json::value("not a configuration"));
  StartModels();
  StartScreen(false);
  // Nothing signals that a price was not written, so the test gives it a fixed 300 frames to
  // appear.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_FALSE(screen->AltUnlockButtonPrepared());
  EXPECT_EQ(screen->_altRecruitButtonText->text(), "authored");
}

TEST_F(WayriderSelectionMetaTest, AHeroNotOwnedOffersOneRecruitButtonOrTheLeagueItRequires) {
  json::value config = meta->Get("storeConfig");
  // Set before StartModels, so the first configuration read already carries the 250 checked below.
  config.as_object()["wayriderAltCurrencyAmount"] = 250;
  meta->Set("storeConfig", config);
  StartModels();
  StartScreen();
  EXPECT_EQ(screen->_altRecruitButtonText->text(), "<sprite=\"Custom\" name=\"Gems\"> 250");
  ASSERT_TRUE(Get(model->SetViewedWayrider(LockedHero)));

  struct Case {
    const char* name;
    int keys;
    const char* requiredLeague;
    int leaguePoints;
    const char* offer;
    bool recruitInteractable;
  };
  // The rows share one screen and one set of models. A key gives the recruit button, no key the
  // alternate price, and an unmet league hides both even with a key in hand. At 1000 points
  // mythic's ceiling of 1000 is met, so the last row falls back to the price. The recruit button
  // follows the keys even while hidden, hence true in the league row.
  for (const Case& c : std::vector<Case>{
           {"one key, no league", 1, "", 150, "recruit", true},
           {"no key, no league", 0, "", 150, "alt", false},
           {"below the required league", 1, "league-mythic", 150, "league", true},
           {"at the required league's ceiling", 0, "league-mythic", 1000, "alt", false},
       }) {
    SCOPED_TRACE(c.name);
    // Server data and invalidations come first, then the refresh; refreshed earlier, the screen
    // could still draw the previous row.
    decks->SetHeroRecruitment(LockedHero, c.requiredLeague, R"({"id":"hero-offer"})");
    model->InvalidateDeckInfo();
    SetKeys(c.keys);
    SetLeaguePoints(c.leaguePoints);
    screen->UpdateWRBucks();
    Refresh();
    ASSERT_TRUE(Until([&] { return !Offer().empty(); }))
        << "viewed " << (screen->CurrentWayrider() ? screen->CurrentWayrider()->WayriderId : "none")
        << " owned " << (screen->CurrentWayrider() && screen->CurrentWayrider()->Owned);
    // The wait ends at the first offer shown; one more frame lets a second one turn up before the
    // exact comparison.
    Frame();
    EXPECT_EQ(Offer(), c.offer) << "exactly one of the three shows";
    EXPECT_TRUE(screen->_lockedWRBackground->activeSelf());
    EXPECT_FALSE(screen->ShowsDeckSelection());
    ASSERT_TRUE(Until([&] { return screen->_keyText->text() == "x" + std::to_string(c.keys); }));
    EXPECT_EQ(screen->_recruitButton->interactable(), c.recruitInteractable);
    if (std::string(c.offer) == "league") {
      EXPECT_EQ(screen->_leagueRequiredBarProgressText->text(), "150/200");
      EXPECT_FLOAT_EQ(screen->_leagueRequiredBarOverlayImage->fillAmount(), 0.75f);
      EXPECT_TRUE(screen->_leagueRequiredBarTrophyIcon->sprite()) << "the required league's trophy";
    }
  }

  // A valid purchase hides the offer at once.
  screen->OnValidWayriderPurchase();
  // No frame is stepped in between, so the hiding has to happen inside the call itself.
  EXPECT_EQ(Offer(), "");
  EXPECT_FALSE(screen->_lockedWRBackground->activeSelf());
}

TEST_F(WayriderSelectionMetaTest, AFailedLeagueProgressReadShowsNeitherOfferNorLeagueGroup) {
  decks->SetHeroRecruitment(LockedHero, "league-mythic", "null");
  StartModels();
  StartScreen();
  SetKeys(1);
  SetLeaguePoints(150);
  ASSERT_TRUE(Get(model->SetViewedWayrider(LockedHero)));
  Refresh();
  // The league group has to be up first, otherwise the empty offer at the end would prove nothing.
  ASSERT_TRUE(Until([&] { return Offer() == "league"; }));

  // Queued after the successful reads, so the failure hits the read caused by the invalidation
  // below.
  meta->FailNext("get_playerchest_progress_v2.0", ScriptedReply::Text("down", 500));
  const std::size_t before = server.CountTo(meta->Path("get_playerchest_progress_v2.0"));
  leagues->InvalidateLeagues();
  // No Refresh is called: the invalidation alone must make a new request go out. Its arrival says
  // nothing about the answer being handled, which is what the twenty frames are for.
  ASSERT_TRUE(Until([&] { return server.CountTo(meta->Path("get_playerchest_progress_v2.0")) > before; }));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Offer(), "") << "the screen is left instead";
}

TEST_F(WayriderSelectionMetaTest, ShowingBeforeTheTutorialIsCompleteViewsTheTutorialsFirstHero) {
  decks->AddHero(std::string(GameConstants::PyrelleWayriderId), true, {2});
  // Both passes run in one fixture: the models and the hub are kept, while the tutorial and the
  // screen are replaced.
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "tutorial complete" : "tutorial running");
    // The component of the first pass goes before a second one is added to the same application
    // object.
    if (nue) engine::Destroy(nue);
    StartTutorial(complete ? std::vector<std::string>{"NUEComplete"} : std::vector<std::string>{});
    if (!model) StartModels();
    StartScreen();
    // Viewed in both passes, so a later change to the tutorial's hero is the work of Show.
    ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
    // The start-up registered the screen with the hub and gave its canvas the hub's camera.
    EXPECT_EQ(hub->WrSelectionScreen, screen);
    EXPECT_EQ(screen->_canvas->gameObject().GetComponent<engine::Canvas>()->worldCamera(), hub->MainCamera);
    // Both counts are taken ahead of Show, so requests and refreshes that came before it do not
    // count.
    const std::size_t lockerListings = server.CountTo(meta->Path("locker_get_lockers_by_type_v2.0"));
    const int before = screen->RefreshesCompleted();
    engine::RoutineHandle show = screen->StartCoroutine(screen->Show());
    ASSERT_TRUE(Until([&] { return !show.running(); }));
    EXPECT_TRUE(screen->WRScreenLoaded());
    EXPECT_TRUE(screen->_backoutRaycast->enabled()) << "the catcher is on while the screen is loaded";
    EXPECT_TRUE(Until([&] {
      return server.CountTo(meta->Path("locker_get_lockers_by_type_v2.0")) > lockerListings;
    })) << "showing lists the influence lockers for the rewards dialog";
    EXPECT_EQ(nue->Context(), SharedConstants::MenuContext::WayriderSelect);
    if (complete) {
      EXPECT_GT(screen->RefreshesCompleted(), before);
      EXPECT_EQ(Get(model->GetViewedWayrider()), WhiteHero);
    } else {
      // Show may end before the hero has changed, so the request is repeated until it answers with
      // the new one.
      ASSERT_TRUE(Until([&] { return Get(model->GetViewedWayrider()) == GameConstants::PyrelleWayriderId; }));
    }
    screen->Hide();
    ASSERT_TRUE(Until([&] { return !screen->WRScreenLoaded(); }));
    EXPECT_FALSE(screen->_backoutRaycast->enabled());
    EXPECT_EQ(nue->Context(), SharedConstants::MenuContext::Main);
    engine::Destroy(engine::Ref<engine::GameObject>(&screen->gameObject()));
  }
}

// Walks one pending choice through refusal, decline, server failure and success, in that order.
// Success has to be last because it ends the pending choice the other steps rely on, and the
// request count runs on across the steps.
TEST_F(WayriderSelectionMetaTest, TheEventLockInRefusesConfirmsOrIsDeclined) {
  const std::string good = OwnDeck("Good", true);
  const std::string shortDeck = OwnDeck("Short", false);
  StartModels();
  StartScreen();
  UseTexts();
  JoinEvent();
  std::string starter;
  for (const auto& deck : decks->Decks())
    if (deck.wayriderId == WhiteHero && deck.locked) starter = deck.id;

  // Each press runs until the lock-in routine waits or ends.
  auto press = [&] {
    screen->EventsNextButtonPressed();
    for (int i = 0; i < 10; ++i) Frame();
  };
  // For a hero not owned Next stays off.
  ASSERT_TRUE(Get(model->SetViewedWayrider(LockedHero)));
  Refresh();
  ASSERT_TRUE(screen->EventWrSelectionPending());
  EXPECT_FALSE(screen->_eventsNextButton->interactable());
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  Refresh();
  ASSERT_TRUE(screen->EventWrSelectionPending());
  EXPECT_TRUE(screen->_eventsBottomContainer->activeSelf());
  EXPECT_TRUE(screen->_eventsNextButton->interactable()) << "an owned hero";

  // A deck that did not validate: refused, nothing sent, Next stays off.
  model->SetPreviouslySelectedDeck(WhiteHero, shortDeck);
  Refresh();
  ASSERT_EQ(screen->ValidatedDecks().at(shortDeck), false);
  model->SetPreviouslySelectedDeck(WhiteHero, shortDeck);
  press();
  engine::Ref<::MessageDialog> refusal = OpenMessage();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->_message->text(), "pickValidDeckForEvent");
  EXPECT_FALSE(screen->_eventsNextButton->interactable());
  refusal->Dismiss();
  ASSERT_TRUE(Until([&] { return !OpenMessage(); }));
  EXPECT_EQ(LockIns(), 0u);

  // Declined: the confirmation closes another way; Next comes back, nothing sent.
  model->SetPreviouslySelectedDeck(WhiteHero, starter);
  Refresh();
  press();
  engine::Ref<::MessageDialog> confirm = OpenMessage();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->_message->text(), "youAreGoingToLockInEvent");
  // Dismiss closes the dialog without ConfirmPressed, which the lock-in routine has to take as a
  // no.
  confirm->Dismiss();
  ASSERT_TRUE(Until([&] { return screen->_eventsNextButton->interactable(); }));
  EXPECT_EQ(LockIns(), 0u);

  // A failed lock-in re-enables Next and the choice stays pending.
  meta->FailNext("select_wayrider_options_v2.0", ScriptedReply::Text("down", 500));
  press();
  ASSERT_TRUE(OpenMessage());
  OpenMessage()->ConfirmPressed();
  // The count rises when the request arrives, before the failure is handled, so the wait also
  // needs Next to be back.
  ASSERT_TRUE(Until([&] { return LockIns() == 1 && screen->_eventsNextButton->interactable(); }));
  EXPECT_TRUE(screen->EventWrSelectionPending());

  // Confirmed with the starter: the lock-in names the deck and the run; the
  // play mode stays the event's.
  press();
  ASSERT_TRUE(OpenMessage());
  OpenMessage()->ConfirmPressed();
  // Two, because the failed attempt above was counted as well.
  ASSERT_TRUE(Until([&] { return LockIns() == 2 && !screen->EventWrSelectionPending(); }));
  // The last request is the confirmed one; the first was the failed attempt.
  const json::object body =
      json::parse(server.RequestsTo(meta->Path("select_wayrider_options_v2.0")).back().body).as_object();
  EXPECT_EQ(body.at("deckId").as_string(), starter);
  // Searching backwards from position 0 can match there alone, so a result of 0 means the id
  // starts with "run-".
  EXPECT_EQ(std::string(body.at("playerEnrollmentId").as_string()).rfind("run-", 0), 0u);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(events->CurrentModeType(), RunBasedEvents::ModeType::Event);
}

// The recruit offer's store dialog, with a dialog a purchase leaves behind
// it: the hero view replays the hero (refreshing its roster) only once the
// store dialog has closed and no dialog at all is left on the stack.
TEST_F(WayriderSelectionMetaTest, AfterTheRecruitDialogTheHeroReplaysOnlyOnceTheDialogStackIsEmpty) {
  decks->SetHeroRecruitment(LockedHero, "", R"({"id":"hero-offer"})");
  StartModels();
  StartScreen();
  ASSERT_TRUE(Get(model->SetViewedWayrider(LockedHero)));
  Refresh();
  ASSERT_TRUE(Until([&] { return Offer() == "recruit"; }));
  screen->_confirmationDialog =
      engine::Template::NewRoot("StoreConfirmation")->AddComponent<StoreConfirmationDialog>();
  engine::Ref<WayriderModelSwap> view =
      engine::GameObject::Create("HeroModel")->AddComponent<WayriderModelSwap>();
  Frame();
  ASSERT_EQ(WayriderModelSwap::Instance(), view.get());
  // The emptied roster is the marker: as long as it stays empty, no replay has happened.
  view->_wayriders.clear();

  screen->UnlockWayrider();
  engine::Ref<StoreConfirmationDialog> store;
  for (const auto& dialog : stack->Dialogs())
    if (auto d = dialog.template as<StoreConfirmationDialog>()) store = d;
  ASSERT_TRUE(store && store->IsOpen());
  // Opened while the store dialog is still up, so closing the store dialog leaves this one on the
  // stack.
  const engine::Ref<::MessageDialog> behind = screen->_messageDialog->ShowMessageDialog("", "", nullptr);
  ASSERT_TRUE(behind && behind->IsOpen());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(view->_wayriders.empty()) << "no replay while the store dialog is open";
  store->Dismiss();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(view->_wayriders.empty()) << "no replay while another dialog is open";
  behind->Dismiss();
  ASSERT_TRUE(Until([&] { return !view->_wayriders.empty(); })) << "the hero replays once the stack is empty";
  // Being filled is not enough; the owned hero in the roster shows that the replay put the
  // player's heroes back.
  EXPECT_TRUE(WayriderModelSwap::OwnedIn(view->_wayriders, WhiteHero));
}

}  // namespace
}  // namespace Corvane
