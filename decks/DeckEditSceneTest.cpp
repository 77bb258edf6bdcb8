// The shipped client's deck editor against the local gateway, reached as a
// player reaches it (the collection's deck tab, a deck, Edit) and played
// through the engine's input driver: the hero's rule counter on the deck
// details follows the deck as the card list's add and remove strips change
// it, and a deck beyond its hero's limit is shown as such. The deck's own
// window on the way there draws the deck as the player's stored deck.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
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
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/CardPreview.h"
#include "cards/view/InspectViewDialog.h"
#include "client/CorvaneApp.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CardListRowLoader.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftCardDialog.h"
#include "collection/CraftCardRewardsDialog.h"
#include "collection/CraftingCostAsset.h"
#include "decks/DeckCollection.h"
#include "decks/DeckCollectionRow.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditInspectActions.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckRow.h"
#include "decks/DeckRulesDialog.h"
#include "decks/DeckSlot.h"
#include "decks/DuskwardDeckRuleWidget.h"
#include "decks/NewDeckDialog.h"
#include "decks/WRDeckInspectDialog.h"
#include "decks/WayriderDeckDetails.h"
#include "decks/WayriderRuleViewModels.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "net/MirelleWebManager.h"
#include "rewards/RewardsDialog.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/DialogStack.h"
#include "ui/MenuSlide.h"
#include "ui/SpriteSwap.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

constexpr const char* kDeckEditAccess = "access-deck-builder";
constexpr const char* kDeckEditMe = "ext-deck-builder";
constexpr const char* kHalder = "6882e63e-ec60-46f5-8e84-06477d89be38";
constexpr const char* kTarvik = "b4d2759b-5c76-49d9-b125-5edee17467a0";
constexpr const char* kEzmar = "b044bca0-bb7a-4e41-815d-e6b393ed07ff";

// The shipped hub and deck editor against the harness's gateway: the demo
// player's cards and starter decks, plus an editable deck the test builds.
class DeckEditorScene : public ::testing::Test {
 protected:
  void SetUp() override { CardCollectionViewModel::ResetSharedState(); }
  void TearDown() override { CardCollectionViewModel::ResetSharedState(); }

  void StartClient() {
    h.setup.clientStartup = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene", "MainMenu", "Store", "Teams",
            "Collection", "DeckFeed", "DeckEdit"});
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    meta->Set("lockers", boost::json::array{});
    decks = std::make_unique<gateway::DeckStore>(*h.gateway);
    collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
    gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
    h.ServeGatewayConfig("", decks->ConfigPaths() + "," + collection->ConfigPaths() + "," +
                                 meta->ConfigPaths({"heartbeat", "match"}));
  }
  void ReachHub() {
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunFor([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }));
    h.App()->WebManager->SessionService().GetAuthenticator().SetState(
        {kDeckEditAccess, "refresh-deck-builder", kDeckEditMe, "session"});
    ASSERT_TRUE(RunFor([&] {
      return h.App()->MainMenuSlideIsReady() && h.App()->MainMenuSlide()->IsSetUp() &&
             engine::FindObjectOfType<CollectionsViewSwap>();
    })) << ::testing::PrintToString(h.LoadedSceneNames());
  }

  // The seeded card of that name, owned `copies` times (and the same card
  // as the deck holds it).
  gateway::CollectionStore::Card Own(const std::string& tolvarId, int32_t copies) {
    for (gateway::CollectionStore::Card card : collection->Cards())
      if (card.tolvarId == tolvarId) {
        card.count = copies;
        collection->AddCard(card);
        return card;
      }
    ADD_FAILURE() << "the starter set has no " << tolvarId;
    return {};
  }
  gateway::CollectionStore::Card CardOf(const std::string& tolvarId) const {
    for (const gateway::CollectionStore::Card& card : collection->Cards())
      if (card.tolvarId == tolvarId) return card;
    ADD_FAILURE() << "the starter set has no " << tolvarId;
    return {};
  }
  gateway::DeckStore::Deck StarterOf(const std::string& hero) const {
    for (const auto& deck : decks->Decks())
      if (deck.wayriderId == hero && deck.locked) return deck;
    ADD_FAILURE() << "no starter deck of " << hero;
    return {};
  }

  // A copy of the hero's starter deck that the player owns and may edit,
  // stored under its own name.
  gateway::DeckStore::Deck AddOwnCopyOf(const std::string& hero, std::string name) {
    gateway::DeckStore::Deck deck = StarterOf(hero);
    deck.id.clear();
    deck.locked = false;
    deck.name = std::move(name);
    decks->AddDeck(deck);
    return deck;
  }

  // From the hub: the collection's deck tab, then a tap on the first own
  // slot of the hero's row (a deck, or empty when the hero has none), or
  // with `starter` on the slot of the hero's starter deck.
  void TapFirstOwnSlot(const std::string& hero, bool starter = false) {
    ReachHub();
    if (HasFatalFailure()) return;
    TapPath("HUD/HUDCanvas/BottomHUD/Collection", 2);
    ASSERT_TRUE(RunFor([&] { return h.App()->MainMenuSlide()->CurrentScene() == "Collection"; }));
    TapPath("Collection/Tabs/DecksTab");
    const engine::Ref<DeckCollection> list = engine::FindObjectOfType<DeckCollection>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(RunFor([&] { return list->IsInitialized() && !list->Rows().empty(); }));
    engine::Ref<DeckSlot> slot;
    ASSERT_TRUE(RunFor([&] {
      for (const auto& row : list->Rows())
        if (row->WrId() == hero)
          for (const engine::Ref<DeckSlot>& s : row->GetComponentsInChildren<DeckSlot>())
            if (starter ? s->CurrentDeck() && s->CurrentDeck()->Locked : s->_slot == 0) slot = s;
      return slot && slot->gameObject().activeInHierarchy();
    })) << "the hero's row shows its first own slot";
    // Rows below the list's drawn area are scrolled up with the mouse wheel.
    const engine::Ref<engine::GameObject> deckList = FindPath("Collection/Decks/List");
    ASSERT_TRUE(deckList);
    const auto inView = [&] {
      const float y = ScreenPointOf(slot->gameObject()).y;
      const auto corners = deckList->GetComponent<engine::RectTransform>()->GetWorldCorners();
      const engine::Ref<engine::Canvas> canvas = deckList->GetComponentInParent<engine::Canvas>(true);
      const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
      const float bottom = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]).y;
      const float top = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]).y;
      return y > bottom + 100 && y < top - 100;
    };
    engine::InputDriver& input = engine::InputDriver::Main();
    for (int step = 0; step < 40 && !inView(); ++step) {
      input.SetMousePosition(ScreenPointOf(*deckList));
      input.Scroll({0.0f, -100.0f});
      RunFor([] { return false; }, 0.1);
    }
    ASSERT_TRUE(inView()) << "the hero's row scrolls into the deck list";
    Tap(slot->gameObject());
  }
  // From the hub: the collection's deck tab, the hero's first own deck, its
  // Edit button; true once the editor's screen has drawn the deck.
  void OpenInEditor(const std::string& hero) {
    TapFirstOwnSlot(hero);
    if (HasFatalFailure()) return;
    engine::Ref<engine::GameObject> edit;
    ASSERT_TRUE(RunFor([&] {
      const engine::Ref<WRDeckInspectDialog> dialog = engine::FindObjectOfType<WRDeckInspectDialog>();
      edit = dialog ? FindPath(dialog->gameObject(), "Panel/Edit") : engine::Ref<engine::GameObject>();
      // The dialog's canvas draws once its setup has ended.
      return edit && edit->activeInHierarchy() && edit->GetComponent<engine::Button>()->interactable() &&
             dialog->GetComponent<engine::Canvas>()->isActiveAndEnabled();
    })) << "the deck's inspect dialog offers Edit";
    Tap(*edit);
    ASSERT_TRUE(RunFor([&] {
      screen = engine::FindObjectOfType<DeckEdit>();
      model = engine::FindObjectOfType<DeckEditViewModel>();
      return screen && model && model->Ready() && !screen->DeckColumns().empty();
    })) << ::testing::PrintToString(h.LoadedSceneNames())
        << Logs();
  }
  std::string Logs() const {
    std::string out;
    for (const auto& l : h.LogLines()) out += "\n" + l.substr(0, 300);
    return out;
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

  // The add and remove strip of the card list's item showing the card.
  engine::Ref<CardLoadingLayoutItemDeckEdit> StripOf(const std::string& cardId) const {
    for (const auto& strip : engine::FindObjectsOfType<CardLoadingLayoutItemDeckEdit>())
      if (strip->gameObject().activeInHierarchy() && strip->CardInfo() && strip->CardInfo()->CardId == cardId)
        return strip;
    return {};
  }
  // Turns the mouse wheel over the card list, down a little at a time (and
  // back up once past its end), until the card's strip shows.
  void ScrollTo(const std::string& cardId) {
    const engine::Ref<engine::GameObject> list = FindPath("DeckEdit/Cards/List");
    ASSERT_TRUE(list);
    engine::InputDriver& input = engine::InputDriver::Main();
    input.SetMousePosition(ScreenPointOf(*list));
    for (int step = 0; step < 60 && !StripOf(cardId); ++step) {
      input.Scroll({0.0f, step < 30 ? -100.0f : 100.0f});
      RunFor([] { return false; }, 0.1);
    }
  }
  // Scrolls to the card's strip until it shows a record that holds `pred`
  // (the list redraws after every change of the deck).
  bool StripUntil(const std::string& cardId,
                  const std::function<bool(const CardLoadingLayoutItemDeckEdit&)>& pred) {
    return RunFor([&] {
      ScrollTo(cardId);
      const engine::Ref<CardLoadingLayoutItemDeckEdit> strip = StripOf(cardId);
      return strip && pred(*strip);
    });
  }
  // Presses the strip's add or remove button once its record allows it.
  void Press(const std::string& cardId, bool add) {
    engine::Ref<engine::Button> button;
    ASSERT_TRUE(StripUntil(cardId,
                           [&](const CardLoadingLayoutItemDeckEdit& strip) {
                             button = add ? strip._add : strip._remove;
                             return button && button->interactable();
                           }))
        << (add ? "add " : "remove ") << cardId << " is offered";
    // A finger meets the button once the list stands still: a wheel turn
    // may still be settling on a loaded machine, and a button that moves
    // under the finger is dragged, not pressed.
    const engine::Ref<engine::GameObject> list = FindPath("DeckEdit/Cards/List");
    ASSERT_TRUE(list);
    const engine::Ref<engine::ScrollRect> scroll = list->GetComponentInChildren<engine::ScrollRect>(true);
    ASSERT_TRUE(scroll);
    engine::Vector2 last{-1.0f, -1.0f};
    ASSERT_TRUE(RunFor([&] {
      // The list reuses its strips as it scrolls: find the card's again.
      const engine::Ref<CardLoadingLayoutItemDeckEdit> strip = StripOf(cardId);
      if (!strip) {
        ScrollTo(cardId);
        return false;
      }
      button = add ? strip->_add : strip->_remove;
      if (!button || !button->interactable()) return false;
      const engine::Vector2 at = ScreenPointOf(button->gameObject());
      const bool still =
          at.x == last.x && at.y == last.y && scroll->velocity().x == 0.0f && scroll->velocity().y == 0.0f;
      last = at;
      return still;
    })) << (add ? "add " : "remove ")
        << cardId << " stands still";
    Tap(button->gameObject());
  }
  // The rule counter under the deck details, as shown ("" when hidden).
  std::string RuleCounter() const {
    const engine::Ref<engine::GameObject> rule = FindPath("DeckEdit/Details/Rule");
    if (!rule) return "<no rule area>";
    for (const auto& text : rule->GetComponentsInChildren<engine::TextGraphic>(true))
      return text->gameObject().activeInHierarchy() ? text->text() : "";
    return "<no counter>";
  }
  std::string DeckSize() const {
    const engine::Ref<engine::GameObject> size = FindPath("DeckEdit/Details/Size");
    return size ? size->GetComponent<engine::TextGraphic>()->text() : "<no size>";
  }
  // The deck grid's tiles that carry the invalid-card warning, by card id.
  std::vector<std::string> WarnedTiles() const {
    std::vector<std::string> out;
    for (const engine::Ref<DeckColumn>& column : screen->DeckColumns())
      for (const engine::Ref<DeckEditCardSlot>& slot : column->Slots)
        if (slot && !slot->EmptySlot && slot->LoadedCard() && slot->LoadedCard()->HasWarning)
          out.push_back(slot->LoadedCard()->Id);
    std::sort(out.begin(), out.end());
    return out;
  }
  bool DeckValid() const {
    auto info = model->GetPartialDeckInfo(false);
    return !info->MoveNext() && !info->IsFaulted() && info->Result().IsValid;
  }

  // Halder's own deck: his starter deck (a red pair among green and
  // colourless cards) with three colourless pairs traded for two more red
  // pairs and a red spell, so seven splash cards of a limit of six.
  void StoreHaldersOverfullSplashDeck() {
    gateway::DeckStore::Deck deck = StarterOf(kHalder);
    ASSERT_GE(deck.cards.size(), 4u);
    deck.cards.resize(deck.cards.size() - 3);
    const gateway::CollectionStore::Card hound = Own("CinderHound", 2), mote = Own("EmberMote", 2),
                                         blast = Own("KilnBlast", 2);
    Own("EmberLancer", 2);
    deck.cards.push_back({hound.id, "", 2});
    deck.cards.push_back({mote.id, "", 2});
    deck.cards.push_back({blast.id, "", 1});
    deck.id.clear();
    deck.locked = false;
    deck.name = "Halder Splash";
    decks->AddDeck(deck);
  }
  // The request's result once it has ended; a fault fails the test.
  template <class R>
  auto Await(const R& request) -> decltype(request->Result()) {
    EXPECT_TRUE(RunFor([&] { return !request->MoveNext(); })) << "the request ends";
    EXPECT_FALSE(request->IsFaulted());
    return request->Result();
  }
  // The dialog of type T on the application's stack, the top one first.
  template <class T>
  engine::Ref<T> TopDialog() const {
    engine::Ref<T> top;
    for (const auto& dialog : h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<T*>(dialog.get())) top = engine::Ref<T>(d);
    return top;
  }
  // The rules dialog once drawn, with Halder's splash chooser in it.
  engine::Ref<DuskwardDeckRuleWidget> RulesChooser() {
    engine::Ref<DuskwardDeckRuleWidget> chooser;
    EXPECT_TRUE(RunFor([&] {
      const engine::Ref<DeckRulesDialog> rules = TopDialog<DeckRulesDialog>();
      chooser = rules ? rules->GetComponentInChildren<DuskwardDeckRuleWidget>() : nullptr;
      return chooser && rules->Canvas() && rules->Canvas()->enabled();
    })) << "the rules dialog shows the splash chooser"
        << Logs();
    return chooser;
  }
  // The chooser's colour buttons as drawn, White to Green: '-' hidden, '*'
  // chosen, 'o' offered.
  static std::string Buttons(const DuskwardDeckRuleWidget& chooser) {
    std::string out;
    for (const char* colour : {"White", "Blue", "Black", "Red", "Green"}) {
      engine::Transform* t = chooser.transform().Find(std::string("Colors/") + colour);
      const engine::Ref<SpriteSwap> swap = t ? t->gameObject().GetComponent<SpriteSwap>() : nullptr;
      out += !swap ? '?' : !swap->gameObject().activeInHierarchy() ? '-' : swap->IsSwapped() ? '*' : 'o';
    }
    return out;
  }
  void TapIn(const engine::Component& on, const char* path) {
    engine::Transform* t = on.transform().Find(path);
    ASSERT_TRUE(t) << path;
    Tap(t->gameObject());
  }
  std::vector<std::string> FilterColours() {
    const auto filter = Await(model->GetFilter());
    return filter.Colors();
  }
  std::vector<std::string> Reasons() {
    auto info = model->GetPartialDeckInfo(false);
    EXPECT_TRUE(RunFor([&] { return !info->MoveNext(); }));
    return info->IsFaulted() ? std::vector<std::string>{"<faulted>"} : info->Result().Reason;
  }
  // The log's lines of a warning or worse ("level|tag|message").
  std::vector<std::string> Complaints() const {
    std::vector<std::string> out;
    for (const std::string& line : h.LogLines())
      if (line.empty() || line[0] >= '2') out.push_back(line.substr(0, 300));
    return out;
  }

  AppHarness h;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  engine::Ref<DeckEdit> screen;
  engine::Ref<DeckEditViewModel> model;
};

// Halder's deck of seven splash cards of a limit of six.
TEST_F(DeckEditorScene, HaldersSplashCounterFollowsTheDeckAndShowsAnOverfullSplash) {
  StartClient();
  StoreHaldersOverfullSplashDeck();
  if (HasFatalFailure()) return;
  OpenInEditor(kHalder);
  if (HasFatalFailure()) return;

  // The splash model and its counter came from the deck rule content.
  EXPECT_TRUE(engine::FindObjectOfType<DuskwardViewModel>());
  EXPECT_TRUE(engine::FindObjectOfType<DuskwardDeckDetail>());
  const auto red = [](int count) {
    return "<sprite=\"Custom\" name=\"ManaRed\"> " + std::to_string(count) + "/6";
  };
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == red(7); })) << RuleCounter();
  EXPECT_EQ(DeckSize(), "<sprite=\"Custom\" name=\"Cards\"> 29/30");
  EXPECT_FALSE(DeckValid()) << "one splash card too many";
  const gateway::CollectionStore::Card blast = CardOf("KilnBlast"), lancer = CardOf("EmberLancer");

  // The spell out: at the limit, and the list refuses it back.
  Press(blast.id, false);
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == red(6); })) << RuleCounter();
  EXPECT_TRUE(RunFor([&] { return DeckSize() == "<sprite=\"Custom\" name=\"Cards\"> 28/30"; })) << DeckSize();
  EXPECT_TRUE(StripUntil(blast.id, [](const CardLoadingLayoutItemDeckEdit& strip) {
    return strip.CardInfo()->InDeckCount == 0 && !strip._add->interactable();
  })) << "a seventh splash card is refused";

  // A red creature of the starter deck out makes room for the spell again.
  Press(lancer.id, false);
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == red(5); })) << RuleCounter();
  Press(blast.id, true);
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == red(6); })) << RuleCounter();
  EXPECT_TRUE(RunFor([&] { return DeckSize() == "<sprite=\"Custom\" name=\"Cards\"> 28/30"; })) << DeckSize();
}

// Tarvik's own deck: his starter deck with all seven of its creatures
// legendary (one copy each), one past his limit of six.
TEST_F(DeckEditorScene, TarviksLegendaryCounterShowsAnOverfullDeckAndFollowsARemoval) {
  StartClient();
  gateway::DeckStore::Deck deck = StarterOf(kTarvik);
  int32_t legends = 0;
  for (gateway::DeckStore::Card& entry : deck.cards)
    for (gateway::CollectionStore::Card card : collection->Cards())
      if (card.id == entry.cardId && card.cardType == "Creature") {
        card.legendary = true;
        card.allowedCount = 1;
        card.count = std::max(card.count, 1);
        collection->AddCard(card);
        entry.count = 1;
        ++legends;
      }
  ASSERT_EQ(legends, 7);
  const gateway::CollectionStore::Card crawler = Own("GraveCrawler", 1);
  deck.id.clear();
  deck.locked = false;
  deck.name = "Tarvik Legends";
  decks->AddDeck(deck);
  OpenInEditor(kTarvik);
  if (HasFatalFailure()) return;

  EXPECT_TRUE(engine::FindObjectOfType<MaxCountViewModel>());
  const engine::Ref<MaxCountDeckDetail> detail = engine::FindObjectOfType<MaxCountDeckDetail>();
  ASSERT_TRUE(detail);
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == "7/6"; })) << RuleCounter();
  EXPECT_FALSE(DeckValid());
  ASSERT_TRUE(detail->_ruleIcon && detail->_ruleIcon->sprite());
  EXPECT_TRUE(detail->_ruleIcon->gameObject().activeInHierarchy());
  EXPECT_EQ(detail->_ruleIcon->sprite()->name(), "MaxCountRuleIcon") << "no icon of his own: the default";

  // One legend out: six of six, and it may not come back.
  Press(crawler.id, false);
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == "6/6"; })) << RuleCounter();
  EXPECT_TRUE(StripUntil(crawler.id, [](const CardLoadingLayoutItemDeckEdit& strip) {
    return strip.CardInfo()->InDeckCount == 0 && !strip._add->interactable();
  })) << "a seventh legend is refused";
}

// A tap on a card of the deck grid opens its inspect with the deck editor's
// actions: the copies the deck holds beside a lit icon, a remove that takes
// one out and an add that puts it back, the count and the deck's size
// following each.
TEST_F(DeckEditorScene, ADeckCardsInspectCountsItsCopiesAndTakesOneOutAndBack) {
  StartClient();
  const gateway::DeckStore::Deck deck = AddOwnCopyOf(kTarvik, "Tarvik Own");
  OpenInEditor(kTarvik);
  if (HasFatalFailure()) return;
  engine::Ref<DeckEditCardSlot> tile;
  ASSERT_TRUE(RunFor([&] {
    for (const engine::Ref<DeckColumn>& column : screen->DeckColumns())
      for (const engine::Ref<DeckEditCardSlot>& slot : column->Slots)
        if (!tile && slot && !slot->EmptySlot && slot->LoadedCard() && slot->gameObject().activeInHierarchy())
          tile = slot;
    return static_cast<bool>(tile);
  })) << "a card of the deck is drawn";
  int32_t copies = 0;
  for (const gateway::DeckStore::Card& entry : deck.cards)
    if (entry.cardId == tile->LoadedCard()->Id) copies += entry.count;
  ASSERT_GT(copies, 0) << tile->LoadedCard()->Id;
  Tap(tile->gameObject());
  engine::Ref<DeckEditInspectActions> actions;
  // The count shown, and whether add is offered (the full starter deck
  // takes no more until one goes).
  const auto shows = [&](int32_t count, bool add) {
    return RunFor([&] {
      actions = engine::FindObjectOfType<DeckEditInspectActions>();
      return actions && actions->gameObject().activeInHierarchy() && actions->_deckCountText &&
             actions->_deckCountText->text() == std::to_string(count) &&
             actions->_removeButton->interactable() && actions->_addButton->interactable() == add;
    });
  };
  ASSERT_TRUE(shows(copies, false)) << (actions && actions->_deckCountText ? actions->_deckCountText->text()
                                                                           : "<none>")
                                    << Logs();
  EXPECT_EQ(actions->_inDeckIcon->color(), actions->_inDeckIconEnabledTint);
  actions->_removeButton->Press();
  EXPECT_TRUE(shows(copies - 1, true)) << actions->_deckCountText->text();
  EXPECT_TRUE(RunFor([&] { return DeckSize().find(std::to_string(29)) != std::string::npos; })) << DeckSize();
  actions->_addButton->Press();
  EXPECT_TRUE(shows(copies, false)) << actions->_deckCountText->text();
  EXPECT_TRUE(RunFor([&] { return DeckSize().find(std::to_string(30)) != std::string::npos; })) << DeckSize();
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// A card of the deck the player lacks, with a recipe of 30 of a material
// held 40 times: its inspect offers the craft, which opens the craft dialog
// with the card's cost as the player's stock over the price; its craft
// button crafts the copy, and the dialog stays.
TEST_F(DeckEditorScene, ALackingCardsCraftOpensItsCraftDialogWhoseButtonCraftsIt) {
  constexpr int32_t kMaterial = 7;
  StartClient();
  const gateway::DeckStore::Deck deck = AddOwnCopyOf(kTarvik, "Tarvik Own");
  ASSERT_FALSE(deck.cards.empty());
  const std::string lacking = deck.cards.front().cardId;
  bool seeded = false;
  for (gateway::CollectionStore::Card card : collection->Cards())
    if (card.id == lacking) {
      card.count = 0;
      card.allowedCount = 3;
      collection->AddCard(card);
      seeded = true;
    }
  ASSERT_TRUE(seeded) << lacking;
  collection->AddRecipe({lacking, "", {{kMaterial, 30}}});
  collection->SetMaterial(kMaterial, 40);
  gateway::MetaStore* lockers = meta.get();
  collection->SetLockerSink(
      [lockers](boost::json::value sku) { return lockers->AddLocker("Crafting", std::move(sku)); });
  OpenInEditor(kTarvik);
  if (HasFatalFailure()) return;
  engine::Ref<DeckEditCardSlot> tile;
  ASSERT_TRUE(RunFor([&] {
    for (const engine::Ref<DeckColumn>& column : screen->DeckColumns())
      for (const engine::Ref<DeckEditCardSlot>& slot : column->Slots)
        if (!tile && slot && !slot->EmptySlot && slot->LoadedCard() && slot->LoadedCard()->Id == lacking &&
            slot->gameObject().activeInHierarchy())
          tile = slot;
    return static_cast<bool>(tile);
  })) << lacking
      << " is drawn in the deck";
  Tap(tile->gameObject());
  engine::Ref<DeckEditInspectActions> actions;
  ASSERT_TRUE(RunFor([&] {
    actions = engine::FindObjectOfType<DeckEditInspectActions>();
    return actions && actions->gameObject().activeInHierarchy() && actions->_craftButton &&
           actions->_craftButton->gameObject().activeInHierarchy();
  })) << "the inspect offers the craft"
      << Logs();
  EXPECT_EQ(h.gateway->CountTo("/api/craft"), 0u);

  Tap(actions->_craftButton->gameObject());
  engine::Ref<CraftCardDialog> dialog;
  const auto costShown = [&](const char* count) {
    const std::array<engine::Ref<CraftingCostAsset>, 4> costs = dialog->Costs();
    return costs[0] && costs[0]->gameObject().activeInHierarchy() && costs[0]->_count->text() == count &&
           !costs[1]->gameObject().activeInHierarchy() && !costs[2]->gameObject().activeInHierarchy() &&
           !costs[3]->gameObject().activeInHierarchy();
  };
  ASSERT_TRUE(RunFor([&] {
    dialog = TopDialog<CraftCardDialog>();
    return dialog && dialog->Canvas() && dialog->Canvas()->enabled() && !dialog->Invalidated() &&
           costShown("40/30");
  })) << "the craft dialog shows the stock over the price"
      << Logs();
  EXPECT_EQ(dialog->_descriptionText->text(), "Craft this card from your materials.");
  EXPECT_TRUE(dialog->_craftButtonHighlight->activeInHierarchy());
  EXPECT_NE(dialog->_craftButtonText->text().find("Craft"), std::string::npos)
      << dialog->_craftButtonText->text();
  EXPECT_EQ(h.gateway->CountTo("/api/craft"), 0u) << "nothing is crafted before the craft button";

  Tap(dialog->_craftButton->gameObject());
  ASSERT_TRUE(RunFor([&] { return h.gateway->CountTo("/api/craft") == 1u; })) << Logs();
  EXPECT_EQ(collection->Material(kMaterial), 10);
  for (const gateway::CollectionStore::Card& card : collection->Cards())
    if (card.id == lacking) {
      EXPECT_EQ(card.count, 1) << "the crafted copy is the player's";
    }
  // The animation ends by itself; the rewards then show the copy, tapped away.
  ASSERT_TRUE(RunFor([&] {
    if (const engine::Ref<RewardsDialog> rewards = TopDialog<RewardsDialog>()) {
      if (rewards->CurrentSkuAsset()) Tap(rewards->gameObject());
      return false;
    }
    return !TopDialog<CraftCardRewardsDialog>() && TopDialog<CraftCardDialog>() == dialog;
  })) << "the rewards close on the player's taps";
  EXPECT_TRUE(RunFor([&] { return meta->Get("lockers").as_array().empty(); }))
      << "the crafted copy's locker is claimed: " << boost::json::serialize(meta->Get("lockers"));
  EXPECT_TRUE(RunFor([&] {
    return dialog->Canvas()->enabled() && !dialog->Invalidated() && costShown("10/30") &&
           dialog->_descriptionText->text() == "You cannot craft this card now.";
  })) << "the dialog stays, showing the stock left: "
      << dialog->Costs()[0]->_count->text() << " " << dialog->_descriptionText->text();
  EXPECT_FALSE(dialog->_craftButtonHighlight->activeInHierarchy());
}

// The collection's empty slot of Halder's row opens the new-deck dialog; its
// empty deck opens the editor on a new deck of his, which shows his deck
// rules with the splash chooser: his own green is not offered, a tap on red
// chooses it and OK closes the dialog (no card has to go) with the card list
// narrowed to colourless, green and red.
TEST_F(DeckEditorScene, AnEmptySlotsNewDeckShowsHaldersSplashChooserWhoseChoiceNarrowsTheCards) {
  StartClient();
  TapFirstOwnSlot(kHalder);
  if (HasFatalFailure()) return;
  engine::Ref<NewDeckDialog> dialog;
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(dialog = TopDialog<NewDeckDialog>()); }))
      << "the empty slot opens the new-deck dialog" << Logs();
  EXPECT_EQ(dialog->DefaultDeck.WayriderId, kHalder);
  RunFor([] { return false; }, 0.1);
  TapIn(*dialog, "Panel/Empty");
  ASSERT_TRUE(RunFor([&] {
    screen = engine::FindObjectOfType<DeckEdit>();
    model = engine::FindObjectOfType<DeckEditViewModel>();
    return screen && model && model->Ready() && !screen->DeckColumns().empty();
  })) << "the empty deck opens the deck editor"
      << Logs();
  EXPECT_EQ(Await(model->GetWayriderId()), kHalder);

  const engine::Ref<DuskwardDeckRuleWidget> chooser = RulesChooser();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(Buttons(*chooser), "oooo-") << "no splash yet, and not his own green";
  TapIn(*chooser, "Colors/Red");
  ASSERT_TRUE(RunFor([&] { return !chooser->Changing() && Buttons(*chooser) == "ooo*-"; }))
      << Buttons(*chooser);
  const engine::Ref<DuskwardViewModel> splash = engine::FindObjectOfType<DuskwardViewModel>();
  ASSERT_TRUE(splash);
  EXPECT_EQ(Await(splash->GetSplashChoice()), SharedConstants::QueryColor::Red);
  TapIn(*chooser, "Ok");
  ASSERT_TRUE(RunFor([&] { return !TopDialog<DeckRulesDialog>(); })) << "OK closes the rules dialog";
  EXPECT_FALSE(TopDialog<SimpleDialog>()) << "no card has to go, so nothing is asked";
  EXPECT_EQ(FilterColours(), (std::vector<std::string>{"Colorless", "Green", "Red"}));
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// Halder's deck of seven red splash cards: the rules button shows his rules
// with red chosen; no splash, OK and yes to the question take every red card
// out, and the splash limit no longer fails the deck.
TEST_F(DeckEditorScene, ChoosingNoSplashForHaldersOverfullDeckTakesItsRedCardsOut) {
  StartClient();
  StoreHaldersOverfullSplashDeck();
  if (HasFatalFailure()) return;
  OpenInEditor(kHalder);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunFor([&] { return RuleCounter() == "<sprite=\"Custom\" name=\"ManaRed\"> 7/6"; }))
      << RuleCounter();
  const auto reasons = Reasons();
  EXPECT_NE(std::find(reasons.begin(), reasons.end(), DeckValidationResponse::Reasons::TooManySplashCards),
            reasons.end())
      << ::testing::PrintToString(reasons);

  TapPath("DeckEdit/Rules");
  const engine::Ref<DuskwardDeckRuleWidget> chooser = RulesChooser();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(Buttons(*chooser), "ooo*-") << "the deck's splash is the choice";
  TapIn(*chooser, "Reset");
  ASSERT_TRUE(RunFor([&] { return !chooser->Changing() && Buttons(*chooser) == "oooo-"; }))
      << Buttons(*chooser);
  TapIn(*chooser, "Ok");
  engine::Ref<SimpleDialog> question;
  ASSERT_TRUE(RunFor([&] { return static_cast<bool>(question = TopDialog<SimpleDialog>()); }))
      << "the red cards would go: the player is asked" << Logs();
  EXPECT_TRUE(TopDialog<DeckRulesDialog>()) << "the rules dialog waits for the answer";
  RunFor([] { return false; }, 0.1);
  TapIn(*question, "Panel/Yes");
  ASSERT_TRUE(RunFor([&] { return !TopDialog<DeckRulesDialog>() && !TopDialog<SimpleDialog>(); }));
  ASSERT_TRUE(RunFor([&] { return RuleCounter().empty(); })) << RuleCounter();
  EXPECT_TRUE(RunFor([&] { return DeckSize() == "<sprite=\"Custom\" name=\"Cards\"> 22/30"; })) << DeckSize();
  const auto after = Reasons();
  EXPECT_EQ(std::find(after.begin(), after.end(), DeckValidationResponse::Reasons::TooManySplashCards),
            after.end())
      << ::testing::PrintToString(after);
  EXPECT_EQ(FilterColours(), (std::vector<std::string>{"Colorless", "Green"}));
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// Ezmar's starter deck in its window, opened from the collection's deck tab
// as a player opens it: the loading mark shows until every row has drawn its
// cards; the land stands in its own row beside the grid and nowhere in it;
// the class card has left its row for the pinned row above the others, and
// no two tiles lie over each other; the detail shows the colour of the
// deck's cards, and the count and the detail lie apart. A tap on the land
// opens its card.
TEST_F(DeckEditorScene, TheStoredDecksWindowShowsItsLandItsPinnedClassCardAndItsColours) {
  StartClient();
  const gateway::DeckStore::Deck deck = StarterOf(kEzmar);
  std::set<std::string> classCards, others;
  for (const gateway::DeckStore::Card& entry : deck.cards)
    for (const gateway::CollectionStore::Card& card : collection->Cards())
      if (card.id == entry.cardId)
        (std::find(card.subTypes.begin(), card.subTypes.end(), "Class") != card.subTypes.end() ? classCards
                                                                                               : others)
            .insert(card.id);
  ASSERT_FALSE(classCards.empty()) << "the deck holds a class card";
  TapFirstOwnSlot(kEzmar, true);
  if (HasFatalFailure()) return;
  engine::Ref<WRDeckInspectDialog> window;
  ASSERT_TRUE(RunFor([&] {
    return static_cast<bool>(window = engine::FindObjectOfType<WRDeckInspectDialog>());
  })) << "the slot opens the deck's window";
  const engine::Ref<engine::GameObject> loading = FindPath(window->gameObject(), "Panel/Cards/Loading");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->activeSelf()) << "the mark is up from the opening";
  const auto rowsLoading = [&] {
    for (const auto& row : window->Rows())
      if (row && row->CardsLoading()) return true;
    return window->_landRow && window->_landRow->CardsLoading();
  };
  bool seenLoading = false, hiddenEarly = false;
  ASSERT_TRUE(RunFor([&] {
    if (!window->SetupDone()) return false;
    const bool drawing = rowsLoading();
    seenLoading = seenLoading || (drawing && loading->activeInHierarchy());
    hiddenEarly = hiddenEarly || (drawing && !loading->activeInHierarchy());
    return !drawing && !loading->activeInHierarchy();
  })) << "the mark goes once the rows have drawn";
  EXPECT_TRUE(seenLoading) << "the window showed the mark while its rows drew";
  EXPECT_FALSE(hiddenEarly);

  // The tiles drawn, by where they stand: the land row, the pinned row, the
  // other rows.
  const auto faceOf = [](const DeckEditCardSlot& slot) {
    const engine::Ref<CardPreview> face = slot.GetCardPreview();
    return face && face->gameObject().activeInHierarchy() ? face->Id : std::string();
  };
  const engine::Ref<engine::GameObject> pinned =
      FindPath(window->gameObject(), "Panel/Cards/View/Content/Pinned");
  ASSERT_TRUE(pinned);
  ASSERT_TRUE(RunFor([&] { return pinned->activeInHierarchy(); })) << "the class card is pinned";
  std::set<std::string> inPinned, inRows;
  std::vector<engine::Ref<DeckEditCardSlot>> drawn;
  for (const auto& row : window->Rows())
    for (const engine::Ref<DeckEditCardSlot>& slot : row->Slots) {
      if (!slot || faceOf(*slot).empty()) continue;
      drawn.push_back(slot);
      (slot->transform().IsChildOf(pinned->transform()) ? inPinned : inRows).insert(faceOf(*slot));
    }
  EXPECT_EQ(inPinned, classCards);
  EXPECT_EQ(inRows, others) << "every other card in the rows, the land in none";
  const engine::Ref<engine::GameObject> land = FindPath(window->gameObject(), "Panel/Land");
  ASSERT_TRUE(land && land->activeInHierarchy());
  ASSERT_EQ(window->_landRow->Slots.size(), 1u);
  EXPECT_EQ(faceOf(*window->_landRow->Slots[0]), deck.land.cardId);

  const auto box = [](const engine::GameObject& object) {
    const auto c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  const auto apart = [&](const engine::GameObject& a, const engine::GameObject& b) {
    const auto p = box(a), q = box(b);
    return p[2] <= q[0] || q[2] <= p[0] || p[3] <= q[1] || q[3] <= p[1];
  };
  const auto inside = [&](const engine::GameObject& inner, const engine::GameObject& outer) {
    const auto p = box(inner), q = box(outer);
    return p[0] >= q[0] && p[1] >= q[1] && p[2] <= q[2] && p[3] <= q[3];
  };
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_TRUE(apart(drawn[i]->gameObject(), drawn[j]->gameObject()))
          << faceOf(*drawn[i]) << " over " << faceOf(*drawn[j]);
  const engine::Ref<engine::GameObject> panel = FindPath(window->gameObject(), "Panel");
  const engine::Ref<engine::GameObject> detail = FindPath(window->gameObject(), "Panel/Detail");
  const engine::Ref<engine::GameObject> count = FindPath(window->gameObject(), "Panel/Count");
  for (const char* part :
       {"Panel/Land", "Panel/Hero", "Panel/Cards", "Panel/Detail", "Panel/Count", "Panel/Title"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(inside(*FindPath(window->gameObject(), part), *panel));
  }
  EXPECT_TRUE(apart(*land, *FindPath(window->gameObject(), "Panel/Cards")));
  EXPECT_TRUE(apart(*land, *FindPath(window->gameObject(), "Panel/Hero")));
  EXPECT_TRUE(apart(*detail, *count));
  // Each text's lines stay within its own box, so neither runs into the other.
  for (const auto& part : {detail, count}) {
    const engine::Ref<engine::TextGraphic> text = part->GetComponent<engine::TextGraphic>();
    const auto b = box(*part);
    EXPECT_LE(text->preferredHeight(), b[3] - b[1]) << text->text();
    if (!text->enableWordWrapping()) {
      EXPECT_LE(text->preferredWidth(), b[2] - b[0]) << text->text();
    }
  }
  const engine::Ref<engine::TextGraphic> detailText = detail->GetComponent<engine::TextGraphic>();
  EXPECT_NE(detailText->text().find("name=\"ManaBlue\""), std::string::npos) << detailText->text();
  EXPECT_EQ(detailText->text().find("Colorless"), std::string::npos) << detailText->text();

  Tap(window->_landRow->Slots[0]->gameObject());
  EXPECT_TRUE(RunFor([] { return static_cast<bool>(engine::FindObjectOfType<InspectViewDialog>()); }))
      << "the land opens its card";
}

}  // namespace
}  // namespace Corvane::Test
