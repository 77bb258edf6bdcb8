// The collection island of the shipped client's hub against the local
// gateway, played through the engine's input driver: the bottom bar's
// button, the card list of the player's cards, the tabs and the team chat's
// request-materials button. What the player sees is read from the engine's
// state; what reached the gateway from its recorded requests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardLoader.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/InspectViewDialog.h"
#include "client/CorvaneApp.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CardListRowLoader.h"
#include "collection/CollectionDetailsSection.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftCardConfirmDialog.h"
#include "collection/CraftCardCost.h"
#include "collection/CraftCardRewardsDialog.h"
#include "collection/CraftingItem.h"
#include "collection/CraftingItemList.h"
#include "collection/RecycleCardsDialog.h"
#include "collection/RecycleRewardsDialog.h"
#include "decks/DeckCollection.h"
#include "decks/DeckCollectionRow.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckFeedBadge.h"
#include "decks/DeckInfo.h"
#include "decks/DeckSlot.h"
#include "decks/DeckSuggestionDisplay.h"
#include "decks/SuggestedDeckEntry.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "net/MirelleWebManager.h"
#include "rewards/RewardsDialog.h"
#include "social/screens/TeamsChatMenu.h"
#include "store/StoreContainer.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/NueStore.h"
#include "tools/gateway/TeamStore.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/MenuSlide.h"
#include "ui/SmoothCounter.h"

namespace Corvane::Test {
namespace {

constexpr const char* kCollectionHubAccess = "access-collector";
constexpr const char* kCollectionHubMe = "ext-collector";
// A refresh token of a signed-in (not anonymous) player, so that the hub
// loads the teams island too.
constexpr const char* kCollectionHubSignedIn =
    "eyJhbGciOiJub25lIn0.eyJpc3MiOiJodHRwOi8vMTI3LjAuMC4xL2F1dGgvb2F1dGgiLCJzdWIiOiJwZXJzb25hLW1lIn0.sig";
constexpr int32_t kCollectionHubMaterial = 7;

// The shipped hub with its islands against the harness's gateway: the demo
// player's decks and cards, 40 of one crafting material, and a team the
// player leads (so the team chat shows).
class CollectionHub : public ::testing::Test {
 protected:
  void SetUp() override { CardCollectionViewModel::ResetSharedState(); }
  void TearDown() override { CardCollectionViewModel::ResetSharedState(); }

  void StartClient() {
    h.setup.clientStartup = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene", "MainMenu", "Store", "Teams",
            "Collection", "DeckFeed"});
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    meta->Set("lockers", boost::json::array{});
    decks = std::make_unique<gateway::DeckStore>(*h.gateway);
    collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
    gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
    StoreOwnDecks();
    collection->SetMaterial(kCollectionHubMaterial, 40);
    gateway::MetaStore* lockers = meta.get();
    collection->SetLockerSink(
        [lockers](boost::json::value sku) { return lockers->AddLocker("Crafting", std::move(sku)); });
    if (seed) seed();
    teams = std::make_unique<gateway::TeamStore>(*h.gateway, "/teams", gateway::MachineEpochMs());
    gateway::MetaStore* store = meta.get();
    teams->SetOtherFeatures([store](const std::string& id) -> std::optional<boost::json::value> {
      if (id == "store") return store->Get("storeConfig");
      if (id == "events") return store->Get("eventsConfig");
      return std::nullopt;
    });
    teams->AddPlayer(kCollectionHubAccess, {kCollectionHubMe, "Collector", 1, ""});
    teams->AddPlayer("access-m-mira", {"m-mira", "Mira", 1, ""});
    (void)teams->AddTeam("Embers", kCollectionHubMe, {"m-mira"}, "Private");
    h.ServeGatewayConfig("", decks->ConfigPaths() + "," + collection->ConfigPaths() + "," +
                                 meta->ConfigPaths({"heartbeat", "match", "features"}) +
                                 teams->ConfigPaths());
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunFor([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }));
    h.App()->WebManager->SessionService().GetAuthenticator().SetState(
        {kCollectionHubAccess, kCollectionHubSignedIn, kCollectionHubMe, "session"});
    ASSERT_TRUE(RunFor([&] {
      return h.App()->MainMenuSlideIsReady() && h.App()->MainMenuSlide()->IsSetUp() &&
             engine::FindObjectOfType<CollectionsViewSwap>() &&
             engine::FindObjectOfType<UI::Teams::TeamsChatMenu>();
    })) << ::testing::PrintToString(h.LoadedSceneNames());
    slide = h.App()->MainMenuSlide();
    tabs = engine::FindObjectOfType<CollectionsViewSwap>();
    ASSERT_EQ(slide->CurrentScene(), "MainMenu");
  }

  // The names in ownDeckNames as decks of the player's own, copies of the
  // starter decks: three to a hero, heroes in the order the store holds them.
  void StoreOwnDecks() {
    std::vector<gateway::DeckStore::Deck> starters;
    for (const auto& deck : decks->Decks())
      if (deck.locked) starters.push_back(deck);
    for (std::size_t i = 0; i < ownDeckNames.size(); ++i) {
      ASSERT_LT(i / 3, starters.size());
      gateway::DeckStore::Deck deck = starters[i / 3];
      deck.id.clear();
      deck.locked = false;
      deck.name = ownDeckNames[i];
      decks->AddDeck(deck);
    }
  }

  bool RunFor(const std::function<bool()>& pred, double seconds = 15) { return h.RunFor(pred, seconds); }
  void Tap(const engine::GameObject& object, int times = 1) {
    Corvane::Test::Tap(
        object, [this] { h.Frame(0.02f); }, times);
  }
  void TapPath(const char* path, int times = 1) {
    const engine::Ref<engine::GameObject> object = FindPath(path);
    ASSERT_TRUE(object) << path;
    Tap(*object, times);
  }
  // Arrived: the hub stands on the island and its camera has stopped there.
  bool On(const std::string& scene) const {
    const engine::Ref<engine::GameObject> island = FindPath(scene);
    return slide->CurrentScene() == scene && island &&
           std::abs(slide->MainCamera->transform().position().x - island->transform().position().x) < 1.0f;
  }
  bool Shown(const char* path) const {
    const engine::Ref<engine::GameObject> object = FindPath(path);
    return object && object->activeInHierarchy();
  }
  // The ids of the cards the list shows, in list order.
  std::vector<std::string> ListedCards() const {
    std::vector<std::string> ids;
    const engine::Ref<CardListRowLoader> loader = engine::FindObjectOfType<CardListRowLoader>();
    if (!loader) return ids;
    for (const CardListData& entry : loader->Entries())
      if (const auto* row = std::get_if<CardListCardRow>(&entry))
        for (const auto& card : row->Cards)
          if (card) ids.push_back(card->CardId);
    return ids;
  }
  std::vector<std::string> OwnedOnGateway() const {
    std::vector<std::string> ids;
    for (const auto& card : collection->Cards())
      if (card.count > 0) ids.push_back(card.id);
    return ids;
  }

  AppHarness h;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::unique_ptr<gateway::TeamStore> teams;
  engine::Ref<MenuSlide> slide;
  engine::Ref<CollectionsViewSwap> tabs;
  std::vector<std::string> ownDeckNames;
  // Changes the gateway's player before the client signs in.
  std::function<void()> seed;
};

TEST_F(CollectionHub, TheBottomBarOpensTheCollectionWhoseTabsShowThePlayersCardsDecksAndMaterials) {
  StartClient();
  if (HasFatalFailure()) return;
  ASSERT_EQ(slide->HUDButtons.size(), 5u);
  EXPECT_TRUE(slide->HUDButtons[0]->_selectedIcon->activeSelf()) << "the main menu's button is lit";

  TapPath("HUD/HUDCanvas/BottomHUD/Collection", 2);
  ASSERT_TRUE(RunFor([&] { return On("Collection"); })) << slide->CurrentScene();
  EXPECT_TRUE(slide->HUDButtons[3]->_selectedIcon->activeSelf());
  EXPECT_FALSE(slide->HUDButtons[0]->_selectedIcon->activeSelf());

  // The cards tab: every card the player owns, and none other (the list's
  // default shows owned cards), under group banners.
  ASSERT_TRUE(RunFor([&] { return !ListedCards().empty(); }));
  ASSERT_TRUE(RunFor([&] { return tabs->CurrentTab() != CollectionsViewSwap::TabStatus::Initializing; }))
      << "the island opens once its rows have loaded";
  EXPECT_EQ(tabs->CurrentTab(), CollectionsViewSwap::TabStatus::Collection);
  std::vector<std::string> listed = ListedCards(), owned = OwnedOnGateway();
  std::sort(listed.begin(), listed.end());
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(listed, owned);
  EXPECT_TRUE(Shown("Collection/Cards/List") && Shown("Collection/Filters"));
  EXPECT_TRUE(Shown("Collection/Tabs/CardsTab/On"));
  // Every card the list has drawn shows its own face: its name as its card
  // file gives it.
  const std::map<std::string, std::string> names = StarterCardNames();
  std::map<std::string, std::string> faces;  // card id -> the name on its face
  const auto drawn = [&] {
    for (const engine::Ref<CardLoadingLayoutItem>& item :
         engine::FindObjectsOfType<CardLoadingLayoutItem>()) {
      const engine::Ref<CardDetail> face = item->View();
      if (item->Loading || !item->CardInfo() || !face || !face->_nameTextMesh) continue;
      faces[item->CardInfo()->CardId] = face->_nameTextMesh->text();
    }
    return faces.size();
  };
  // The list draws the rows in view: scrolled down, each row comes in.
  const engine::Ref<engine::GameObject> list = FindPath("Collection/Cards/List");
  const engine::Ref<engine::ScrollRect> scroll =
      list ? list->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
  ASSERT_TRUE(scroll);
  // Rows not drawn yet count as short until they are: the content grows as
  // the list goes down, so its end takes a few scrolls to the bottom.
  for (float at = 1.0f; at >= -0.3f && drawn() < listed.size(); at -= 0.02f) {
    scroll->SetVerticalNormalizedPosition(std::max(at, 0.0f));
    // The rows come into view over the next frames and then load: on a
    // loaded machine that can take longer than any fixed wait, and a row
    // scrolled past before it loaded would never be seen.
    int frames = 0;
    RunFor([&] { return ++frames > 3; });
    RunFor([&] {
      drawn();
      for (const engine::Ref<CardLoadingLayoutItem>& item :
           engine::FindObjectsOfType<CardLoadingLayoutItem>())
        if (item->Loading && item->CardInfo()) return false;
      return true;
    });
  }
  std::vector<std::string> missing;
  for (const std::string& id : listed)
    if (!faces.contains(id)) missing.push_back(id);
  EXPECT_TRUE(missing.empty()) << "listed but never drawn: " << ::testing::PrintToString(missing);
  for (const auto& [id, name] : faces) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(names.contains(id)) << "a card of the starter set";
    EXPECT_EQ(name, names.at(id));
  }

  // The client's screen is wider than tall: the deck list stays beside the
  // card list as the island opens, until the deck tab is left.
  ASSERT_FALSE(CollectionsViewSwap::IsPortrait());
  EXPECT_TRUE(Shown("Collection/Decks"));
  struct TabCase {
    const char* toggle;
    CollectionsViewSwap::TabStatus tab;
    bool cards, decks, crafting;
  };
  const TabCase cases[] = {
      {"Collection/Tabs/CraftingTab", CollectionsViewSwap::TabStatus::Crafting, false, true, true},
      {"Collection/Tabs/DecksTab", CollectionsViewSwap::TabStatus::Deck, false, true, false},
      {"Collection/Tabs/CardsTab", CollectionsViewSwap::TabStatus::Collection, true, false, false},
      {"Collection/Tabs/CraftingTab", CollectionsViewSwap::TabStatus::Crafting, false, false, true},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.toggle);
    TapPath(c.toggle, 2);
    ASSERT_TRUE(RunFor([&] { return tabs->CurrentTab() == c.tab; }));
    EXPECT_EQ(Shown("Collection/Cards"), c.cards);
    EXPECT_EQ(Shown("Collection/Filters"), c.cards);
    EXPECT_EQ(Shown("Collection/Decks"), c.decks);
    EXPECT_EQ(Shown("Collection/Crafting"), c.crafting);
    EXPECT_EQ(Shown("Collection/Tabs/CardsTab/On"), c.tab == CollectionsViewSwap::TabStatus::Collection);
    EXPECT_EQ(Shown("Collection/Tabs/CraftingTab/On"), c.tab == CollectionsViewSwap::TabStatus::Crafting);
    EXPECT_EQ(slide->CurrentScene(), "Collection") << "a tab tap stays on the island";
  }

  // The crafting tab lists the player's materials from the gateway.
  ASSERT_TRUE(RunFor([&] {
    for (const auto& item : engine::FindObjectsOfType<CraftingItem>())
      if (item->gameObject().activeInHierarchy() && item->Amount() &&
          static_cast<int32_t>(item->Amount()->Currency) == kCollectionHubMaterial)
        return item->_countText->text() == "40";
    return false;
  }));

  // The deck tab lists the player's heroes, one row each.
  TapPath("Collection/Tabs/DecksTab");
  const engine::Ref<DeckCollection> deckList = engine::FindObjectOfType<DeckCollection>();
  ASSERT_TRUE(deckList);
  ASSERT_TRUE(RunFor([&] { return deckList->IsInitialized() && !deckList->Rows().empty(); }));
  EXPECT_EQ(deckList->Rows().size(), 5u) << "a starter deck for each of the five heroes";
  // The rows lie a row apart: every deck slot drawn on screen is the one a
  // pointer at its centre meets.
  RunFor([] { return false; }, 0.2);  // the layout settles
  int slotsOnScreen = 0;
  for (const auto& row : deckList->Rows())
    for (const engine::Ref<DeckSlot>& slot : row->GetComponentsInChildren<DeckSlot>()) {
      engine::PointerEventData pointer(engine::EventSystem::current());
      pointer.position = ScreenPointOf(slot->gameObject());
      if (pointer.position.y < 0 || pointer.position.y > static_cast<float>(engine::Screen::height()))
        continue;
      ++slotsOnScreen;
      std::vector<engine::RaycastResult> hits;
      engine::EventSystem::current()->RaycastAll(pointer, hits);
      ASSERT_FALSE(hits.empty());
      const engine::Transform& top = hits.front().gameObject->transform();
      EXPECT_TRUE(&top == &slot->transform() || top.IsChildOf(slot->transform()))
          << row->WrId() << " slot " << slot->_slot << " meets " << hits.front().gameObject->name();
    }
  EXPECT_GE(slotsOnScreen, 8) << "at least two rows show";

  // The bottom bar leads back to the main menu.
  TapPath("HUD/HUDCanvas/BottomHUD/MainMenu");
  ASSERT_TRUE(RunFor([&] { return On("MainMenu"); }));
}

TEST_F(CollectionHub, TheDeckTabShowsThePlayersDeckNamesAsTypedNeverAsMarkup) {
  struct Case {
    const char* what;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"bold markup", "<b>Bold</b> deck"},   {"a sprite tag", "<sprite=0> <size=400>Huge"}, {"empty", ""},
      {"very long", std::string(2000, 'W')}, {"an unclosed tag", "<color=#ff0000"},
  };
  for (const Case& c : cases) ownDeckNames.push_back(c.name);
  StartClient();
  if (HasFatalFailure()) return;
  TapPath("HUD/HUDCanvas/BottomHUD/Collection", 2);
  ASSERT_TRUE(RunFor([&] { return On("Collection"); })) << slide->CurrentScene();
  ASSERT_TRUE(RunFor([&] { return tabs->CurrentTab() != CollectionsViewSwap::TabStatus::Initializing; }));
  TapPath("Collection/Tabs/DecksTab");
  const engine::Ref<DeckCollection> deckList = engine::FindObjectOfType<DeckCollection>();
  ASSERT_TRUE(deckList);
  ASSERT_TRUE(RunFor([&] { return deckList->IsInitialized() && !deckList->Rows().empty(); })) << [&] {
    std::string out;
    for (const std::string& line : h.LogLines()) out += "\n" + line.substr(0, 300);
    return out;
  }();

  // What each own slot shows, by the name of its stored deck.
  std::map<std::string, std::string> shown;
  const auto read = [&] {
    shown.clear();
    for (const auto& row : deckList->Rows())
      for (const engine::Ref<DeckSlot>& slot : row->GetComponentsInChildren<DeckSlot>(true)) {
        if (slot->_slot < 0 || slot->IsEmpty() || !slot->CurrentDeck() || !slot->_deckInfo) continue;
        const engine::Ref<engine::TextGraphic> text = slot->_deckInfo->DeckName;
        if (!text) continue;
        shown[slot->CurrentDeck()->Name] =
            (text->richText() ? "<read as markup> " : "") +
            (text->gameObject().activeInHierarchy() ? text->text() : "<hidden> " + text->text());
      }
    return shown.size() == cases.size();
  };
  ASSERT_TRUE(RunFor(read)) << shown.size() << " own decks shown";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(shown.count(c.name));
    EXPECT_EQ(shown[c.name], c.name);
  }
}

TEST_F(CollectionHub, TheTeamChatsRequestMaterialsButtonOpensTheCraftingTab) {
  StartClient();
  if (HasFatalFailure()) return;
  slide->SnapToMenu("Teams");
  ASSERT_TRUE(RunFor([&] { return On("Teams"); }));
  const engine::Ref<engine::GameObject> button = FindPath("Teams/Chat/RequestMaterials");
  ASSERT_TRUE(RunFor([&] {
    auto chat = engine::FindObjectOfType<UI::Teams::TeamsChatMenu>();
    auto b = button ? button->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    return chat && chat->IsChatLoaded() && !chat->IsChatLoading() && b && b->interactable() &&
           b->gameObject().activeInHierarchy();
  })) << "usable once the chat has loaded";
  ASSERT_EQ(tabs->CurrentTab(), CollectionsViewSwap::TabStatus::Collection);

  Tap(*button, 2);
  ASSERT_TRUE(RunFor([&] { return On("Collection"); })) << slide->CurrentScene();
  EXPECT_EQ(tabs->CurrentTab(), CollectionsViewSwap::TabStatus::Crafting);
  EXPECT_TRUE(Shown("Collection/Crafting"));
  EXPECT_FALSE(Shown("Collection/Cards"));
  EXPECT_TRUE(Shown("Collection/Tabs/CraftingTab/On"));
  EXPECT_EQ(h.gateway->CountTo(teams->Path("teams_crafting_create_donation_request_v2.0")), 0u)
      << "the request itself is made from the crafting tab";
}

// The first open dialog of its class, or none.
template <class T>
engine::Ref<T> OpenDialog() {
  for (const engine::Ref<T>& dialog : engine::FindObjectsOfType<T>())
    if (dialog->IsOpen()) return dialog;
  return {};
}

std::string TextOf(const engine::Ref<CraftCardCost>& cost) {
  return cost && cost->_amount ? cost->_amount->text() : "<none>";
}

// A card the player owns one copy of (of three allowed) gets a recipe of 30
// of the material held 40 times: tapped in the list, its inspect offers the
// craft; the confirmation and the craft animation follow, the rewards
// dialog shows the copy, and the inspect then shows two copies and the
// stock counting down to 10, with the request in place of the craft.
TEST_F(CollectionHub, ACardsInspectCraftsItThroughTheConfirmationAndTheCraftAnimation) {
  std::string craftable;
  seed = [&] {
    gateway::CollectionStore::Card card = collection->Cards().front();
    craftable = card.id;
    card.count = 1;
    card.allowedCount = 3;
    collection->AddCard(card);
    collection->AddRecipe({craftable, "", {{kCollectionHubMaterial, 30}}});
  };
  StartClient();
  if (HasFatalFailure()) return;
  TapPath("HUD/HUDCanvas/BottomHUD/Collection", 2);
  ASSERT_TRUE(RunFor([&] { return On("Collection"); })) << slide->CurrentScene();
  ASSERT_TRUE(RunFor([&] { return tabs->CurrentTab() == CollectionsViewSwap::TabStatus::Collection; }));
  // The list scrolls to the card and the player taps it once it has turned.
  engine::Ref<CardLoadingLayoutItem> item;
  const engine::Ref<engine::ScrollRect> scroll =
      FindPath("Collection/Cards/List")->GetComponentInChildren<engine::ScrollRect>(true);
  ASSERT_TRUE(scroll);
  // Drawn whole inside the list's viewport, where a finger meets it.
  const auto inView = [&](const engine::GameObject& card) {
    const auto drawn = card.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto view = scroll->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return drawn[0].y >= view[0].y && drawn[2].y <= view[2].y;
  };
  const auto findItem = [&] {
    for (const engine::Ref<CardLoadingLayoutItem>& each : engine::FindObjectsOfType<CardLoadingLayoutItem>())
      if (!each->Loading && each->View() && each->CardInfo() && each->CardInfo()->CardId == craftable &&
          each->gameObject().activeInHierarchy() && inView(each->gameObject())) {
        item = each;
        return true;
      }
    return false;
  };
  // Rows not drawn yet count as short until they are: the content grows as
  // the list goes down, so its end takes a few scrolls to the bottom.
  for (float at = 1.0f; at >= -0.3f && !findItem(); at -= 0.05f) {
    scroll->SetVerticalNormalizedPosition(std::max(at, 0.0f));
    // The rows come into view over the next frames, then load.
    int frames = 0;
    RunFor([&] { return ++frames > 3; });
    RunFor([&] {
      if (findItem()) return true;
      for (const engine::Ref<CardLoadingLayoutItem>& each :
           engine::FindObjectsOfType<CardLoadingLayoutItem>())
        if (each->Loading && each->CardInfo()) return false;
      return true;
    });
  }
  ASSERT_TRUE(item) << craftable << " is never drawn";
  RunFor([] { return false; }, 0.3);  // the scroll settles
  ASSERT_TRUE(findItem());
  const engine::Vector2 at = ScreenPointOf(item->gameObject());
  ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(engine::Screen::width()) &&
              at.y < static_cast<float>(engine::Screen::height()))
      << "the card is drawn on screen, at " << at.x << "," << at.y;
  Tap(item->gameObject());

  engine::Ref<CollectionDetailsSection> details;
  ASSERT_TRUE(RunFor([&] {
    details = engine::FindObjectOfType<CollectionDetailsSection>();
    return details && details->gameObject().activeInHierarchy() && details->_deckCountText->text() == "x1" &&
           details->_craftButton->activeInHierarchy() && TextOf(details->_playerOwnedTotal) == "40";
  })) << "the inspect shows the copy owned and the craft: "
      << (details ? details->_deckCountText->text() + " " + TextOf(details->_playerOwnedTotal) : "none");
  EXPECT_EQ(TextOf(details->_craftCardCost), "30");
  EXPECT_TRUE(details->_craftCardCurrencySection->activeInHierarchy());
  EXPECT_FALSE(details->_requestButton->activeInHierarchy());
  const std::string name = StarterCardNames().at(craftable);

  Tap(*details->_craftButton);
  engine::Ref<CraftCardConfirmDialog> confirm;
  ASSERT_TRUE(RunFor([&] {
    confirm = OpenDialog<CraftCardConfirmDialog>();
    return confirm && confirm->Canvas() && confirm->Canvas()->enabled() &&
           confirm->_descriptionText->text() == "Craft " + name + "?";
  })) << "the confirmation asks about the card by its name: "
      << (confirm ? "'" + confirm->_descriptionText->text() + "'" : "none open");
  EXPECT_EQ(TextOf(confirm->_total), "30");
  EXPECT_EQ(TextOf(confirm->_playerOwnedTotal), "40");
  EXPECT_EQ(h.gateway->CountTo("/api/craft"), 0u) << "nothing is crafted before the player confirms";

  Tap(confirm->_craftControl->gameObject());
  engine::Ref<CraftCardRewardsDialog> animation;
  ASSERT_TRUE(RunFor([&] {
    animation = OpenDialog<CraftCardRewardsDialog>();
    return animation && animation->TimelineInstance() && animation->TimelineInstance()->IsPlaying();
  })) << "the craft animation plays";
  EXPECT_FALSE(OpenDialog<CraftCardConfirmDialog>() &&
               OpenDialog<CraftCardConfirmDialog>()->Canvas()->enabled())
      << "the confirmation is hidden while the craft runs";
  // It ends by itself; the rewards dialog then shows what was crafted and
  // the player taps it away.
  engine::Ref<RewardsDialog> rewards;
  ASSERT_TRUE(RunFor([&] {
    rewards = OpenDialog<RewardsDialog>();
    return rewards && !OpenDialog<CraftCardRewardsDialog>();
  })) << "the rewards follow the animation";
  ASSERT_TRUE(RunFor([&] {
    if (engine::Ref<RewardsDialog> open = OpenDialog<RewardsDialog>()) {
      if (open->CurrentSkuAsset()) Tap(open->gameObject());
      return false;
    }
    return true;
  })) << "the rewards close on the player's taps";
  EXPECT_EQ(h.gateway->CountTo("/api/craft"), 1u);
  EXPECT_EQ(collection->Material(kCollectionHubMaterial), 10);
  EXPECT_TRUE(meta->Get("lockers").as_array().empty()) << "the crafted copy's locker is claimed";

  // Back on the inspect: two copies, and the stock counts down to 10 through
  // the numbers between.
  std::set<std::string> stockShown;
  ASSERT_TRUE(RunFor([&] {
    stockShown.insert(TextOf(details->_playerOwnedTotal));
    return details->_deckCountText->text() == "x2" && TextOf(details->_playerOwnedTotal) == "10";
  })) << details->_deckCountText->text()
      << " " << TextOf(details->_playerOwnedTotal);
  EXPECT_GE(stockShown.size(), 3u) << ::testing::PrintToString(stockShown);
  EXPECT_TRUE(details->_playerOwnedTotal->_amount->gameObject().GetComponent<SmoothCounter>());
  EXPECT_FALSE(details->_craftButton->activeInHierarchy()) << "10 of 30 buys no craft";
  EXPECT_TRUE(details->_requestButton->activeInHierarchy());
  EXPECT_FALSE(OpenDialog<CraftCardConfirmDialog>()) << "the confirmation closed after its craft";

  // A tap on the window beside its sections closes it; the list is there
  // again under the player's finger.
  engine::InputDriver& input = engine::InputDriver::Main();
  input.TouchDown(0, {8.0f, static_cast<float>(engine::Screen::height()) * 0.5f});
  h.Frame(0.02f);
  input.TouchUp(0);
  h.Frame(0.02f);
  ASSERT_TRUE(RunFor([&] { return !details->gameObject().activeInHierarchy(); })) << "the inspect closes";
  EXPECT_FALSE(InspectViewDialog::IsInInspection());
  ASSERT_TRUE(findItem());
  Tap(item->gameObject());
  EXPECT_TRUE(RunFor([&] { return details->gameObject().activeInHierarchy(); })) << "and opens again";
}

// Two copies past the allowed two of a card: the crafting tab offers the
// recycle, whose dialog lists the card; confirming plays the recycle
// animation with the card, then lists the material granted, and the tab
// shows the material's new stock and no more recycle.
TEST_F(CollectionHub, TheCraftingTabsRecycleListsTheExtraCopiesAndGrantsTheirMaterial) {
  constexpr int32_t kRecycled = gateway::CollectionStore::RecycleMaterial;
  std::string extra;
  seed = [&] {
    gateway::CollectionStore::Card card = collection->Cards().front();
    extra = card.id;
    card.count = 4;
    card.allowedCount = 2;
    collection->AddCard(card);
    collection->SetMaterial(kRecycled, 40);
  };
  StartClient();
  if (HasFatalFailure()) return;
  TapPath("HUD/HUDCanvas/BottomHUD/Collection", 2);
  ASSERT_TRUE(RunFor([&] { return On("Collection"); })) << slide->CurrentScene();
  ASSERT_TRUE(RunFor([&] { return tabs->CurrentTab() != CollectionsViewSwap::TabStatus::Initializing; }));
  TapPath("Collection/Tabs/CraftingTab", 2);
  ASSERT_TRUE(RunFor([&] { return Shown("Collection/Crafting/Recycle"); })) << "the recycle is offered";

  TapPath("Collection/Crafting/Recycle");
  engine::Ref<RecycleCardsDialog> listing;
  ASSERT_TRUE(RunFor([&] {
    listing = OpenDialog<RecycleCardsDialog>();
    if (!listing || listing->Listing() || listing->Listed().size() != 1) return false;
    const auto slots = listing->GetComponentsInChildren<DeckEditCardSlot>();
    return slots.size() == 1 && slots[0]->LoadedCard() && slots[0]->LoadedCard()->Id == extra;
  })) << "the dialog lists the card with its own tile";
  EXPECT_EQ(listing->Listed()[0].Count, 2);
  EXPECT_EQ(h.gateway->CountTo("/api/recycle"), 0u) << "nothing is recycled before the player confirms";

  Tap(listing->_confirmButton->gameObject());
  engine::Ref<RecycleRewardsDialog> rewards;
  ASSERT_TRUE(RunFor([&] {
    rewards = OpenDialog<RecycleRewardsDialog>();
    return rewards && rewards->TimelineInstance() && rewards->TimelineInstance()->IsPlaying();
  })) << "the recycle animation plays";
  const engine::Ref<CardLoader> shownCard = rewards->TimelineInstance()->_cardLoaders.at(0);
  EXPECT_EQ(shownCard->GetCardName(), StarterCardNames().at(extra)) << "with the recycled card";
  // It ends by itself and lists the material granted: two copies, 5 each.
  ASSERT_TRUE(RunFor([&] { return rewards->_rewardsListParent->activeInHierarchy(); }));
  ASSERT_EQ(rewards->Rows().size(), 1u);
  const std::vector<engine::Ref<CraftingItem>>& items = rewards->Rows()[0]->Items;
  ASSERT_FALSE(items.empty());
  ASSERT_TRUE(items[0]->Amount());
  EXPECT_EQ(static_cast<int32_t>(items[0]->Amount()->Currency), kRecycled);
  EXPECT_EQ(items[0]->_countText->text(), std::to_string(2 * gateway::CollectionStore::RecycleAmount));
  Tap(rewards->_tapControl->gameObject());
  ASSERT_TRUE(RunFor([&] {
    return !OpenDialog<RecycleRewardsDialog>() && !OpenDialog<RecycleCardsDialog>();
  })) << "a tap closes the rewards, and the recycle dialog under them closes too";

  EXPECT_EQ(h.gateway->CountTo("/api/recycle"), 1u);
  EXPECT_EQ(collection->Material(kRecycled), 40 + 2 * gateway::CollectionStore::RecycleAmount);
  ASSERT_TRUE(RunFor([&] {
    for (const auto& item : engine::FindObjectsOfType<CraftingItem>())
      if (item->gameObject().activeInHierarchy() && item->Amount() &&
          static_cast<int32_t>(item->Amount()->Currency) == kRecycled &&
          item->GetComponentInParent<CraftingItemList>())
        return item->_countText->text() == "50";
    return false;
  })) << "the tab shows the new stock";
  EXPECT_TRUE(RunFor([&] { return !Shown("Collection/Crafting/Recycle"); })) << "nothing more to recycle";
}

// The demo player's feed: "Embers" featured, one more deck suggested.
TEST_F(CollectionHub, TheDeckFeedIslandShowsTheFeedAndMarksItsDecksViewedOnceThePlayerStays) {
  StartClient();
  if (HasFatalFailure()) return;
  const engine::Ref<DeckFeedBadge> badge = engine::FindObjectOfType<DeckFeedBadge>();
  const engine::Ref<DeckSuggestionDisplay> feed = engine::FindObjectOfType<DeckSuggestionDisplay>();
  ASSERT_TRUE(badge && feed);
  ASSERT_TRUE(RunFor([&] { return badge->IsVisible(); })) << "the bottom bar shows the unseen feed";
  ASSERT_TRUE(RunFor([&] { return feed->OtherDecks().size() == 1; }));
  EXPECT_EQ(FindPath("DeckFeed/Featured/Name")->GetComponent<engine::TextGraphic>()->text(), "Embers");
  EXPECT_TRUE(feed->OtherDecks()[0]->gameObject().activeInHierarchy());
  EXPECT_EQ(feed->OtherDecks()[0]->Deck().DeckBlockId, "feed-2");
  // The client holds no hero art for the feed: the entries show their own.
  EXPECT_TRUE(RunFor([&] { return Shown("DeckFeed/Featured/Background"); }));
  RunFor([] { return false; }, 1);
  EXPECT_TRUE(collection->ViewedDecks().empty()) << "nothing is seen from another island";
  const std::size_t tagSaves = h.tutorial->Tags().size();

  TapPath("HUD/HUDCanvas/BottomHUD/DeckFeed", 2);
  ASSERT_TRUE(RunFor([&] { return On("DeckFeed"); })) << slide->CurrentScene();
  ASSERT_TRUE(RunFor([&] { return !badge->IsVisible(); }, 1)) << "the visit hides the badge";
  EXPECT_TRUE(slide->HUDButtons[4]->_selectedIcon->activeSelf());
  EXPECT_TRUE(RunFor([&] {
    const auto tags = h.tutorial->Tags();
    return std::find(tags.begin(), tags.end(), "DeckFeedIslandStarted") != tags.end();
  })) << "a player without the deck feed's tutorial island starts it";
  EXPECT_EQ(h.tutorial->Tags().size(), tagSaves + 1);
  ASSERT_TRUE(RunFor([&] { return collection->ViewedDecks().size() == 2; }));
  EXPECT_EQ(collection->ViewedDecks(), (std::vector<std::string>{"feed-2", "feed-1"}))
      << "the shown decks, the featured one last, once";
  RunFor([] { return false; }, 1);
  EXPECT_EQ(collection->ViewedDecks().size(), 2u);
}

// What an island shows as the engine's bare default: the paths of the images
// shown with no sprite and their colour left white, a white box that reads
// as nothing; and each text shown straight on a plain coloured image that a
// reader cannot tell from it.
struct IslandLook {
  std::vector<std::string> bare;
  std::vector<std::string> illegible;
};
IslandLook LookOf(const engine::GameObject& island) {
  IslandLook look;
  for (const engine::Ref<engine::Image>& image : island.GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->overrideSprite()) continue;
    const engine::Color c = image->shownColor();
    if (c.a * engine::CanvasGroup::GroupAlpha(image->gameObject()) < 0.05f) continue;
    if (c.r > 0.98f && c.g > 0.98f && c.b > 0.98f) look.bare.push_back(PathOf(image->gameObject()));
    for (const engine::Ref<engine::TextGraphic>& text :
         image->GetComponentsInChildren<engine::TextGraphic>()) {
      // A card's own texts lie on its face, not on the slot under it.
      if (!text->isActiveAndEnabled() || text->GetParsedText().empty() || c.a < 0.9f ||
          dynamic_cast<const engine::MeshText*>(text.get()))
        continue;
      // The text's nearest plain image is this one.
      const engine::Transform* under = text->transform().parent();
      while (under && !under->gameObject().GetComponent<engine::Image>()) under = under->parent();
      if (under != &image->transform() && &text->gameObject() != &image->gameObject()) continue;
      if (LegibleContrast(text->shownColor(), c) < 3.0f)
        look.illegible.push_back(PathOf(text->gameObject()) + ": '" + text->GetParsedText() + "'");
    }
  }
  std::sort(look.bare.begin(), look.bare.end());
  look.bare.erase(std::unique(look.bare.begin(), look.bare.end()), look.bare.end());
  return look;
}

// Each island as the player opens it, once its content has loaded: the
// store's section toggles, pack button, refresh and tiles, the collection's
// tabs, card slots, deck rows and their slots, the deck feed's entries,
// card frames and deck info each show a colour or a sprite of their own,
// with their captions legible on them.
TEST_F(CollectionHub, NoIslandShowsABareWhiteBoxAndItsCaptionsReadOnTheirButtons) {
  StartClient();
  if (HasFatalFailure()) return;
  struct IslandCase {
    const char* island;
    const char* tap;  // the bottom bar's button, or a tab of the island
    std::function<bool()> ready;
  };
  const IslandCase cases[] = {
      {"Store", "HUD/HUDCanvas/BottomHUD/Store",
       [] {
         const engine::Ref<StoreContainer> store = engine::FindObjectOfType<StoreContainer>();
         return store && !store->Sections().empty();
       }},
      {"Collection", "HUD/HUDCanvas/BottomHUD/Collection",
       [&] {
         return !ListedCards().empty() && tabs->CurrentTab() != CollectionsViewSwap::TabStatus::Initializing;
       }},
      {"Collection", "Collection/Tabs/DecksTab",
       [] {
         const engine::Ref<DeckCollection> decks = engine::FindObjectOfType<DeckCollection>();
         return decks && decks->IsInitialized() && !decks->Rows().empty();
       }},
      {"Collection", "Collection/Tabs/CraftingTab",
       [] {
         for (const auto& item : engine::FindObjectsOfType<CraftingItem>())
           if (item->gameObject().activeInHierarchy() && item->Amount()) return true;
         return false;
       }},
      {"DeckFeed", "HUD/HUDCanvas/BottomHUD/DeckFeed",
       [&] {
         const engine::Ref<DeckSuggestionDisplay> feed = engine::FindObjectOfType<DeckSuggestionDisplay>();
         return feed && !feed->OtherDecks().empty() && Shown("DeckFeed/Featured/Background");
       }},
  };
  for (const IslandCase& c : cases) {
    SCOPED_TRACE(c.tap);
    TapPath(c.tap, 2);
    ASSERT_TRUE(RunFor([&] { return On(c.island); })) << slide->CurrentScene();
    ASSERT_TRUE(RunFor(c.ready)) << "the island's content loads";
    RunFor([] { return false; }, 0.3);  // the rows and entries settle
    const IslandLook look = LookOf(*FindPath(c.island));
    EXPECT_THAT(look.bare, ::testing::IsEmpty());
    EXPECT_THAT(look.illegible, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace Corvane::Test
