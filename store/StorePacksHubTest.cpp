// The store island of the shipped client's hub against the local gateway's
// starter meta-game, played through the engine's input driver: the bottom
// bar's store button, the pack offer's price, the confirmation's buy button,
// the pack button and the pack-opening dialog's pack, cards and buttons.
// What the player sees is read from the engine's state; what reached the
// gateway from its store.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "cards/view/CardLoader.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "client/CorvaneApp.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "net/MirelleWebManager.h"
#include "rewards/PackButton.h"
#include "rewards/PackCard.h"
#include "rewards/PackOpener.h"
#include "rewards/RewardsDialog.h"
#include "store/BundleConfirmationDialog.h"
#include "store/StoreConfirmationDialog.h"
#include "store/StoreSkuContainer.h"
#include "store/items/BundleSkuAsset.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/TeamStore.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/DialogStack.h"
#include "ui/MenuSlide.h"

namespace Corvane::Test {
namespace {

// The session set in StartClient carries the same two values, so the player registered with the
// team store is the one the client signs in as; changing one place alone breaks the pairing.
constexpr const char* kPacksHubAccess = "access-pack-opener";
constexpr const char* kPacksHubMe = "ext-pack-opener";
// Has to equal the hero id that the starter bundle grants in the content's meta.json, because the
// bundle test compares the portrait's wrId with it.
constexpr const char* kBundleHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
constexpr const char* kPacksHubSignedIn =
    "eyJhbGciOiJub25lIn0.eyJpc3MiOiJodHRwOi8vMTI3LjAuMC4xL2F1dGgvb2F1dGgiLCJzdWIiOiJwZXJzb25hLW1lIn0.sig";

// Reads the file anew on each call, so the result is the shipped state, untouched by purchases
// made in the running meta store. A missing or empty file ends in an exception from the parser,
// since empty text is no JSON value.
boost::json::value ShippedMetaGame() {
  std::ifstream in(source_tree::Path("content/gateway/meta.json"));
  std::stringstream text;
  text << in.rdbuf();
  return boost::json::parse(text.str());
}

// The shipped hub with its islands against the harness's gateway, whose
// meta-game is the content's starter one with no lockers waiting.
class StorePacksHub : public ::testing::Test {
 protected:
  // Brings the client from nothing to a signed-in hub, in a fixed order: setup flags and override
  // before Boot, gateway stores before the configuration that lists their paths, configuration
  // before the first scene loads, session after the start routines. An ASSERT here leaves only
  // this function, so each test checks HasFatalFailure afterwards.
  void StartClient() {
    h.setup.clientStartup = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene", "MainMenu", "Store", "Teams",
            "Collection", "DeckFeed"});
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    // Load answers with a text that is empty when the meta-game was accepted; otherwise the
    // failure prints it.
    ASSERT_EQ(meta->Load(ShippedMetaGame()), "");
    // With no lockers left from the starter content, the pack button has to begin at "0" and one
    // bought pack has to make it exactly "1".
    meta->Set("lockers", boost::json::array{});
    decks = std::make_unique<gateway::DeckStore>(*h.gateway);
    collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
    gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
    teams = std::make_unique<gateway::TeamStore>(*h.gateway, "/teams", gateway::MachineEpochMs());
    gateway::MetaStore* store = meta.get();
    // Lets the team store answer the "store" and "events" features from the meta store; nullopt
    // says that an id is not known here. The callback keeps a plain pointer to the meta store, so
    // that store has to live as long as the callback can be called.
    teams->SetOtherFeatures([store](const std::string& id) -> std::optional<boost::json::value> {
      if (id == "store") return store->Get("storeConfig");
      if (id == "events") return store->Get("eventsConfig");
      return std::nullopt;
    });
    teams->AddPlayer(kPacksHubAccess, {kPacksHubMe, "Opener", 1, ""});
    h.ServeGatewayConfig("", decks->ConfigPaths() + "," + collection->ConfigPaths() + "," +
                                 meta->ConfigPaths({"heartbeat", "match", "features"}) +
                                 teams->ConfigPaths());
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunFor([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }));
    // Signs in by writing the authenticator's state directly instead of playing through the login
    // screen. It needs the application object, hence the wait for the start routines above.
    h.App()->WebManager->SessionService().GetAuthenticator().SetState(
        {kPacksHubAccess, kPacksHubSignedIn, kPacksHubMe, "session"});
    // The slide exists before it is set up, so both are awaited; on a timeout the names of the
    // loaded scenes show how far the client came.
    ASSERT_TRUE(RunFor([&] {
      return h.App()->MainMenuSlideIsReady() && h.App()->MainMenuSlide()->IsSetUp();
    })) << ::testing::PrintToString(h.LoadedSceneNames());
    slide = h.App()->MainMenuSlide();
  }

  // Answers false on a timeout instead of failing the test, so a caller that depends on the
  // condition wraps it in ASSERT_TRUE.
  bool RunFor(const std::function<bool()>& pred, double seconds = 15) { return h.RunFor(pred, seconds); }
  void Tap(const engine::GameObject& object) {
    // The qualified name is needed: inside the class, the member Tap hides the free function of
    // that name. The callback lets the free function advance the client by frames of 0.02 seconds.
    Corvane::Test::Tap(object, [this] { h.Frame(0.02f); });
  }
  // Arrived: the hub stands on the island and its camera has stopped there.
  bool On(const std::string& scene) const {
    const engine::Ref<engine::GameObject> island = FindPath(scene);
    // An island at x = 20 needs the camera strictly between 19 and 21. The null check comes before
    // the position is read, so an island that is not there yet counts as not arrived.
    return slide->CurrentScene() == scene && island &&
           std::abs(slide->MainCamera->transform().position().x - island->transform().position().x) < 1.0f;
  }
  std::string TextOf(const engine::Ref<engine::GameObject>& object) const {
    const engine::Ref<engine::TextGraphic> text =
        object ? object->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? std::string(text->text()) : "<none>";
  }
  engine::Ref<StoreSkuContainer> Offer(const std::string& id) const {
    // Only tiles active in the hierarchy count, so one hidden for reuse is not mistaken for an
    // offer on sale. The result is null when there is no match, which is why waiting conditions
    // test it before using it.
    for (const auto& tile : engine::FindObjectsOfType<StoreSkuContainer>())
      if (tile->gameObject().activeInHierarchy() && tile->Offer().ID == id) return tile;
    return {};
  }
  template <class T>
  engine::Ref<T> Open() const {
    for (const auto& dialog : h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<T*>(dialog.get())) return engine::Ref<T>(d);
    return {};
  }
  // Counts over the whole audio history, so a test takes a number before an action and compares
  // the difference. Posts with a playingId of 0 are left out.
  int Posts(const std::string& event) const {
    int n = 0;
    for (const auto& post : engine::AudioMiddleware::history())
      if (post.eventName == event && post.playingId != 0) ++n;
    return n;
  }
  // Reads the gateway's own lockers and not the client's view of them. This lets the tests tell a
  // pack that was really granted or claimed from a label that merely changed.
  int CardPacksOnGateway() const {
    int n = 0;
    const boost::json::value lockers = meta->Get("lockers");
    for (const boost::json::value& l : lockers.as_array())
      if (l.at("type").as_string() == "CardPack") ++n;
    return n;
  }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // stores go before the harness whose gateway they were given, and the team store goes before the
  // meta store its callback points to.
  AppHarness h;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::unique_ptr<gateway::TeamStore> teams;
  engine::Ref<MenuSlide> slide;
};

// The player buys the starter store's pack, sees it wait on the pack button,
// opens it, turns its cards over and closes the dialog: the pack is gone from
// the gateway and the button, and the store and the pack arrow hear of the
// dialog's end once.
TEST_F(StorePacksHub, ABoughtPackWaitsOnThePackButtonAndOpensDealsItsCardsAndCloses) {
  StartClient();
  // The fatal assertions in StartClient do not end the test by themselves; without this return the
  // test would go on with a null slide.
  if (HasFatalFailure()) return;
  int dismissals = 0;
  PackOpener::OnPackDialogDismiss.Add(this, [&] { ++dismissals; });
  // Removes the handler on every way out of the test, including an early return from an ASSERT.
  // The event is static and outlives the test, while the handler writes to the local counter.
  struct Unsubscribe {
    void* owner;
    ~Unsubscribe() { PackOpener::OnPackDialogDismiss.RemoveAll(owner); }
  } unsubscribe{this};

  const engine::Ref<engine::GameObject> storeButton = FindPath("HUD/HUDCanvas/BottomHUD/Store");
  ASSERT_TRUE(storeButton);
  Tap(*storeButton);
  ASSERT_TRUE(RunFor([&] { return On("Store"); })) << slide->CurrentScene();
  const engine::Ref<engine::GameObject> packButton = FindPath("Store/StoreContainer/PackButton");
  ASSERT_TRUE(packButton);
  ASSERT_TRUE(RunFor([&] { return TextOf(FindPath("Store/StoreContainer/PackButton/Count")) == "0"; }));
  EXPECT_FALSE(packButton->GetComponent<engine::Button>()->interactable()) << "no pack waits";
  EXPECT_EQ(TextOf(FindPath("Store/StoreContainer/PackButton/Label")), "Open packs");

  // Buy the pack.
  ASSERT_TRUE(RunFor([&] { return Offer("offer-pack") && Offer("offer-pack")->IsPurchasable(); }));
  // The pack offers' section lies below the first; its tab scrolls to it.
  const engine::Ref<engine::GameObject> packsTab = FindPath("Store/StoreContainer/Toggles/Packs");
  ASSERT_TRUE(packsTab);
  EXPECT_EQ(TextOf(FindPath(*packsTab, "Label")), "Packs");
  Tap(*packsTab);
  // The store comes to rest with the offer in view.
  float lastY = -1;
  int still = 0;
  // At rest means more than five checks in a row in which the tile moved by less than half a
  // pixel; a larger move sets the count back to 0. The tile must also lie clear of the edges: on a
  // screen 1080 high, between 100 and 850. A tap on a tile that still scrolls could land
  // elsewhere.
  ASSERT_TRUE(RunFor([&] {
    const engine::Vector2 at = ScreenPointOf(Offer("offer-pack")->gameObject());
    still = std::abs(at.y - lastY) < 0.5f ? still + 1 : 0;
    lastY = at.y;
    return still > 5 && at.y > 100 && at.y < engine::Screen::height() - 230 &&
           Offer("offer-pack")->IsPurchasable();
  })) << "the pack offer comes into view: "
      << lastY;
  Tap(Offer("offer-pack")->gameObject());
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(Open<StoreConfirmationDialog>()); }));
  Tap(*FindPath(Open<StoreConfirmationDialog>()->gameObject(), "Panel/Buy"));
  // The rewards dialog shows the bought pack; the player clicks it away.
  bool shownAsPack = false;
  // The condition also acts: each time it runs it notes whether the rewards list a pack and then
  // clicks the dialog onward. The items are read before the click, which may close the dialog. It
  // is done when the gateway's lockers and the button's label both say one pack.
  ASSERT_TRUE(RunFor([&] {
    if (const engine::Ref<RewardsDialog> rewards = Open<RewardsDialog>(); rewards && rewards->IsOpen()) {
      for (const auto& item : rewards->LockerItems())
        shownAsPack = shownAsPack || item.Sku.UiAsset == "UnopenedPackSkuAsset";
      rewards->Click();
    }
    return CardPacksOnGateway() == 1 && TextOf(FindPath("Store/StoreContainer/PackButton/Count")) == "1";
  })) << TextOf(FindPath("Store/StoreContainer/PackButton/Count"))
      << " lockers " << boost::json::serialize(meta->Get("lockers")) << " wallet "
      << boost::json::serialize(meta->Get("wallet")) << " dialogs " << h.App()->DialogStack->Dialogs().size();
  EXPECT_TRUE(shownAsPack);
  // The counts can agree while the rewards dialog is still up. It is clicked away here, so that it
  // does not take the tap meant for the pack button.
  ASSERT_TRUE(RunFor([&] {
    const engine::Ref<RewardsDialog> rewards = Open<RewardsDialog>();
    if (rewards && rewards->IsOpen()) rewards->Click();
    return !rewards || !rewards->IsOpen();
  }));
  EXPECT_TRUE(packButton->GetComponent<engine::Button>()->interactable());

  // Open it.
  const int opening = Posts("Store_CardPack_StartOpening");
  Tap(*packButton);
  engine::Ref<PackOpenDialog> dialog;
  // The single equals sign is meant: the condition stores the dialog it finds, and the steps below
  // work on that one.
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(dialog = Open<PackOpenDialog>()); }));
  EXPECT_EQ(Posts("Store_CardPack_StartOpening"), opening + 1) << "the opening sound plays";
  const engine::Ref<PackOpener> opener = dialog->gameObject().GetComponentInChildren<PackOpener>(true);
  ASSERT_TRUE(opener);
  ASSERT_TRUE(RunFor([&] { return opener->PackInitialized(); }))
      << CardPacksOnGateway() << " packs; open " << static_cast<bool>(Open<PackOpenDialog>()) << " active "
      << opener->isActiveAndEnabled();
  // The claim happens while the dialog prepares the pack: the gateway's locker is already gone
  // before the pack is tapped and a card is dealt.
  EXPECT_EQ(CardPacksOnGateway(), 0) << "the pack was claimed";
  const int dealtSounds = Posts("Store_CardPack_CardDealt");
  Tap(*FindPath(dialog->gameObject(), "Opener/Pack"));
  const boost::json::value shipped = ShippedMetaGame();
  // Second section, first row, first offer of the shipped catalogue. The check of its UiAsset
  // catches a catalogue whose order has changed, before a wrong card count is taken from it.
  const boost::json::value& pack = shipped.at("sections").at(1).at("skus").at(0).at(0).at("skuData");
  ASSERT_EQ(pack.at("UiAsset").as_string(), "UnopenedPackSkuAsset");
  const std::size_t dealt = pack.at("MetaData").at("cardVariations").as_array().size();
  // The index ends one past the last slot: with five variations the slots are 0 to 4 and the wait
  // ends at 5.
  ASSERT_TRUE(RunFor([&] { return opener->CurrentCardIndex() == static_cast<int32_t>(dealt); }))
      << "opened " << opener->PackOpened() << " ready " << opener->CardsReady() << " index "
      << opener->CurrentCardIndex() << " count " << opener->CardCount();
  EXPECT_EQ(opener->DealtFaces().size(), dealt);
  // The cards load on their own time after being dealt, and the names checked below are read from
  // the same loaders.
  ASSERT_TRUE(RunFor([&] {
    for (std::size_t i = 0; i < dealt; ++i)
      if (opener->_packCards[i]->CardLoader->Loading()) return false;
    return true;
  }));
  for (std::size_t i = 0; i < dealt; ++i) {
    SCOPED_TRACE(i);
    const engine::Ref<PackCard> card = opener->_packCards[i];
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_FALSE(card->CardLoader->GetCardName().empty()) << "the slot shows the card it deals";
  }

  // Each card is dealt with its sound as the pack model brings it out.
  EXPECT_TRUE(RunFor([&] {
    return Posts("Store_CardPack_CardDealt") == dealtSounds + static_cast<int>(dealt);
  })) << Posts("Store_CardPack_CardDealt") - dealtSounds
      << " deal sounds";

  // Turn over what comes face down, then close.
  const engine::Ref<engine::GameObject> done = FindPath(dialog->gameObject(), "Opener/Done");
  // Taps whatever still lies face down each time it runs, until the Done button appears. Cards
  // that come face up need no tap, so a pack without face-down cards simply waits for the button.
  ASSERT_TRUE(RunFor([&] {
    for (const auto& card : opener->FaceDownPackCards())
      if (card) Tap(card->gameObject());
    return done->activeInHierarchy();
  })) << opener->FaceDownPackCards().size()
      << " cards face down";
  EXPECT_FALSE(FindPath(dialog->gameObject(), "Opener/Next")->activeInHierarchy()) << "no other pack waits";
  EXPECT_EQ(TextOf(FindPath(*done, "Text")), "Done");
  Tap(*done);
  ASSERT_TRUE(RunFor([&] { return !Open<PackOpenDialog>(); }));
  EXPECT_EQ(dismissals, 1);
  ASSERT_TRUE(RunFor([&] { return TextOf(FindPath("Store/StoreContainer/PackButton/Count")) == "0"; }));
  EXPECT_FALSE(packButton->GetComponent<engine::Button>()->interactable());
  // Read at the very end, so the check covers the log from boot to the closed dialog, and each
  // offending line is reported separately.
  for (const std::string& line : h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// The starter store's bundle opens its own confirmation: the bundle's art,
// one row per kind of content with its count, the hero it grants as a
// portrait whose tap inspects the hero, and a buy button that buys it.
TEST_F(StorePacksHub, TheBundleOfferListsItsContentsShowsItsHeroAndBuys) {
  StartClient();
  if (HasFatalFailure()) return;
  Tap(*FindPath("HUD/HUDCanvas/BottomHUD/Store"));
  ASSERT_TRUE(RunFor([&] { return On("Store"); })) << slide->CurrentScene();
  ASSERT_TRUE(RunFor([&] { return Offer("offer-bundle") && Offer("offer-bundle")->IsPurchasable(); }));
  // A wheel step moves the store by one page of its view.
  const engine::Ref<engine::RectTransform> content =
      FindPath("Store/StoreContainer/Scroll/Content")->GetComponent<engine::RectTransform>();
  // A page is the height of the visible scroll area, not that of the content, which is longer.
  const float page =
      FindPath("Store/StoreContainer/Scroll")->GetComponent<engine::RectTransform>()->rect().height;
  const float top = content->anchoredPosition().y;
  engine::InputDriver::Main().SetMousePosition({960, 450});
  engine::InputDriver::Main().Scroll({0, -1});
  // Compares only the distance, not the direction: with a page of 700, a move from 0 to 700 or to
  // -700 passes, give or take less than 1.
  ASSERT_TRUE(RunFor([&] { return std::abs(std::abs(content->anchoredPosition().y - top) - page) < 1.0f; }))
      << content->anchoredPosition().y - top << " of a page of " << page;
  engine::InputDriver::Main().Scroll({0, 0});
  // The bundle's row lies at the bottom of the store: the player drags the
  // store up until it shows.
  engine::InputDriver& input = engine::InputDriver::Main();
  // Leaves a margin at both edges: on a screen 1080 high the tile has to lie between 150 and 830
  // to be tapped.
  const auto shown = [&] {
    const engine::Vector2 at = ScreenPointOf(Offer("offer-bundle")->gameObject());
    return at.y > 150 && at.y < engine::Screen::height() - 250;
  };
  // One drag takes the finger from y = 250 to 650 in ten steps of 40 with a frame after each, so
  // the scroll view sees a movement and not a jump. After each drag the store has up to a second
  // to bring the tile into view. Eight drags are the limit; the assertion below reports a tile
  // that is still out of view.
  for (int drag = 0; drag < 8 && !shown(); ++drag) {
    engine::Vector2 at{960, 250};
    input.TouchDown(0, at);
    h.Frame(0.02f);
    for (int step = 0; step < 10; ++step) {
      at.y += 40;
      input.TouchMove(0, at);
      h.Frame(0.02f);
    }
    input.TouchUp(0);
    RunFor(shown, 1.0);
  }
  ASSERT_TRUE(RunFor([&] { return shown() && Offer("offer-bundle")->IsPurchasable(); }))
      << ScreenPointOf(Offer("offer-bundle")->gameObject()).y;
  Tap(Offer("offer-bundle")->gameObject());
  engine::Ref<BundleConfirmationDialog> dialog;
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(dialog = Open<BundleConfirmationDialog>()); }))
      << h.App()->DialogStack->Dialogs().size() << " dialogs open";
  ASSERT_TRUE(RunFor([&] { return dialog->Filled(); }));
  std::vector<std::string> rows;
  // Passing false leaves inactive rows out; each remaining one becomes its name, a space and its
  // count, such as "Packs 3".
  for (const auto& row : dialog->gameObject().GetComponentsInChildren<BundleConfirmationItemText>(false))
    rows.push_back(TextOf(engine::Ref<engine::GameObject>(&row->ItemNameText->gameObject())) + " " +
                   TextOf(engine::Ref<engine::GameObject>(&row->ItemCountText->gameObject())));
  EXPECT_EQ(rows, (std::vector<std::string>{"Packs 3", "Gold 100"})) << "each new row goes first";
  EXPECT_TRUE(FindPath(dialog->gameObject(), "Panel/Art")->GetComponentInChildren<BundleSkuAsset>())
      << "the bundle's own display heads the dialog";
  const auto portraits = dialog->gameObject().GetComponentsInChildren<BundleConfirmationWrPortrait>(false);
  ASSERT_EQ(portraits.size(), 1u);
  EXPECT_EQ(portraits[0]->wrId, kBundleHero);
  Tap(portraits[0]->gameObject());
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(Open<WayriderSelectionInspectDialog>()); }))
      << "the portrait's tap inspects the hero";
  Open<WayriderSelectionInspectDialog>()->Dismiss();
  // The inspect dialog has to be gone before the tap on Buy, which lies in the dialog beneath it.
  ASSERT_TRUE(RunFor([&] { return !Open<WayriderSelectionInspectDialog>(); }));

  const int64_t gems = meta->Get("wallet").at("currencyGems").as_int64();
  Tap(*FindPath(dialog->gameObject(), "Panel/Buy"));
  // Clicks the rewards away while waiting. The wallet must fall by exactly 60, the bundle's price
  // in the starter store: from 100 gems to 40, say. Were it charged twice, the balance would be
  // 120 lower and the condition would not hold.
  ASSERT_TRUE(RunFor([&] {
    const engine::Ref<RewardsDialog> rewards = Open<RewardsDialog>();
    if (rewards && rewards->IsOpen()) rewards->Click();
    return !Open<BundleConfirmationDialog>() && (!rewards || !rewards->IsOpen()) &&
           meta->Get("wallet").at("currencyGems").as_int64() == gems - 60;
  }));
  for (const std::string& line : h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

}  // namespace
}  // namespace Corvane::Test
