// The shipped client's hero screen against the local gateway, pressed as a
// player presses it: the main menu's hero button opens it, its deck column
// lists the viewed hero's stored decks (starter first) under a create-deck
// button, a first tap chooses a deck and a second opens it in the deck
// window, and the create button offers the new-deck dialog, whose empty
// deck opens the deck editor on a new deck of the hero. The row of hero
// buttons views another hero, whose decks the column then lists, and greys
// the heroes not owned. On the main menu, the hero button's badge lights
// while a hero can be recruited and the store button's while the store has
// offers not seen.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Localization.h"
#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "decks/DeckCard.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckRulesDialog.h"
#include "decks/DeckViewModel.h"
#include "decks/NewDeckDialog.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/MetaStore.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/ToggleBase.h"
#include "ui/WayriderSelectionDeckSlot.h"
#include "ui/WayriderSelectionScreen_Portrait.h"
#include "ui/WayriderSelectionSlot.h"
#include "ui/WayriderSelectionWrInfo.h"

namespace Corvane::Test {
namespace {

class HeroScreenDecks : public ::testing::Test, protected KeptGuestsRoad {
 protected:
  HeroScreenDecks() : KeptGuestsRoad("corvane-hero-decks") {}

  // Every hero gets `count` decks of the player's own, copies of its starter
  // deck named "<b>Own</b> <i>" (as a player may type them), stored in that
  // order.
  void StoreOwnDecks(int count) {
    std::vector<gateway::DeckStore::Deck> starters;
    for (const auto& deck : client.decks->Decks())
      if (deck.locked) starters.push_back(deck);
    ASSERT_FALSE(starters.empty());
    for (gateway::DeckStore::Deck deck : starters) {
      deck.id.clear();
      deck.locked = false;
      for (int i = 1; i <= count; ++i) {
        deck.name = "<b>Own</b> " + std::to_string(i);
        client.decks->AddDeck(deck);
      }
    }
  }

  // The main menu once its Play button is enabled.
  void OpenMainMenu() {
    ASSERT_TRUE(client.RunToMainMenu()) << Logs();
    refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
  }

  // From the main menu, as a player: the hero button, then the hero screen
  // once its deck column is drawn for the viewed hero.
  void OpenHeroScreen() {
    OpenMainMenu();
    if (HasFatalFailure()) return;
    engine::Transform* heroes = refs->transform().Find("HeroesButton");
    ASSERT_TRUE(heroes);
    Tap(heroes->gameObject());
    ASSERT_TRUE(client.h.RunUntil(
        [this] {
          screen = engine::FindObjectOfType<WayriderSelectionScreen_Portrait>();
          const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
          return screen && director->CurrentMenuUiState() == MenuUiState::WayriderSelect &&
                 screen->WRScreenLoaded() && !screen->DeckSlots().empty() && !Shown().empty() &&
                 screen->DeckTogglesInteractable() && !Dialogs();
        },
        2000))
        << "the hero screen draws its deck column" << Logs();
    hero = screen->CurrentWayrider()->WayriderId;
  }

  // The deck buttons a player sees, top to bottom; names show as typed.
  std::vector<engine::Ref<WayriderSelectionDeckSlot>> Shown() const {
    std::vector<engine::Ref<WayriderSelectionDeckSlot>> out;
    for (const auto& button : screen->DeckButtons())
      if (button && button->gameObject().activeInHierarchy()) out.push_back(button);
    return out;
  }
  static std::string NameOn(const WayriderSelectionDeckSlot& button) {
    engine::Transform* name = button.transform().Find("Info/DeckName");
    const engine::Ref<engine::TextGraphic> text = name && name->gameObject().activeInHierarchy()
                                                      ? name->gameObject().GetComponent<engine::TextGraphic>()
                                                      : engine::Ref<engine::TextGraphic>();
    return !text ? "<no name shown>" : text->richText() ? "<read as markup> " + text->text() : text->text();
  }
  static bool Showing(const engine::Component& on, const char* path) {
    engine::Transform* t = on.transform().Find(path);
    return t && t->gameObject().activeInHierarchy();
  }
  // How far an image is drawn in grey: its material's desaturation, 0 for
  // the default material.
  static float Greyness(const engine::Image& image) {
    const engine::Ref<engine::Material> material = image.material();
    return material && material->HasProperty("_sat_color") ? material->GetFloat("_sat_color") : 0.0f;
  }
  int Dialogs() const { return client.h.App()->DialogStack->Count(); }
  template <class T>
  engine::Ref<T> TopDialog() const {
    engine::Ref<T> top;
    for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<T*>(dialog.get())) top = engine::Ref<T>(d);
    return top;
  }
  // A finger down and up at the drawn centre of the object.
  void Tap(const engine::GameObject& object) {
    Corvane::Test::Tap(object, [this] { client.h.Frame(); });
  }
  std::string Logs() const {
    std::string out;
    for (const std::string& line : client.h.LogLines()) out += "\n" + line.substr(0, 300);
    return out;
  }
  // The log's lines of a warning or worse ("level|tag|message"), and the
  // engine console's warnings and errors.
  std::vector<std::string> Complaints() const {
    std::vector<std::string> out;
    for (const std::string& line : client.h.LogLines())
      if (line.empty() || line[0] >= '2') out.push_back(line.substr(0, 300));
    for (engine::LogType type : {engine::LogType::Warning, engine::LogType::Error})
      for (const std::string& line : client.h.Console(type)) out.push_back(line.substr(0, 300));
    return out;
  }

  void ChooseFromCreateButton(const char* choice, engine::Ref<DeckEditViewModel>& model);

  engine::Ref<MainMenuHUDRefs> refs;
  engine::Ref<WayriderSelectionScreen_Portrait> screen;
  std::string hero;
};

// Two decks of the player's own: the column shows the starter and both, in
// the order they were stored, with the create button after them; the first
// tap on an own deck chooses it (its highlight moves to it), the second
// opens it in the deck window.
TEST_F(HeroScreenDecks, TheColumnListsTheStoredDecksAndASecondTapOpensTheChosenOne) {
  StoreOwnDecks(2);
  OpenHeroScreen();
  if (HasFatalFailure()) return;

  const std::vector<engine::Ref<WayriderSelectionDeckSlot>> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  const std::string starter =
      Localization::GetLocalizedString("defaultDeck") + " " + WayriderSelectionWrInfo::HeroName(hero);
  EXPECT_EQ(NameOn(*shown[0]), starter);
  EXPECT_EQ(NameOn(*shown[1]), "<b>Own</b> 1");
  EXPECT_EQ(NameOn(*shown[2]), "<b>Own</b> 2");
  for (const auto& button : shown) EXPECT_FALSE(Showing(*button, "Invalid")) << NameOn(*button);
  // The chosen deck's panel above the column.
  const auto chosen = [&] {
    const engine::Ref<WayriderSelectionDeckInfo> panel = screen->_deckInfo;
    if (!panel || !panel->gameObject().activeInHierarchy() || !panel->DeckName) return std::string("<none>");
    return (panel->DeckName->richText() ? "<read as markup> " : "") + panel->DeckName->text();
  };
  EXPECT_EQ(chosen(), starter);
  ASSERT_TRUE(screen->_extraCreateDeckButton);
  EXPECT_TRUE(client.h.RunUntil([&] { return screen->_extraCreateDeckButton->activeInHierarchy(); }, 60))
      << "three decks of four";
  EXPECT_EQ(screen->_extraCreateDeckButton->transform().GetSiblingIndex() + 1,
            screen->_extraCreateDeckButton->transform().parent()->childCount())
      << "the create button comes last";

  Tap(shown[2]->gameObject());
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return screen->DeckSlots().size() == 3 && screen->DeckSlots()[2].State == DeckSlotState::Selected &&
               screen->DeckTogglesInteractable() && Showing(*shown[2], "Selected") &&
               !Showing(*shown[0], "Selected") && !Showing(*shown[1], "Selected");
      },
      600))
      << "the first tap chooses the deck";
  EXPECT_EQ(chosen(), "<b>Own</b> 2");
  EXPECT_EQ(Dialogs(), 0) << "and opens nothing";

  Tap(shown[2]->gameObject());
  engine::Ref<WRDeckInspectDialog> window;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        window = TopDialog<WRDeckInspectDialog>();
        return window && window->SetupDone();
      },
      600))
      << "the second tap opens the deck" << Logs();
  const engine::Ref<engine::TextGraphic> title = window->_titleText;
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "<b>Own</b> 2");
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// Back leaves the screen for the main menu with the deck chosen on it as the
// selected deck, which the main menu's deck summary then names.
TEST_F(HeroScreenDecks, BackReturnsToTheMainMenuWithTheChosenDeckSelected) {
  StoreOwnDecks(1);
  OpenHeroScreen();
  if (HasFatalFailure()) return;
  const std::vector<engine::Ref<WayriderSelectionDeckSlot>> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  Tap(shown[1]->gameObject());
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return screen->DeckSlots().size() == 2 && screen->DeckSlots()[1].State == DeckSlotState::Selected &&
               screen->DeckTogglesInteractable();
      },
      600));
  engine::Transform* back = screen->_canvas->transform().Find("Back");
  ASSERT_TRUE(back);
  Tap(back->gameObject());
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return DynamicRef<>::FindByType<MainMenuDirector>()->CurrentMenuUiState() ==
                   MenuUiState::MainMenuStandard &&
               !screen->WRScreenLoaded();
      },
      600))
      << "back leaves the hero screen" << Logs();
  EXPECT_FALSE(screen->_canvas->gameObject().activeInHierarchy()) << "its column is gone with it";
  auto selected = DynamicRef<>::FindByType<DeckViewModel>()->GetSelectedDeckInfo();
  ASSERT_TRUE(client.h.RunUntil([&] { return !selected->MoveNext(); }, 300));
  ASSERT_TRUE(MetaViewModel::Succeeded(selected) && selected->Result());
  EXPECT_EQ(selected->Result()->Name, "<b>Own</b> 1");
  engine::Transform* summary = refs->transform().Find("DeckInfo/DeckName");
  ASSERT_TRUE(summary);
  EXPECT_TRUE(client.h.RunUntil(
      [&] { return summary->gameObject().GetComponent<engine::TextGraphic>()->text() == "<b>Own</b> 1"; },
      300))
      << summary->gameObject().GetComponent<engine::TextGraphic>()->text();
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The row of hero buttons under the screen: one per hero of the roster with
// its name, the viewed hero's lit, padlocks on the heroes not owned; a tap on
// another owned hero views it, and the deck column then lists that hero's
// decks.
TEST_F(HeroScreenDecks, TheHeroRowShowsTheRosterAndATapOnAnOwnedHeroShowsItsDecks) {
  StoreOwnDecks(1);
  // A hero of the content the starter player has not recruited.
  client.decks->AddHero("3e7e50ca-5903-4981-814f-c40c90d7a3fa", false, {2});
  OpenHeroScreen();
  if (HasFatalFailure()) return;
  const auto buttons = [&] {
    std::vector<engine::Ref<WayriderSelectionSlot>> out;
    for (const auto& button : screen->WrButtons())
      if (button && button->gameObject().activeInHierarchy()) out.push_back(button);
    return out;
  };
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return !screen->ShownWayriderIds().empty() && buttons().size() == screen->ShownWayriderIds().size();
      },
      300))
      << buttons().size() << " hero buttons for " << screen->ShownWayriderIds().size() << " heroes";
  ASSERT_GE(buttons().size(), 2u);
  std::string other;
  int unowned = 0;
  for (size_t i = 0; i < buttons().size(); ++i) {
    const engine::Ref<WayriderSelectionSlot> button = buttons()[i];
    SCOPED_TRACE(button->WayriderId());
    EXPECT_EQ(button->WayriderId(), screen->ShownWayriderIds()[i]) << "in roster order";
    ASSERT_TRUE(button->_wayriderName);
    EXPECT_TRUE(client.h.RunUntil(
        [&] {
          return button->_wayriderName->text() == WayriderSelectionWrInfo::HeroName(button->WayriderId());
        },
        60))
        << button->_wayriderName->text();
    EXPECT_EQ(button->wrButtonToggle->isOn(), button->WayriderId() == hero);
    const bool owned = button->_lock && !button->_lock->enabled();
    if (owned && button->WayriderId() != hero && other.empty()) other = button->WayriderId();
    // A hero the player does not own is greyed behind its padlock; an owned
    // one shows in colour.
    if (!owned) ++unowned;
    ASSERT_TRUE(button->PortraitImage);
    EXPECT_TRUE(
        client.h.RunUntil([&] { return Greyness(*button->PortraitImage) == (owned ? 0.0f : 1.0f); }, 60))
        << (owned ? "owned" : "not owned") << ", greyed by " << Greyness(*button->PortraitImage);
  }
  ASSERT_FALSE(other.empty()) << "a second owned hero";
  EXPECT_GE(unowned, 1) << "a hero of the roster the player does not own";
  engine::Ref<WayriderSelectionSlot> target;
  for (const auto& button : buttons())
    if (button->WayriderId() == other) target = button;

  Tap(target->gameObject());
  const auto columnOf = [&](const std::string& id) {
    if (!screen->CurrentWayrider() || screen->CurrentWayrider()->WayriderId != id) return false;
    const std::vector<engine::Ref<WayriderSelectionDeckSlot>> shown = Shown();
    if (shown.size() != 2 || screen->DeckSlots().size() != 2) return false;
    for (const DeckSlotInfo& slot : screen->DeckSlots())
      if (!slot.Deck || slot.Deck->WayriderId != id) return false;
    return NameOn(*shown[1]) == "<b>Own</b> 1" && screen->DeckTogglesInteractable();
  };
  ASSERT_TRUE(client.h.RunUntil([&] { return columnOf(other); }, 600))
      << "the tap views the hero and lists its decks" << Logs();
  EXPECT_TRUE(target->wrButtonToggle->isOn());
  for (const auto& button : buttons()) {
    if (button == target) continue;
    EXPECT_FALSE(button->wrButtonToggle->isOn()) << button->WayriderId();
  }
  auto viewed = DynamicRef<>::FindByType<DeckViewModel>()->GetViewedWayrider();
  ASSERT_TRUE(client.h.RunUntil([&] { return !viewed->MoveNext(); }, 300));
  EXPECT_EQ(viewed->Result(), other);
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// With three decks of its own the hero has four, and no create button shows.
TEST_F(HeroScreenDecks, FourDecksLeaveNoCreateButton) {
  StoreOwnDecks(3);
  OpenHeroScreen();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Shown().size(), 4u);
  client.h.Frames(10);
  EXPECT_FALSE(screen->_extraCreateDeckButton->activeInHierarchy());
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The create button opens the new-deck dialog over the screen for the viewed
// hero; the choice (the dialog's button at `choice`) opens the deck editor on
// a new deck of that hero, whose model is then `model`.
void HeroScreenDecks::ChooseFromCreateButton(const char* choice, engine::Ref<DeckEditViewModel>& model) {
  ASSERT_EQ(Shown().size(), 1u) << "the starter deck alone";
  const engine::Ref<engine::GameObject> create = screen->_extraCreateDeckButton;
  ASSERT_TRUE(create);
  ASSERT_TRUE(client.h.RunUntil([&] { return create->activeInHierarchy(); }, 60));
  Tap(*create);
  engine::Ref<NewDeckDialog> dialog;
  ASSERT_TRUE(client.h.RunUntil([&] { return static_cast<bool>(dialog = TopDialog<NewDeckDialog>()); }, 60))
      << "the create button opens the new-deck dialog" << Logs();
  EXPECT_EQ(dialog->DefaultDeck.WayriderId, hero);
  EXPECT_TRUE(dialog->DefaultDeck.Locked) << "the hero's starter deck";
  EXPECT_EQ(dialog->DeckCount, static_cast<int32_t>(client.decks->Decks().size()));
  engine::Transform* button = dialog->transform().Find(choice);
  ASSERT_TRUE(button) << choice;
  client.h.Frames(2);
  Tap(button->gameObject());
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        model = engine::FindObjectOfType<DeckEditViewModel>();
        return engine::SceneManager::GetSceneByName("DeckEdit").isLoaded() && model && model->Ready() &&
               engine::FindObjectOfType<DeckEdit>();
      },
      3000))
      << choice << " opens the deck editor" << Logs();
  auto heroId = model->GetWayriderId();
  ASSERT_TRUE(client.h.RunUntil([&] { return !heroId->MoveNext(); }, 300));
  ASSERT_TRUE(MetaViewModel::Succeeded(heroId));
  EXPECT_EQ(heroId->Result(), hero);
}

// The empty deck: a deck without cards, and the hero's deck rules first.
TEST_F(HeroScreenDecks, TheCreateButtonsEmptyDeckOpensTheEditorOnANewDeckOfTheHero) {
  OpenHeroScreen();
  if (HasFatalFailure()) return;
  engine::Ref<DeckEditViewModel> model;
  ChooseFromCreateButton("Panel/Empty", model);
  if (HasFatalFailure()) return;
  auto cards = model->GetDeckList();
  ASSERT_TRUE(client.h.RunUntil([&] { return !cards->MoveNext(); }, 300));
  ASSERT_TRUE(MetaViewModel::Succeeded(cards) && cards->Result());
  EXPECT_LE(cards->Result()->size(), 1u) << "a new deck holds its land at most";
  EXPECT_TRUE(client.h.RunUntil(
      [&] {
        const engine::Ref<DeckRulesDialog> rules = TopDialog<DeckRulesDialog>();
        return rules && rules->Canvas() && rules->Canvas()->enabled();
      },
      600))
      << "a new deck shows the hero's deck rules" << Logs();
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The suggested deck: the gateway's suggestion for the hero (its starter
// deck's cards), and no rules dialog over a deck that starts from it.
TEST_F(HeroScreenDecks, TheCreateButtonsSuggestedDeckOpensTheEditorOnTheGatewaysSuggestion) {
  OpenHeroScreen();
  if (HasFatalFailure()) return;
  engine::Ref<DeckEditViewModel> model;
  ChooseFromCreateButton("Panel/Suggested", model);
  if (HasFatalFailure()) return;
  std::optional<gateway::DeckStore::Deck> starter;
  for (const auto& deck : client.decks->Decks())
    if (deck.wayriderId == hero && deck.locked) starter = deck;
  ASSERT_TRUE(starter);
  auto cards = model->GetDeckList();
  ASSERT_TRUE(client.h.RunUntil([&] { return !cards->MoveNext(); }, 300));
  ASSERT_TRUE(MetaViewModel::Succeeded(cards) && cards->Result());
  int32_t copies = 0, suggested = 0;
  for (const DeckCard& card : *cards->Result())
    if (card.CardId != starter->land.cardId) copies += card.CardCount;
  for (const auto& card : starter->cards) suggested += card.count;
  EXPECT_EQ(copies, suggested);
  EXPECT_GE(client.h.gateway->RequestsTo("/api/suggestedDeck").size(), 1u);
  client.h.Frames(30);
  EXPECT_FALSE(TopDialog<DeckRulesDialog>()) << "a deck from a suggestion opens no rules dialog";
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::Test

namespace Corvane::Test {
namespace {

// The main menu's hero button carries a badge that lights while a hero can
// be recruited now: one not owned, and hero currency to pay with.
struct RecruitBadgeCase {
  const char* name;
  bool unownedHero;
  int64_t heroCurrency;
  bool lit;
};

class HeroButtonBadge : public HeroScreenDecks, public ::testing::WithParamInterface<RecruitBadgeCase> {};

TEST_P(HeroButtonBadge, LightsWhileAHeroCanBeRecruited) {
  const RecruitBadgeCase& c = GetParam();
  if (c.unownedHero) client.decks->AddHero("3e7e50ca-5903-4981-814f-c40c90d7a3fa", false, {2});
  boost::json::value wallet = client.meta->Get("wallet");
  wallet.as_object()["wrBucks"] = c.heroCurrency;
  client.meta->Set("wallet", wallet);
  OpenMainMenu();
  if (HasFatalFailure()) return;
  engine::Transform* badge = refs->transform().Find("HeroesButton/Badge");
  ASSERT_TRUE(badge);
  // The hero screen's row shows the same condition as each button's arrow:
  // once the badge has had as long as the arrows take, it shows or not.
  const bool lit = client.h.RunUntil([&] { return badge->gameObject().activeInHierarchy(); }, 300);
  EXPECT_EQ(lit, c.lit);
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroButtonBadge,
                         ::testing::Values(RecruitBadgeCase{"Recruitable", true, 1, true},
                                           RecruitBadgeCase{"EveryHeroOwned", false, 1, false},
                                           RecruitBadgeCase{"NoHeroCurrency", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::Test
namespace Corvane::Test {
namespace {

// The menu bar's store button carries a badge that lights while the store
// holds offers the player has not seen (a new player has seen none) and goes
// out once the store reports them seen.
TEST_F(HeroScreenDecks, TheStoreButtonsBadgeLightsUntilTheStoreIsSeen) {
  OpenMainMenu();
  if (HasFatalFailure()) return;
  engine::GameObject* badge = nullptr;
  for (const auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (engine::Transform* t = root->transform().Find("HUDCanvas/BottomHUD/Store/Badge"))
      badge = &t->gameObject();
  ASSERT_TRUE(badge);
  ASSERT_TRUE(client.h.RunUntil([&] { return badge->activeInHierarchy(); }, 600)) << "offers not seen yet";
  const engine::Ref<InventoryViewModel> inventory = DynamicRef<>::FindByType<InventoryViewModel>();
  ASSERT_TRUE(inventory);
  inventory->StoreViewed();
  EXPECT_TRUE(client.h.RunUntil([&] { return !badge->activeInHierarchy(); }, 600)) << "the store was seen";
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::Test
