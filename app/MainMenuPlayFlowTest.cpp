// The shipped client's main menu against the local gateway: what the play
// panel and the hero references show as the play mode changes, and what a
// press of Play starts in each mode.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "app/FontAssetProvider.h"
#include "app/IslandScene.h"
#include "app/Localization.h"
#include "app/LocalizerMeshText.h"
#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/CardPreview.h"
#include "cards/view/InspectContextButton.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/InspectViewSections.h"
#include "cards/view/TooltipTextView.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderTooltip.h"
#include "client/CorvaneApp.h"
#include "common/CardEnums.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/TempFolderTestSupport.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckLinks.h"
#include "decks/DeckRow.h"
#include "decks/DeckViewModel.h"
#include "decks/DeepLinkDeckBehaviour.h"
#include "decks/NewDeck.h"
#include "decks/WRDeckInspectDialog.h"
#include "device/AndroidIntent.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/PlayPanelRules.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventInfoDialog.h"
#include "progression/events/EventProgressBar.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/EventRules.h"
#include "progression/events/JoinEventDialog.h"
#include "progression/events/ModeSelectDialog.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueDialog.h"
#include "progression/leagues/LeagueEntry.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/ForgeView.h"
#include "progression/quests/QuestDialog.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/StoreContainer.h"
#include "store/StoreSection.h"
#include "store/items/MultiPacksForgeInspect.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/MetaNue.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionWrInfo.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

class MainMenuPlayFlow : public ::testing::Test {
 protected:
  MainMenuPlayFlow() : MainMenuPlayFlow("en_US.UTF-8") {}
  explicit MainMenuPlayFlow(const char* deviceLocale)
      : kept(MakeUniqueTempFolder("corvane-play-panel")), client(Setup(kept, deviceLocale)) {}
  ~MainMenuPlayFlow() override {
    if (savedHosts) {
      DeckLinks::Hosts() = *savedHosts;
      AndroidIntent::SetDataString(std::nullopt);
    }
    std::error_code ec;
    fs::remove_all(kept, ec);
  }
  static RoadClient::Setup Setup(const fs::path& kept, const char* deviceLocale) {
    RoadClient::Setup setup;
    setup.identityState = kept / "identity.json";
    setup.deviceLocale = deviceLocale;
    return setup;
  }

  // The main menu up, its references wired and the battle button on.
  bool RunToMainMenu() {
    engine::SceneManager::LoadScene(0);
    return ReachMainMenu();
  }
  bool ReachMainMenu() {
    return client.h.RunUntil(
        [this] {
          refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
          const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
          return client.h.App() && client.h.App()->LoadingScreenFinished && director &&
                 director->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
                 refs->BattleButtonEnabled();
        },
        4000);
  }
  engine::Ref<engine::GameObject> At(const char* path) const {
    engine::Transform* t = refs ? refs->transform().Find(path) : nullptr;
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
  }
  std::string TextAt(const char* path) const {
    const engine::Ref<engine::GameObject> object = At(path);
    const engine::Ref<engine::TextGraphic> text =
        object ? object->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // A text extra of the application's current scene intent; "<none>" without one.
  std::string Extra(const char* key) const {
    const std::any* value = client.h.App()->Intent.Extras().Find(key);
    const std::string* text = value ? std::any_cast<std::string>(value) : nullptr;
    return text ? *text : std::string("<none>");
  }
  engine::Ref<ActivateDisplayNameMenu> Panel() const {
    const engine::Ref<engine::GameObject> play = At("PlayPanel");
    return play ? play->GetComponent<ActivateDisplayNameMenu>() : nullptr;
  }
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> Events() const {
    return DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>();
  }
  template <class R>
  bool Finish(const R& request) {
    return client.h.RunUntil([&] { return !request->MoveNext(); }, 600) && MetaViewModel::Succeeded(request);
  }

  // Deck links lead to the harness's gateway until the test ends, when the
  // hosts and the intent's link are put back.
  void ServeDeckLinks() {
    savedHosts = DeckLinks::Hosts();
    DeckLinks::Hosts() = {"127.0.0.1:" + std::to_string(client.h.gateway->port())};
  }
  // The dialogs of type T on the application's stack, bottom first.
  template <class T>
  std::vector<engine::Ref<T>> Shown() const {
    std::vector<engine::Ref<T>> open;
    for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<T*>(dialog.get())) open.emplace_back(d);
    return open;
  }
  // The mode dialog a tap on the mode button opens, once it lists both
  // modes and the two open events; none when it does not come.
  engine::Ref<RunBasedEvents::ModeSelectDialog> OpenModeDialog() {
    Tap(*At("ModeButton"));
    engine::Ref<RunBasedEvents::ModeSelectDialog> modes;
    client.h.RunFor(
        [&] {
          const auto open = Shown<RunBasedEvents::ModeSelectDialog>();
          modes = open.size() == 1 ? open[0] : engine::Ref<RunBasedEvents::ModeSelectDialog>();
          return modes && !modes->Busy() && modes->Entries().size() == 2 && modes->StandardItem() &&
                 modes->TrainingItem();
        },
        30);
    return modes && !modes->Busy() ? modes : engine::Ref<RunBasedEvents::ModeSelectDialog>();
  }
  // The dialog's tile of event `id`; none when it lists no such event.
  static engine::Ref<RunBasedEvents::EventEntry> TileOf(const RunBasedEvents::ModeSelectDialog& modes,
                                                        const std::string& id) {
    for (const auto& tile : modes.Entries())
      if (tile && tile->GetEventInfo() && tile->GetEventInfo()->EventID == id) return tile;
    return engine::Ref<RunBasedEvents::EventEntry>();
  }
  // A finger down and up at the drawn centre of the object, as a player taps.
  void Tap(const engine::GameObject& object) {
    Corvane::Test::Tap(object, [this] { client.h.Frame(); });
  }
  static engine::Ref<engine::GameObject> Part(const engine::Component& dialog, const char* path) {
    engine::Transform* t = dialog.transform().Find(path);
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
  }
  static std::string TextAt(const engine::Component& dialog, const char* path) {
    const engine::Ref<engine::GameObject> part = Part(dialog, path);
    const engine::Ref<engine::TextGraphic> text = part ? part->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool Showing(const engine::Component& dialog, const char* path) {
    const engine::Ref<engine::GameObject> part = Part(dialog, path);
    return part && part->activeInHierarchy();
  }
  // The single deck inspect dialog once it has finished its setup.
  engine::Ref<WRDeckInspectDialog> InspectReady() {
    engine::Ref<WRDeckInspectDialog> inspect;
    client.h.RunUntil(
        [&] {
          const auto open = Shown<WRDeckInspectDialog>();
          inspect = open.size() == 1 && open[0]->SetupDone() ? open[0] : engine::Ref<WRDeckInspectDialog>();
          return static_cast<bool>(inspect);
        },
        600);
    return inspect;
  }
  // The hub's influence model, which a deck window's card model waits for
  // before it is ready; the hub does not place one yet.
  void PlaceInfluenceModel() {
    influence = engine::GameObject::Create("InfluenceViewModel");
    influence->AddComponent<InfluenceViewModel>();
    IslandScene::MakeFindable<InfluenceViewModel>(*influence);
  }
  // A stored deck as another player links it: no id of this player's, not
  // locked, named anew.
  static gateway::DeckStore::Deck LinkedCopy(gateway::DeckStore::Deck deck) {
    deck.id.clear();
    deck.locked = false;
    deck.name = "Linked deck";
    return deck;
  }
  std::vector<gateway::DeckStore::Deck> HerosDecks(const std::string& hero) const {
    std::vector<gateway::DeckStore::Deck> of;
    for (const auto& d : client.decks->Decks())
      if (d.wayriderId == hero) of.push_back(d);
    return of;
  }
  // One card face of a deck window's grid as drawn: the card's id and name
  // and the copies it shows ("" for a single copy, which shows none).
  struct Tile {
    std::string id, name, copies;
    bool operator==(const Tile&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Tile& t) {
      return os << t.name << " " << t.copies << " (" << t.id << ")";
    }
  };
  struct Grid {
    std::vector<Tile> faces;
    int emptyFrames = 0;
  };
  // The window's grid once its rows have loaded: the faces drawn, in the
  // order of the cards' ids (the window lists them in its deck model's
  // order), and the empty frames.
  Grid DrawnGrid(const WRDeckInspectDialog& inspect) {
    EXPECT_TRUE(client.h.RunUntil(
        [&] {
          for (const auto& row : inspect.Rows())
            if (row && row->CardsLoading()) return false;
          return true;
        },
        600))
        << "the rows load their cards";
    Grid grid;
    for (const auto& row : inspect.Rows()) {
      if (!row || !row->gameObject().activeInHierarchy()) continue;
      for (const auto& slot : row->Slots) {
        if (!slot) continue;
        if (Showing(*slot, "Empty")) ++grid.emptyFrames;
        const engine::Ref<CardPreview> face = slot->GetCardPreview();
        if (!face || !face->gameObject().activeInHierarchy()) continue;
        const engine::Ref<engine::GameObject> name = Part(*face, "TopFrame/Name");
        const engine::Ref<engine::TextGraphic> nameText =
            name ? name->GetComponent<engine::TextGraphic>() : nullptr;
        const engine::Ref<engine::GameObject> copies = Part(*face, "Count/Text");
        grid.faces.push_back({face->Id, nameText ? nameText->text() : "<no name>",
                              copies && copies->activeInHierarchy()
                                  ? std::string(copies->GetComponent<engine::TextGraphic>()->text())
                                  : ""});
      }
    }
    std::sort(grid.faces.begin(), grid.faces.end(), ById);
    for (const std::string& line : client.h.LogLines())
      EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
    return grid;
  }
  static bool ById(const Tile& a, const Tile& b) { return a.id < b.id; }
  // The faces a deck's cards are to show, in the order of their ids: its land
  // left out, copies of a card and finish as one face, named as the
  // content's cards are.
  static std::vector<Tile> FacesOf(const gateway::DeckStore::Deck& deck) {
    static const std::map<std::string, std::string> names = [] {
      std::map<std::string, std::string> read;
      for (const auto& file : fs::directory_iterator(source_tree::Path("content/cards/starter"))) {
        if (file.path().string().find(".card.json") == std::string::npos) continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const boost::json::value card = boost::json::parse(text);
        read[std::string(card.at("ID").as_string())] = std::string(card.at("Name").as_string());
      }
      return read;
    }();
    std::vector<std::pair<gateway::DeckStore::Card, int>> grouped;
    for (const auto& card : deck.cards) {
      if (card.cardId == deck.land.cardId) continue;
      auto it = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) {
        return g.first.cardId == card.cardId && g.first.variationId == card.variationId;
      });
      if (it == grouped.end()) it = grouped.insert(grouped.end(), {card, 0});
      it->second += card.count;
    }
    std::vector<Tile> faces;
    for (const auto& [card, count] : grouped) {
      const auto name = names.find(card.cardId);
      faces.push_back({card.cardId, name == names.end() ? "<not a starter card>" : name->second,
                       count > 1 ? "x" + std::to_string(count) : ""});
    }
    std::sort(faces.begin(), faces.end(), ById);
    return faces;
  }
  static std::string CountText(int count, int max) {
    return std::to_string(count) + "/" + std::to_string(max) + " " +
           Localization::GetLocalizedString("cards");
  }
  fs::path kept;
  RoadClient client;
  engine::Ref<MainMenuHUDRefs> refs;
  engine::Ref<engine::GameObject> influence;
  std::optional<std::vector<std::string>> savedHosts;
};

// The face, caption colour, material and effect show the button's state; the
// caption follows the play mode; in Training mode the hero button hides
// before the last training match and Play goes straight into the battle
// scene with the tutorial's next training match and the starter hero.
// The training banner beside the heroes: in training mode it counts the
// training matches won; a tap opens the training dialog, whose entries show
// which matches are done, whose close control closes it, and whose entry
// starts that training match with the selected deck's hero.
TEST_F(MainMenuPlayFlow, TheTrainingBannerCountsTheTrainingAndItsDialogStartsTheChosenMatch) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<engine::GameObject> banner = At("TrainingBanner");
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  client.h.Frames(20);
  EXPECT_EQ(TextAt("TrainingBanner/Progress"), "") << "no count outside training mode";
  auto training = Events()->SetTrainingMode();
  ASSERT_TRUE(Finish(training));
  const engine::Ref<MetaNue> nue = client.h.App()->MetaNue;
  const auto [done, total] = nue->GetTrainingProgress();
  ASSERT_EQ(total, 5);
  const std::string count = std::to_string(done) + "/5";
  ASSERT_TRUE(client.h.RunUntil([&] { return TextAt("TrainingBanner/Progress") == count; }, 300))
      << TextAt("TrainingBanner/Progress");

  Tap(*banner);
  ASSERT_EQ(Shown<TutorialDialog>().size(), 1u) << "the banner opens the training dialog";
  engine::Ref<TutorialDialog> dialog = Shown<TutorialDialog>()[0];
  ASSERT_EQ(dialog->GetTutorialTypes().size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    const std::string type = "TUTORIAL" + std::to_string(i);
    SCOPED_TRACE(type);
    const std::string entry = "Panel/Entries/" + type;
    ASSERT_TRUE(client.h.RunUntil(
        [&] { return TextAt(*dialog, (entry + "/Label").c_str()) == Localization::GetLocalizedString(type); },
        100));
    EXPECT_EQ(Showing(*dialog, (entry + "/Completed").c_str()), nue->HasTag(type));
    EXPECT_EQ(Showing(*dialog, (entry + "/Reward").c_str()), !nue->HasTag(type));
  }
  Tap(*Part(*dialog, "Panel/Close"));
  ASSERT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 100))
      << "the close control closes it";

  Tap(*banner);
  ASSERT_EQ(Shown<TutorialDialog>().size(), 1u);
  dialog = Shown<TutorialDialog>()[0];
  auto deck = DynamicRef<>::FindByType<DeckViewModel>()->GetSelectedDeckInfo();
  ASSERT_TRUE(Finish(deck) && deck->Result());
  Tap(*Part(*dialog, "Panel/Entries/TUTORIAL2"));
  ASSERT_TRUE(
      client.h.RunUntil([] { return engine::SceneManager::GetSceneByName("BattleScene").isLoaded(); }, 2000))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(Extra("MatchType"), "TUTORIAL2");
  EXPECT_EQ(Extra("WayriderId"), deck->Result()->WayriderId);
  EXPECT_EQ(Extra("DeckId"), deck->Result()->Id);
  EXPECT_EQ(client.h.App()->DialogStack->Count(), 0);
}

TEST_F(MainMenuPlayFlow, ThePlayPanelFollowsTheModeAndTrainingStartsTheTutorialMatch) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<ActivateDisplayNameMenu> panel = Panel();
  ASSERT_TRUE(panel && panel->_buttonBackground && panel->_buttonText && panel->_buttonVFX);
  // The face's own picture: the colour at the middle of its sprite.
  const auto face = [&] {
    const engine::Ref<engine::Sprite> sprite = panel->_buttonBackground->sprite();
    if (!sprite || !sprite->texture()) return engine::Color(0, 0, 0, 0);
    const engine::Rect r = sprite->rect();
    return sprite->texture()->GetPixel(static_cast<int32_t>(r.x + r.width / 2),
                                       static_cast<int32_t>(r.y + r.height / 2));
  };
  std::optional<engine::Color> enabledFace;
  const auto shows = [&](bool enabled) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    EXPECT_EQ(panel->_buttonBackground->sprite(),
              enabled ? panel->_buttonEnabledBackground : panel->_buttonDisabledBackground);
    EXPECT_TRUE(panel->_buttonBackground->sprite());
    EXPECT_EQ(face().a, 1.0f) << "the face is a picture of its own, not a blank";
    if (enabled) enabledFace = face();
    if (!enabled && enabledFace) {
      EXPECT_NE(face(), *enabledFace) << "the disabled face differs";
    }
    EXPECT_EQ(panel->_buttonText->color(), enabled ? panel->_enabledTextColor : panel->_disabledTextColor);
    EXPECT_EQ(panel->_buttonText->material(),
              enabled ? panel->_enabledTextMaterial : panel->_disabledTextMaterial);
    EXPECT_EQ(panel->_buttonVFX->activeSelf(), enabled);
  };
  shows(true);
  ASSERT_TRUE(client.h.RunUntil(
      [&] { return TextAt("PlayPanel/Caption") == Localization::GetLocalizedString("play"); }, 300))
      << TextAt("PlayPanel/Caption");
  EXPECT_TRUE(At("HeroesButton")->activeSelf());

  auto training = Events()->SetTrainingMode();
  ASSERT_TRUE(Finish(training));
  ASSERT_TRUE(client.h.RunUntil(
      [&] { return TextAt("PlayPanel/Caption") == Localization::GetLocalizedString("train"); }, 300))
      << TextAt("PlayPanel/Caption");
  const SharedConstants::MatchType next = client.h.App()->MetaNue->NextTrainingMatch();
  EXPECT_EQ(At("HeroesButton")->activeSelf(), next == SharedConstants::MatchType::TUTORIAL5);

  At("PlayPanel")->GetComponent<engine::Button>()->Press();
  shows(false);
  ASSERT_TRUE(
      client.h.RunUntil([] { return engine::SceneManager::GetSceneByName("BattleScene").isLoaded(); }, 2000))
      << ::testing::PrintToString(client.h.LogLines());
  const Tolvar::Intent& intent = client.h.App()->Intent;
  EXPECT_EQ(Extra("MatchType"), PlayPanelRules::MatchTypeName(next));
  if (next != SharedConstants::MatchType::TUTORIAL5) {
    EXPECT_EQ(Extra("WayriderId"), "3e7e50ca-5903-4981-814f-c40c90d7a3fa");
    EXPECT_EQ(Extra("DeckId"), "");
  }
  EXPECT_FALSE(intent.Extras().ContainsKey("Scene")) << "no matchmaking on the way";
}

// The top bar's level fill shows its own colour, not the plain white of an
// image nobody coloured.
TEST_F(MainMenuPlayFlow, TheTopBarsLevelFillHasAColour) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<MenuSlide> hub = engine::FindObjectOfType<MenuSlide>();
  ASSERT_TRUE(hub);
  engine::Transform* bar = hub->transform().root().Find("HUDCanvas/TopHUD/PlayerLevel/Bar");
  ASSERT_TRUE(bar);
  const engine::Ref<engine::Image> fill = bar->gameObject().GetComponent<engine::Image>();
  ASSERT_TRUE(fill);
  const engine::Color c = fill->color();
  EXPECT_FALSE(c.r > 0.98f && c.g > 0.98f && c.b > 0.98f) << c.r << " " << c.g << " " << c.b;
  EXPECT_GT(c.a, 0.5f);
}

// A tap on the top bar's gems takes the player to the store's gems: the hub
// moves to the store island, the store lights the Gems toggle and scrolls
// the section selling gems (named after the currency) into its view. The
// catalogue is the gateway's own built-in one, whose gems section comes
// after the others.
TEST_F(MainMenuPlayFlow, TheTopBarsGemsJumpToTheStoresGemsSection) {
  const boost::json::value sections = client.meta->Get("sections");
  ASSERT_EQ(sections.as_array().size(), 4u);
  ASSERT_EQ(sections.as_array().back().at("name").as_string(), "Gems");
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<MenuSlide> hub = engine::FindObjectOfType<MenuSlide>();
  engine::Ref<StoreContainer> store;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        store = engine::FindObjectOfType<StoreContainer>(true);
        return store && store->Sections().size() == 4 && store->CurrentSectionName() == "Daily";
      },
      30))
      << "the store has loaded its catalogue and stands at its first section";
  ASSERT_TRUE(hub && hub->CurrentScene() == "MainMenu");
  engine::Transform* gems = hub->transform().root().Find("HUDCanvas/TopHUD/PlayerPanel/Gems");
  ASSERT_TRUE(gems);
  Tap(gems->gameObject());
  engine::Transform* toggle = store->transform().Find("Toggles/Gems");
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(client.h.RunFor(
      [&] {
        return hub->CurrentScene() == "Store" && store->CurrentSectionName() == "Gems" &&
               toggle->gameObject().GetComponent<engine::Toggle>()->isOn();
      },
      30))
      << hub->CurrentScene() << " at " << store->CurrentSectionName();
  // The section's middle lies within the scrolled view.
  engine::Ref<engine::GameObject> section;
  for (const auto& [name, s] : store->Sections())
    if (name == "Gems" && s) section = engine::Ref<engine::GameObject>(&s->gameObject());
  ASSERT_TRUE(section);
  const auto view =
      store->transform().Find("Scroll")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Vector3 middle = (section->GetComponent<engine::RectTransform>()->GetWorldCorners()[0] +
                                  section->GetComponent<engine::RectTransform>()->GetWorldCorners()[2]) *
                                 0.5f;
  EXPECT_GE(middle.y, view[0].y);
  EXPECT_LE(middle.y, view[2].y);
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// The mode button names the mode and, with events not seen yet, shows its
// badge; a tap opens the mode dialog: Training, Standard (bordered, the mode)
// and a tile per open event with a loss marker per allowed loss, the run's
// losses ticked, and the badge goes as the events are seen. A tap on the
// tile of an event not joined opens it in full: its tile, a reward slot per
// win of the goal (the reward at the first win pending) and the wins over
// the goal. A tap on the tile of the run the player is in makes it the mode:
// back on the menu the mode button names the event and the events button
// shows it; a tap on that opens the run, its first win's reward taken.
TEST_F(MainMenuPlayFlow, TheModeButtonPicksAnEventWhichTheEventsButtonShowsAndOpens) {
  boost::json::value events = client.meta->Get("events");
  boost::json::object& run = events.at("activeEvents").as_array().at(1).as_object();
  run["joined"] = true;
  run["playerEnrollmentId"] = "enrolment-1";
  run["enrollmentState"] = 3;
  run["currentWins"] = 1;
  run["currentLosses"] = 1;
  run["deck"] = boost::json::object{{"wayriderId", "3e7e50ca-5903-4981-814f-c40c90d7a3fa"},
                                    {"land", boost::json::object{{"cardId", "land-1"}, {"count", 1}}},
                                    {"cards", boost::json::array{}},
                                    {"cardColors", boost::json::array{2, 8}}};
  client.meta->Set("events", events);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const auto text = [](const char* key) { return Localization::GetLocalizedString(key); };
  ASSERT_TRUE(client.h.RunFor([&] { return TextAt("ModeButton/Label") == text("eventStandard"); }, 30))
      << TextAt("ModeButton/Label");
  EXPECT_FALSE(At("EventsButton")->activeInHierarchy()) << "no event is the mode";
  ASSERT_TRUE(client.h.RunFor([&] { return At("ModeButton/Badge")->activeInHierarchy(); }, 30))
      << "two events wait unseen";

  Tap(*At("ModeButton"));
  engine::Ref<RunBasedEvents::ModeSelectDialog> modes;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto open = Shown<RunBasedEvents::ModeSelectDialog>();
        modes = open.size() == 1 ? open[0] : engine::Ref<RunBasedEvents::ModeSelectDialog>();
        return modes && !modes->Busy() && modes->Entries().size() == 2 && modes->StandardItem() &&
               modes->TrainingItem() && TextAt(*modes->TrainingItem(), "Label") == text("trainingMode") &&
               TextAt(*modes->StandardItem(), "Label") == text("eventStandard");
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_TRUE(modes->StandardItem()->BorderActive());
  EXPECT_FALSE(modes->TrainingItem()->BorderActive());
  // Each tile as drawn: its name, what it shows of the run (the fee or the
  // wins) and its loss markers.
  struct Face {
    std::string title, run;
    int markers = 0, ticked = 0;
    bool operator==(const Face&) const = default;
  };
  const auto drawn = [&](const RunBasedEvents::EventEntry& tile) {
    Face shown{TextAt(tile, "Title"), Showing(tile, "Joined") ? "wins " + TextAt(tile, "Joined/Wins")
                                                              : TextAt(tile, "NotJoined/Cost")};
    for (const auto& box :
         Part(tile, "Losses")->GetComponentsInChildren<RunBasedEvents::EventLossesBox>(true)) {
      ++shown.markers;
      shown.ticked += box->_checkMark && box->_checkMark->activeSelf();
    }
    return shown;
  };
  const auto tileOf = [&](const char* id) { return TileOf(*modes, id); };
  ASSERT_TRUE(tileOf("event-free") && tileOf("event-paid"));
  EXPECT_EQ(drawn(*tileOf("event-free")), (Face{"Stone Gauntlet", "wins 1", 2, 1}));
  EXPECT_EQ(drawn(*tileOf("event-paid")),
            (Face{"Ember Trial", "<sprite=\"Custom\" name=\"Gems\"> 50", 2, 0}));
  EXPECT_TRUE(client.h.RunFor([&] { return !At("ModeButton/Badge")->activeInHierarchy(); }, 30))
      << "the events listed are seen";

  // The dialog of one event, once it shows, and its reward slots: for each
  // win of the goal whether its reward waits (pending) or was taken.
  engine::Ref<RunBasedEvents::EventInfoDialog> info;
  const auto infoShown = [&](const char* id) {
    return client.h.RunFor(
        [&] {
          const auto open = Shown<RunBasedEvents::EventInfoDialog>();
          info = open.size() == 1 ? open[0] : engine::Ref<RunBasedEvents::EventInfoDialog>();
          return info && info->Ready() && info->GetEventInfo() && info->GetEventInfo()->EventID == id &&
                 info->_eventProgressBar && info->_eventProgressBar->RewardSlots().size() == 3;
        },
        30);
  };
  const auto slots = [&] {
    std::vector<std::string> shown;
    for (const auto& slot : info->_eventProgressBar->RewardSlots())
      shown.push_back(!slot                                         ? "none"
                      : slot->_reward->activeInHierarchy()          ? "pending"
                      : slot->_rewardCompleted->activeInHierarchy() ? "taken"
                                                                    : "");
    return shown;
  };
  Tap(tileOf("event-paid")->gameObject());
  ASSERT_TRUE(infoShown("event-paid")) << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(drawn(*info->_eventEntry), (Face{"Ember Trial", "<sprite=\"Custom\" name=\"Gems\"> 50", 2, 0}));
  EXPECT_EQ(TextAt(*info, "Panel/Progress"), "0/3");
  EXPECT_EQ(slots(), (std::vector<std::string>{"pending", "", ""})) << "the reward of the first win";
  info->Dismiss();
  ASSERT_TRUE(client.h.RunFor([&] { return !info; }, 30)) << "the dialog goes";

  Tap(tileOf("event-free")->gameObject());
  const auto borders = [&] {
    std::string shown;
    for (const auto& tile : modes->Entries())
      shown +=
          tile ? tile->GetEventInfo()->EventID + (tile->_eventBorder->activeSelf() ? "+ " : "- ") : "gone ";
    const auto& selected = Events()->SelectedEvent();
    return shown + "selected " + (selected ? selected->EventID : "none");
  };
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        return !modes->Busy() && tileOf("event-free") && tileOf("event-free")->_eventBorder->activeSelf();
      },
      30))
      << "the pick is bordered: " << borders();
  EXPECT_FALSE(modes->StandardItem()->BorderActive());
  EXPECT_TRUE(Shown<RunBasedEvents::EventInfoDialog>().empty()) << "a run joined opens no info";
  modes->Dismiss();
  ASSERT_TRUE(client.h.RunFor([&] { return !modes && client.h.App()->DialogStack->Count() == 0; }, 30));
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        return TextAt("ModeButton/Label") == "Stone Gauntlet" && At("EventsButton")->activeInHierarchy() &&
               TextAt("EventsButton/Title") == "Stone Gauntlet";
      },
      30))
      << TextAt("ModeButton/Label") << " / " << TextAt("EventsButton/Title");
  EXPECT_EQ(TextAt("EventsButton/Progress"), "1/3");
  Tap(*At("EventsButton"));
  ASSERT_TRUE(infoShown("event-free"));
  EXPECT_EQ(drawn(*info->_eventEntry), (Face{"Stone Gauntlet", "wins 1", 2, 1}));
  EXPECT_EQ(TextAt(*info, "Panel/Progress"), "1/3");
  EXPECT_EQ(slots(), (std::vector<std::string>{"taken", "", ""}));
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// A run that ended while the player was away is summed up when the mode
// dialog opens: its tile, "completed", the final wins over the goal; the
// run is marked seen and, once the player closes the sum, the dialog lists
// the open events.
TEST_F(MainMenuPlayFlow, TheModeDialogSumsUpARunThatEndedAndMarksItSeen) {
  boost::json::value events = client.meta->Get("events");
  boost::json::object& data = events.at("activeEvents").as_array().at(1).as_object();
  events.as_object()["completedEvents"] =
      boost::json::array{boost::json::object{{"eventData", data.at("eventData")},
                                             {"playerEnrollmentId", "run-9"},
                                             {"finalWins", 3},
                                             {"finalLosses", 1}}};
  client.meta->Set("events", events);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  Tap(*At("ModeButton"));
  engine::Ref<RunBasedEvents::EventRecapDialog> recap;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto open = Shown<RunBasedEvents::EventRecapDialog>();
        recap = open.size() == 1 ? open[0] : engine::Ref<RunBasedEvents::EventRecapDialog>();
        return recap && recap->GetEventInfo() && TextAt(*recap, "Panel/Title") != "";
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(TextAt(*recap, "Panel/Title"), Localization::GetLocalizedString("eventCompleted!"));
  EXPECT_EQ(TextAt(*recap, "Panel/Tile/Title"), "Stone Gauntlet");
  EXPECT_EQ(TextAt(*recap, "Panel/Progress"), "3/3");
  EXPECT_TRUE(Showing(*recap, "Panel/Final"));
  const engine::Ref<RunBasedEvents::ModeSelectDialog> modes =
      Shown<RunBasedEvents::ModeSelectDialog>().empty() ? engine::Ref<RunBasedEvents::ModeSelectDialog>()
                                                        : Shown<RunBasedEvents::ModeSelectDialog>()[0];
  ASSERT_TRUE(modes);
  recap->Dismiss();
  EXPECT_TRUE(client.h.RunFor([&] { return !modes->Busy() && modes->Entries().size() == 2; }, 30));
  EXPECT_TRUE(client.meta->Get("events").at("completedEvents").as_array().empty())
      << "the run is marked seen";
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// The main menu's league widget, as the gateway's track has a chest ready:
// its badge lit and its fill at the chest being earned. A tap opens the
// league screen: the player's league and points, the chest track's header
// (the chest being earned of three, what it still takes, the claim button
// for the ready chest), a row per league of the gateway's table with its
// threshold and chest, the player's highlighted, and beside them the panel
// of the mode the player is in.
TEST_F(MainMenuPlayFlow, TheLeagueWidgetOpensTheLeagueScreenWithTheGatewaysLeagues) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const engine::Ref<engine::GameObject> widget = At("LeagueButton");
  ASSERT_TRUE(widget);
  ASSERT_TRUE(client.h.RunFor(
      [&] { return widget->activeInHierarchy() && At("LeagueButton/Badge")->activeInHierarchy(); }, 30))
      << "the ready chest lights the badge";
  const engine::Ref<engine::Image> fill = At("LeagueButton/ChestProgress")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f) << "the chest being earned is half way";

  Tap(*widget);
  engine::Ref<LeagueDialog> screen;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto open = Shown<LeagueDialog>();
        screen = open.size() == 1 ? open[0] : engine::Ref<LeagueDialog>();
        return screen && !screen->Invalidated() && screen->Rows().size() == 3 &&
               TextAt(*screen, "Panel/Player/LeaguePoints") != "";
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  const auto text = [](const char* key) { return Localization::GetLocalizedString(key); };
  // A league's name is its chests' text ("Bronze {0}") without the number.
  EXPECT_EQ(TextAt(*screen, "Panel/Player/LeagueTitle"), "Bronze");
  EXPECT_EQ(TextAt(*screen, "Panel/Player/LeaguePoints"), "40");
  EXPECT_EQ(TextAt(*screen, "Panel/Player/ChestTitle"), "1/3");
  EXPECT_EQ(TextAt(*screen, "Panel/Player/WinLabel"), Format(text("winChest"), 15));
  EXPECT_TRUE(Showing(*screen, "Panel/Player/ChestProgress"));
  EXPECT_TRUE(Showing(*screen, "Panel/Player/Claim")) << "the first chest is ready";

  struct Row {
    std::string name, points, chest, status;
    bool current = false;
    bool operator==(const Row&) const = default;
  };
  std::map<std::string, Row> rows;
  for (const auto& [key, entry] : screen->Rows()) {
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->transform().parent(), &Part(*screen, "Panel/Leagues/Content")->transform())
        << key << " is listed";
    rows[key] = {TextAt(*entry, "Name"), TextAt(*entry, "Points"), TextAt(*entry, "Chest/Name"),
                 TextAt(*entry, "Chest/Status"), Showing(*entry, "Highlight")};
  }
  EXPECT_EQ(rows,
            (std::map<std::string, Row>{
                {"league-bronze", {"Bronze", "0+", Format(text("league-bronze"), 1), text("collect"), true}},
                {"league-silver", {"Silver", "100+", Format(text("league-silver"), 2), "", false}},
                {"league-mythic", {"Mythic", "300+", Format(text("league-mythic"), 3), "", false}}}));
  EXPECT_TRUE(client.h.RunFor(
      [&] {
        return Showing(*screen, "Panel/Modes/Standard") && !Showing(*screen, "Panel/Modes/Training") &&
               !Showing(*screen, "Panel/Modes/Event");
      },
      30))
      << "the player plays Standard";
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// Joining an event from its dialog, as a player owning one of its heroes
// does: the dialog shows the event's rules and the heroes it bans, and the
// pay button for an event without free plays (the free-play button for one
// with); a tap on the first win's reward slot opens its preview with the
// reward's item. Pay opens the join dialog (the event's name, the fee and
// the player's gems); its pay button enrols: the gateway takes the fee, the
// dialogs close and the hero selection opens for the run.
TEST_F(MainMenuPlayFlow, AnEventIsJoinedThroughItsDialogAndTheJoinDialog) {
  boost::json::value events = client.meta->Get("events");
  for (boost::json::value& view : events.at("activeEvents").as_array()) {
    boost::json::object& data = view.at("eventData").as_object();
    data["availableWayriderIds"] = boost::json::array{"0943717c-e0c4-47b1-8bc2-8fc987bd1222"};
    data["bannedWayriderIds"] = boost::json::array{"3e7e50ca-5903-4981-814f-c40c90d7a3fa"};
  }
  client.meta->Set("events", events);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const auto text = [](const char* key) { return Localization::GetLocalizedString(key); };
  const std::string gems = "<sprite=\"Custom\" name=\"Gems\">";
  const engine::Ref<RunBasedEvents::ModeSelectDialog> modes = OpenModeDialog();
  ASSERT_TRUE(modes) << ::testing::PrintToString(client.h.LogLines());
  engine::Ref<RunBasedEvents::EventInfoDialog> info;
  const auto open = [&](const std::string& id) {
    Tap(TileOf(*modes, id)->gameObject());
    return client.h.RunFor(
        [&] {
          const auto shown = Shown<RunBasedEvents::EventInfoDialog>();
          info = shown.size() == 1 ? shown[0] : engine::Ref<RunBasedEvents::EventInfoDialog>();
          return info && info->Ready() && info->GetEventInfo()->EventID == id &&
                 info->_eventRules->_wayridersIconsContainer->activeSelf();
        },
        30);
  };
  // Which join button each event shows: the free play while one is left.
  const struct {
    const char* id;
    bool pay, free;
    const char* header;
    const char* about;
  } cases[] = {{"event-free", false, true, "event-free-header", "event-free-about"},
               {"event-paid", true, false, "event-paid-header", "event-paid-about"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(open(c.id)) << ::testing::PrintToString(client.h.LogLines());
    EXPECT_EQ(Showing(*info, "Panel/Pay"), c.pay);
    EXPECT_EQ(Showing(*info, "Panel/FreePlay"), c.free);
    EXPECT_EQ(TextAt(*info, "Panel/Rules/Header"), text(c.header));
    EXPECT_EQ(TextAt(*info, "Panel/Rules/Main"), text(c.about));
    EXPECT_EQ(TextAt(*info, "Panel/Rules/Text"), text("event-rules"));
    EXPECT_EQ(TextAt(*info, "Panel/Rules/HeroesHeader/Label"), text("bannedWayriders"));
    EXPECT_EQ(Part(*info, "Panel/Rules/Heroes")->transform().childCount(), 1) << "the banned hero";
    EXPECT_FALSE(Showing(*info, "Panel/Rules/NoEligible")) << "the player owns an allowed hero";
    if (c.pay) break;
    info->Dismiss();
    ASSERT_TRUE(client.h.RunFor([&] { return !info; }, 30));
  }
  EXPECT_EQ(TextAt(*info, "Panel/Pay/Cost"), gems + " 50");

  const engine::Ref<RunBasedEvents::EventRewardButton> slot = info->_eventProgressBar->RewardSlots().at(0);
  ASSERT_TRUE(slot && slot->PendingReward());
  EXPECT_FALSE(Showing(*slot, "Preview"));
  Tap(slot->gameObject());
  EXPECT_TRUE(client.h.RunFor(
      [&] { return Showing(*slot, "Preview") && Part(*slot, "Preview/Item")->transform().childCount() == 1; },
      30))
      << "the preview shows the reward's item";

  Tap(*Part(*info, "Panel/Pay"));
  engine::Ref<RunBasedEvents::JoinEventDialog> join;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto shown = Shown<RunBasedEvents::JoinEventDialog>();
        join = shown.size() == 1 ? shown[0] : engine::Ref<RunBasedEvents::JoinEventDialog>();
        return join && join->Ready();
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(TextAt(*join, "Panel/Text"), Format(text("confirmJoinEvent"), "Ember Trial"));
  // The join dialog writes the amounts right after the currency's tag.
  EXPECT_EQ(TextAt(*join, "Panel/Pay/Cost"), gems + "50");
  EXPECT_EQ(TextAt(*join, "Panel/Balance"), gems + "100");
  EXPECT_TRUE(Showing(*join, "Panel/Pay"));
  EXPECT_FALSE(Showing(*join, "Panel/FreePlay"));

  Tap(*Part(*join, "Panel/Pay"));
  const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        return client.h.App()->DialogStack->Count() == 0 &&
               director->CurrentMenuUiState() == MenuUiState::WayriderSelect;
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  const boost::json::value after = client.meta->Get("events");
  for (const boost::json::value& view : after.at("activeEvents").as_array())
    EXPECT_EQ(view.at("joined").as_bool(), view.at("eventData").at("id").as_string() == "event-paid");
  EXPECT_EQ(client.meta->Get("wallet").at("currencyGems").as_int64(), 50) << "the fee is paid";
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// The quest button with no forge item being made opens the forge selector:
// an option per forge item the gateway offers, with its item, name and goal.
// A tap on the packs opens their inspect, which shows the packs' drop rates
// and offers the choice; choosing makes it the gateway's forge, closes the
// selector and opens the quest dialog, whose forge bar shows the packs being
// made: their goal and no progress yet.
TEST_F(MainMenuPlayFlow, TheQuestButtonOpensTheForgeSelectorWhoseChoiceTheQuestDialogShows) {
  boost::json::value forge = client.meta->Get("forge");
  for (boost::json::value& option : forge.at("ForgeOptions").as_array()) option.as_object()["Active"] = false;
  client.meta->Set("forge", forge);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  const auto text = [](const char* key) { return Localization::GetLocalizedString(key); };
  const engine::Ref<ForgeQuestManager> quests = DynamicRef<>::FindByType<ForgeQuestManager>();
  ASSERT_TRUE(quests);
  ASSERT_TRUE(client.h.RunFor([&] { return quests->HasUpdatedForge; }, 30)) << "the forge has been read";
  EXPECT_TRUE(At("QuestButton/Icon")->activeInHierarchy()) << "no forge item to preview";
  EXPECT_FALSE(At("QuestButton/Progress")->activeInHierarchy());

  Tap(*At("QuestButton"));
  engine::Ref<ForgeView> selector;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto open = Shown<ForgeView>();
        selector = open.size() == 1 ? open[0] : engine::Ref<ForgeView>();
        return selector && selector->Options().size() == 3;
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  std::map<std::string, std::pair<std::string, std::string>> offered;
  for (const engine::Ref<ForgeOption>& option : selector->Options()) {
    ASSERT_TRUE(option && option->Context());
    offered[option->Context()->Data.ForgeId] = {TextAt(*option, "Name"), TextAt(*option, "Cost")};
  }
  EXPECT_EQ(offered, (std::map<std::string, std::pair<std::string, std::string>>{
                         {"forge-a", {text("forge-a-name"), "0/2"}},
                         {"forge-b", {text("forge-b-name"), "0/4"}},
                         {"forge-c", {text("forge-c-name"), "0/3"}}}));
  const auto packs = std::ranges::find_if(selector->Options(), [](const engine::Ref<ForgeOption>& option) {
    return option->Context()->Data.ForgeId == "forge-c";
  });
  ASSERT_TRUE(client.h.RunFor([&] { return Part(**packs, "Item")->transform().childCount() == 1; }, 30))
      << "the packs' item is drawn in their option";

  Tap((*packs)->gameObject());
  engine::Ref<MultiPacksForgeInspect> rates;
  engine::Ref<InspectContextButton> choose;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const engine::Ref<InspectViewDialog> inspect = engine::FindObjectOfType<InspectViewDialog>();
        rates = inspect ? inspect->GetComponentInChildren<MultiPacksForgeInspect>() : nullptr;
        choose = inspect ? inspect->GetComponentInChildren<InspectContextButton>() : nullptr;
        return rates && choose && choose->gameObject().activeInHierarchy() &&
               rates->_dropRateLayout->activeInHierarchy();
      },
      30))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(rates->_dropRate1->text(), text("pack_drop_rate"));
  EXPECT_EQ(rates->_dropRate2->text(), text("pack_rare_drop_rate"));
  EXPECT_EQ(choose->Label->text(), text("Choose"));

  Tap(choose->gameObject());
  engine::Ref<QuestDialog> dialog;
  ASSERT_TRUE(client.h.RunFor(
      [&] {
        const auto open = Shown<QuestDialog>();
        dialog = open.size() == 1 ? open[0] : engine::Ref<QuestDialog>();
        return dialog && Shown<ForgeView>().empty() && Showing(*dialog, "Panel/Forge/Progress") &&
               TextAt(*dialog, "Panel/Forge/Progress/Count") == "0/3";
      },
      30))
      << Shown<QuestDialog>().size() << " quest dialogs, " << Shown<ForgeView>().size() << " selectors, "
      << (dialog ? TextAt(*dialog, "Panel/Forge/Progress/Count") : "-") << " "
      << boost::json::serialize(client.meta->Get("forge"));
  EXPECT_EQ(TextAt(*dialog, "Panel/Forge/Progress/Goal"), Format(text("completeXChallenges"), 3));
  EXPECT_FALSE(Showing(*dialog, "Panel/Forge/Select"));
  EXPECT_TRUE(client.h.RunFor(
      [&] { return Part(*dialog, "Panel/Forge/ActiveSlot")->transform().childCount() == 1; }, 30))
      << "the packs being made are drawn";
  const boost::json::value after = client.meta->Get("forge");
  for (const boost::json::value& option : after.at("ForgeOptions").as_array())
    EXPECT_EQ(option.at("Active").as_bool(), option.at("ForgeId").as_string() == "forge-c");
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// The main menu's banner marks the player's league in the mode played: the
// league's banner, insignia and colour in Standard; the training banner,
// with no insignia, once the player picks Training in the mode dialog.
TEST_F(MainMenuPlayFlow, TheMainMenusBannerShowsTheLeagueInStandardAndTheTrainingBannerInTraining) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  struct Banner {
    std::string banner, insignia;
    bool colour = false;
    bool operator==(const Banner&) const = default;
  };
  const auto drawn = [&] {
    const auto face = [&](const char* path) {
      const engine::Ref<engine::GameObject> part = At(path);
      const engine::Ref<engine::Image> image = part ? part->GetComponent<engine::Image>() : nullptr;
      return image && part->activeInHierarchy() && image->sprite() ? image->sprite()->name() : "";
    };
    return Banner{face("LeagueBanner/Banner"), face("LeagueBanner/Insignia"),
                  At("LeagueBanner/Colour")->activeInHierarchy()};
  };
  const struct {
    const char* mode;
    Banner shown;
  } cases[] = {{"Standard", {"banner-league-bronze", "insignia-league-bronze", true}},
               {"Training", {"banner-Training", "", true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (std::string(c.mode) == "Training") {
      const engine::Ref<RunBasedEvents::ModeSelectDialog> modes = OpenModeDialog();
      ASSERT_TRUE(modes);
      Tap(modes->TrainingItem()->gameObject());
    }
    EXPECT_TRUE(client.h.RunFor([&] { return drawn() == c.shown; }, 30))
        << drawn().banner << " / " << drawn().insignia << " / " << drawn().colour;
  }
}

// The title and the deck summary under the hero: the selected deck's hero and
// name, then, with an event run ready to play, the event deck's title and
// the event's name; the hero button then opens the event deck.
TEST_F(MainMenuPlayFlow, TheMainMenuShowsTheSelectedDeckAndTheEventDeck) {
  boost::json::value events = client.meta->Get("events");
  boost::json::object& free = events.at("activeEvents").as_array().at(1).as_object();
  free["joined"] = true;
  free["playerEnrollmentId"] = "enrolment-1";
  free["enrollmentState"] = 3;
  free["deck"] = boost::json::object{{"wayriderId", "3e7e50ca-5903-4981-814f-c40c90d7a3fa"},
                                     {"land", boost::json::object{{"cardId", "land-1"}, {"count", 1}}},
                                     {"cards", boost::json::array{}},
                                     {"cardColors", boost::json::array{2, 8}}};
  client.meta->Set("events", events);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());

  auto selected = DynamicRef<>::FindByType<DeckViewModel>()->GetSelectedDeckInfo();
  ASSERT_TRUE(Finish(selected) && selected->Result());
  const DeckResponse deck = *selected->Result();
  const std::string hero = WayriderSelectionWrInfo::HeroName(deck.WayriderId);
  ASSERT_FALSE(hero.empty());
  EXPECT_TRUE(client.h.RunUntil([&] { return TextAt("WayriderName") == hero; }, 300))
      << TextAt("WayriderName");
  EXPECT_TRUE(At("DeckInfo")->activeSelf());
  EXPECT_FALSE(TextAt("DeckInfo/DeckName").empty());
  EXPECT_NE(TextAt("DeckInfo/DeckName"), "<none>");

  auto list = Events()->GetAllEvents();
  ASSERT_TRUE(Finish(list) && list->Result());
  RunBasedEvents::EventInfoPtr ready;
  for (const auto& e : list->Result()->Events)
    if (e->EventID == "event-free") ready = e;
  ASSERT_TRUE(ready);
  auto select = Events()->SetSelectedEvent(ready);
  ASSERT_TRUE(Finish(select));
  const std::string title = Localization::GetLocalizedString("eventDeck");
  EXPECT_TRUE(client.h.RunUntil([&] { return TextAt("WayriderName") == title; }, 300))
      << TextAt("WayriderName");
  EXPECT_EQ(TextAt("DeckInfo/DeckName"),
            Format(Localization::GetLocalizedString("eventNameDeck"), ready->EventName));
  EXPECT_TRUE(client.h.RunUntil(
      [&] { return TextAt("PlayPanel/Caption") == Localization::GetLocalizedString("playEventButtonText"); },
      300))
      << TextAt("PlayPanel/Caption");

  At("HeroesButton")->GetComponent<engine::Button>()->Press();
  engine::Ref<WRDeckInspectDialog> inspect;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
          if (auto* d = dynamic_cast<WRDeckInspectDialog*>(dialog.get()))
            inspect = engine::Ref<WRDeckInspectDialog>(d);
        return static_cast<bool>(inspect);
      },
      300))
      << "the hero button opens the event deck";
  EXPECT_NE(DynamicRef<>::FindByType<MainMenuDirector>()->CurrentMenuUiState(), MenuUiState::WayriderSelect);
}

// A deck link that brought the app up opens the linked deck in the inspect
// dialog as a received deck of an external link, once: the intent is marked
// handled, and coming back from the background with the same intent opens
// nothing; a new intent with a link to another host opens nothing either.
TEST_F(MainMenuPlayFlow, AnIncomingDeckLinkOpensTheDeckOnceAndIsMarkedHandled) {
  ServeDeckLinks();
  gateway::DeckStore::Deck shared;
  shared.wayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  shared.name = "Linked deck";
  shared.cards = {{"card-a", "", 2}};
  const std::string link = client.decks->LinkFor(shared);
  AndroidIntent::SetDataString(link);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());

  const auto inspects = [&] {
    std::vector<engine::Ref<WRDeckInspectDialog>> open;
    for (const auto& dialog : client.h.App()->DialogStack->Dialogs())
      if (auto* d = dynamic_cast<WRDeckInspectDialog*>(dialog.get())) open.emplace_back(d);
    return open;
  };
  ASSERT_TRUE(client.h.RunUntil([&] { return inspects().size() == 1; }, 600))
      << link << " requests " << client.h.gateway->RequestsTo(link.substr(link.find("/deck/link"))).size();
  EXPECT_EQ(inspects()[0]->ShareType(), DeckShareType::ExternalLink);
  EXPECT_TRUE(AndroidIntent::GetBooleanExtra(DeepLinkDeckBehaviour::DeckViewedFlag));
  const std::string linkPath = link.substr(link.find("/deck/link"));
  EXPECT_EQ(client.h.gateway->RequestsTo(linkPath).size(), 1u);

  const engine::Ref<DeepLinkDeckBehaviour> links = engine::FindObjectOfType<DeepLinkDeckBehaviour>();
  ASSERT_TRUE(links);
  links->OnApplicationPause(true);
  links->OnApplicationPause(false);
  client.h.Frames(30);
  EXPECT_EQ(inspects().size(), 1u) << "the same intent opens nothing again";
  EXPECT_EQ(client.h.gateway->RequestsTo(linkPath).size(), 1u);

  AndroidIntent::SetDataString("http://elsewhere.example/deck/link/1");
  links->OnApplicationPause(false);
  client.h.Frames(30);
  EXPECT_EQ(inspects().size(), 1u) << "a link to another host opens nothing";
  EXPECT_TRUE(AndroidIntent::GetBooleanExtra(DeepLinkDeckBehaviour::DeckViewedFlag)) << "but is handled";

  // The back key in the hub's event system closes the window; with no dialog
  // open it leaves the main menu as it is.
  engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(client.h.RunUntil([&] { return inspects().empty(); }, 30)) << "the back key closes it";
  EXPECT_EQ(client.h.App()->DialogStack->Count(), 0);
  engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
  client.h.Frames(10);
  EXPECT_EQ(client.h.App()->DialogStack->Count(), 0);
  EXPECT_EQ(DynamicRef<>::FindByType<MainMenuDirector>()->CurrentMenuUiState(),
            MenuUiState::MainMenuStandard);
}

constexpr const char* kRukan = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";

// A linked deck's window: a tap on its hero opens the hero's own window over
// it with the hero's name and signature cards, a tap beside that closes it,
// and Close closes the deck's window saving nothing.
TEST_F(MainMenuPlayFlow, ATapOnTheDeckWindowsHeroOpensTheHeroWindowAndCloseClosesTheDeckWindow) {
  ServeDeckLinks();
  gateway::DeckStore::Deck shared = LinkedCopy(HerosDecks(kRukan).at(0));
  AndroidIntent::SetDataString(client.decks->LinkFor(shared));
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();
  const std::size_t decksBefore = client.decks->Decks().size();

  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect);
  Tap(*Part(*inspect, "Panel/Hero"));
  engine::Ref<WayriderSelectionInspectDialog> hero;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const auto open = Shown<WayriderSelectionInspectDialog>();
        hero = open.empty() ? engine::Ref<WayriderSelectionInspectDialog>() : open.back();
        return hero && !hero->WaitingForContent() && hero->_wayriderTooltip->ContentNotLoading();
      },
      600));
  EXPECT_EQ(hero->_wayriderTooltip->_tooltipHeader->text(), WayriderSelectionWrInfo::HeroName(kRukan));
  EXPECT_TRUE(client.h.RunUntil(
      [&] {
        const auto& slots = hero->_wayriderTooltip->_signatureSlots;
        return !slots.empty() && slots[0]->CardInfo();
      },
      600))
      << "the roster's signature cards";
  // A tap beside the hero's panel closes it and leaves the deck's.
  engine::InputDriver::Main().TouchDown(0, {40, 540});
  client.h.Frame();
  engine::InputDriver::Main().TouchUp(0);
  ASSERT_TRUE(client.h.RunUntil([&] { return Shown<WayriderSelectionInspectDialog>().empty(); }, 30));
  EXPECT_EQ(Shown<WRDeckInspectDialog>().size(), 1u);

  Tap(*Part(*inspect, "Panel/Close"));
  EXPECT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 30));
  EXPECT_EQ(client.decks->Decks().size(), decksBefore) << "closing saves nothing";
}

// The labels the localizers set wait for the fonts' fallbacks, which the
// start scene's provider attaches from the content's font bundle: the deck
// window's buttons show their texts, its colour mark is drawn as a sprite of
// the inline sheet, and its buttons lie clear of the card area and of each
// other. A restart brings a new provider, which sets the fonts up again.
TEST_F(MainMenuPlayFlow, TheDeckWindowsLabelsAndColourMarkAreDrawnAndLabelsComeBackAfterARestart) {
  ServeDeckLinks();
  AndroidIntent::SetDataString(client.decks->LinkFor(LinkedCopy(HerosDecks(kRukan).at(0))));
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();
  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect);
  ASSERT_TRUE(client.h.RunUntil([&] { return !TextAt(*inspect, "Panel/Close/Label").empty(); }, 60))
      << "the labels wait for the fonts' set-up";
  EXPECT_TRUE(FontAssetProvider::IsFallbacksSetupDone());
  const struct {
    const char* path;
    const char* label;
  } labels[] = {{"Panel/Close/Label", "Close"}, {"Panel/Import/Label", "Copy"}};
  for (const auto& l : labels) {
    EXPECT_TRUE(Part(*inspect, l.path)->activeInHierarchy()) << l.path;
    EXPECT_EQ(TextAt(*inspect, l.path), l.label) << l.path;
  }

  const engine::Ref<engine::GameObject> detail = Part(*inspect, "Panel/Detail");
  ASSERT_TRUE(detail);
  const engine::TextInfo& drawn = detail->GetComponent<engine::TextGraphic>()->textInfo();
  EXPECT_EQ(drawn.parsedText.find("<sprite"), std::string::npos) << drawn.parsedText;
  const auto mark = std::find_if(drawn.characterInfo.begin(), drawn.characterInfo.end(),
                                 [](const engine::TextCharacterInfo& c) { return c.isSprite; });
  ASSERT_NE(mark, drawn.characterInfo.end()) << TextAt(*inspect, "Panel/Detail");
  EXPECT_EQ(mark->spriteAsset, "Custom");
  EXPECT_EQ(mark->spriteName, "ManaColorless") << "a link carries no colours";

  // The title, every button, the card area, the hero and the land apart on screen.
  const char* const parts[] = {"Panel/Title", "Panel/Cards",  "Panel/Hero", "Panel/Land",
                               "Panel/Ok",    "Panel/Import", "Panel/Edit", "Panel/Close"};
  const auto box = [&](const char* path) {
    const auto c = Part(*inspect, path)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    for (std::size_t j = i + 1; j < std::size(parts); ++j) {
      const auto a = box(parts[i]), b = box(parts[j]);
      const bool apart = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
      EXPECT_TRUE(apart) << parts[i] << " overlaps " << parts[j];
    }
  }
  Tap(*Part(*inspect, "Panel/Close"));
  ASSERT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 30));
  EXPECT_EQ(TextAt("HeroesButton/Label"), "Heroes");
  // The label reads against its button's face.
  const engine::Ref<engine::Image> face = At("HeroesButton")->GetComponent<engine::Image>();
  const engine::Ref<engine::TextGraphic> label =
      At("HeroesButton/Label")->GetComponent<engine::TextGraphic>();
  ASSERT_TRUE(face && label);
  EXPECT_TRUE(face->enabled() && label->enabled() && face->shownColor().a > 0.9f &&
              label->shownColor().a > 0.9f);
  const engine::Color ink = label->shownColor(), paper = face->shownColor();
  EXPECT_GE(LegibleContrast(ink, paper), 4.5f)
      << "label " << ink.r << "," << ink.g << "," << ink.b << " on its button " << paper.r << "," << paper.g
      << "," << paper.b;

  const engine::Ref<FontAssetProvider> first = engine::FindObjectOfType<FontAssetProvider>();
  ASSERT_TRUE(first);
  const engine::Ref<CorvaneApp> before = CorvaneApp::Instance();
  client.h.App()->RestartEverything();
  EXPECT_FALSE(FontAssetProvider::IsFallbacksSetupDone()) << "a restart clears the set-up";
  ASSERT_TRUE(
      client.h.RunUntil([&] { return CorvaneApp::Instance() && CorvaneApp::Instance() != before; }, 600));
  ASSERT_TRUE(ReachMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  ASSERT_TRUE(client.h.RunUntil([&] { return TextAt("HeroesButton/Label") == "Heroes"; }, 60))
      << TextAt("HeroesButton/Label");
  EXPECT_TRUE(FontAssetProvider::IsFallbacksSetupDone());
  const engine::Ref<FontAssetProvider> second = engine::FindObjectOfType<FontAssetProvider>();
  EXPECT_TRUE(second && second != first) << "the restarted start scene made its own provider";
}

// An event deck's window, opened by the hero button: its grid draws the
// event deck's cards with their copies and no empty frames, counted as a full
// deck, and its land in the land row; with no class card the pinned row stays
// hidden, and the loading mark goes once the rows have drawn; OK closes it,
// and the copy button is not offered.
TEST_F(MainMenuPlayFlow, TheEventDecksWindowShowsItsCardsAndClosesByOk) {
  const gateway::DeckStore::Deck starter = HerosDecks(kRukan).at(0);
  boost::json::array cards;
  for (const auto& card : starter.cards) cards.push_back({{"cardId", card.cardId}, {"count", card.count}});
  boost::json::value events = client.meta->Get("events");
  boost::json::object& free = events.at("activeEvents").as_array().at(1).as_object();
  free["joined"] = true;
  free["playerEnrollmentId"] = "enrolment-1";
  free["enrollmentState"] = 3;
  free["deck"] = boost::json::object{{"wayriderId", kRukan},
                                     {"land", {{"cardId", starter.land.cardId}, {"count", 1}}},
                                     {"cards", cards},
                                     {"cardColors", boost::json::array{8}}};
  client.meta->Set("events", events);
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();
  auto list = Events()->GetAllEvents();
  ASSERT_TRUE(Finish(list) && list->Result());
  for (const auto& e : list->Result()->Events) {
    if (e->EventID == "event-free") {
      ASSERT_TRUE(Finish(Events()->SetSelectedEvent(e)));
    }
  }

  Tap(*At("HeroesButton"));
  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect) << "the hero button opens the event deck";
  const Grid grid = DrawnGrid(*inspect);
  const std::vector<Tile> faces = FacesOf(starter);
  ASSERT_GE(faces.size(), 6u) << "more faces than one row holds";
  EXPECT_EQ(grid.faces, faces);
  EXPECT_EQ(grid.emptyFrames, 0);
  EXPECT_EQ(TextAt(*inspect, "Panel/Count"), CountText(30, 30));
  EXPECT_NE(TextAt(*inspect, "Panel/Detail").find("30/30"), std::string::npos)
      << TextAt(*inspect, "Panel/Detail");
  EXPECT_NE(TextAt(*inspect, "Panel/Detail").find("ManaRed"), std::string::npos)
      << "the event deck's colours: " << TextAt(*inspect, "Panel/Detail");
  EXPECT_TRUE(Showing(*inspect, "Panel/Land"));
  ASSERT_TRUE(inspect->_landRow && inspect->_landRow->Slots.size() == 1);
  const engine::Ref<CardPreview> land = inspect->_landRow->Slots[0]->GetCardPreview();
  EXPECT_TRUE(land && land->gameObject().activeInHierarchy() && land->Id == starter.land.cardId);
  EXPECT_FALSE(Showing(*inspect, "Panel/Cards/View/Content/Pinned"));
  EXPECT_FALSE(Showing(*inspect, "Panel/Cards/Loading"));
  EXPECT_TRUE(Showing(*inspect, "Panel/Ok"));
  EXPECT_TRUE(client.h.RunUntil([&] { return TextAt(*inspect, "Panel/Ok/Label") == "OK"; }, 60))
      << TextAt(*inspect, "Panel/Ok/Label");
  EXPECT_FALSE(Showing(*inspect, "Panel/Import")) << "an event deck is not copied";
  Tap(*Part(*inspect, "Panel/Ok"));
  EXPECT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 30));
}

// A linked deck short of two copies, one card listed twice: its grid draws
// the cards it holds, one face per card with its copies summed, then two
// empty frames; the count says so. A link carries no land and no colours:
// the land row stays hidden and the colourless mark shows; a received deck
// shows no loading mark.
TEST_F(MainMenuPlayFlow, ALinkedDecksWindowShowsItsCardsAndItsMissingCopies) {
  ServeDeckLinks();
  gateway::DeckStore::Deck shared = LinkedCopy(HerosDecks(kRukan).at(0));
  ASSERT_GE(shared.cards.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) ASSERT_EQ(shared.cards[i].count, 2) << i;
  shared.cards[0].count = 1;
  shared.cards[1].count = 1;
  shared.cards[2].count = 1;
  shared.cards.push_back(shared.cards[2]);
  AndroidIntent::SetDataString(client.decks->LinkFor(shared));
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();

  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect);
  const Grid grid = DrawnGrid(*inspect);
  EXPECT_EQ(grid.faces, FacesOf(shared));
  const auto face = [&](const std::string& id) {
    const auto it =
        std::find_if(grid.faces.begin(), grid.faces.end(), [&](const Tile& t) { return t.id == id; });
    return it == grid.faces.end() ? std::string("<not drawn>") : it->copies;
  };
  EXPECT_EQ(face(shared.cards[0].cardId), "") << "a single copy shows no count";
  EXPECT_EQ(face(shared.cards[2].cardId), "x2") << "a card listed twice";
  EXPECT_EQ(grid.emptyFrames, 2);
  EXPECT_EQ(TextAt(*inspect, "Panel/Count"), CountText(28, 30));
  EXPECT_FALSE(Showing(*inspect, "Panel/Land"));
  EXPECT_NE(TextAt(*inspect, "Panel/Detail").find("ManaColorless"), std::string::npos)
      << TextAt(*inspect, "Panel/Detail");
  EXPECT_FALSE(Part(*inspect, "Panel/Cards/Loading")->activeSelf());
}

// The localized text a key has in the content's table, in the default
// language; none when the table lacks the key.
std::optional<std::string> ContentText(const std::string& key) {
  std::ifstream in(source_tree::Path("content/bundles/startup/Localization.csv"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    if (cells.size() > 3 && cells[0] == key) return cells[3];
  }
  return std::nullopt;
}

// A tap on a card of the deck window opens its inspect beside the card: a
// tooltip for each of its keywords, in the card's order, each with the
// keyword's own text.
TEST_F(MainMenuPlayFlow, ACardOfTheDeckWindowInspectedShowsATooltipForEachOfItsKeywords) {
  // The keywords' tooltip texts of a starter card, in its file's order.
  const auto keywordTexts = [](const std::string& id) {
    std::vector<std::string> texts;
    for (const auto& file : fs::directory_iterator(source_tree::Path("content/cards/starter"))) {
      if (file.path().string().find(".card.json") == std::string::npos) continue;
      std::ifstream in(file.path());
      const boost::json::value card = boost::json::parse(
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
      if (!id.empty() && card.at("ID").as_string() != id) continue;
      if (!card.as_object().contains("KeyWords")) continue;
      for (const auto& k : card.at("KeyWords").as_array()) {
        const auto keyword = static_cast<SharedConstants::KeyWords>(k.at("Keyword").to_number<int32_t>());
        const std::string key = std::string(boost::describe::enum_to_string(keyword, "?")) + "_Tooltip";
        texts.push_back(ContentText(key).value_or("<no text for " + key + ">"));
      }
    }
    return texts;
  };
  // A linked deck of the starter cards with two keywords or more, one copy
  // each: they fill the window's first row.
  gateway::DeckStore::Deck shared = LinkedCopy(HerosDecks(kRukan).at(0));
  shared.cards.clear();
  for (const auto& file : fs::directory_iterator(source_tree::Path("content/cards/starter"))) {
    if (file.path().string().find(".card.json") == std::string::npos || shared.cards.size() == 4) continue;
    std::ifstream in(file.path());
    const boost::json::value card = boost::json::parse(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    const std::string id(card.at("ID").as_string());
    if (keywordTexts(id).size() >= 2) shared.cards.push_back({id, "", 1});
  }
  ASSERT_EQ(shared.cards.size(), 4u);
  ServeDeckLinks();
  AndroidIntent::SetDataString(client.decks->LinkFor(shared));
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();
  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect);
  (void)DrawnGrid(*inspect);

  // Where a finger meets the card on screen.
  const auto meets = [](const engine::GameObject& slot) {
    engine::PointerEventData pointer(engine::EventSystem::current());
    pointer.position = ScreenPointOf(slot);
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(pointer, hits);
    return !hits.empty() && (&hits.front().gameObject->transform() == &slot.transform() ||
                             hits.front().gameObject->transform().IsChildOf(slot.transform()));
  };
  struct Inspected {
    engine::Ref<DeckEditCardSlot> slot;
    std::string id;
    std::vector<std::string> texts;
  };
  std::vector<Inspected> cards;
  for (const auto& row : inspect->Rows()) {
    if (!row || !row->gameObject().activeInHierarchy()) continue;
    for (const auto& slot : row->Slots) {
      const engine::Ref<CardPreview> face = slot ? slot->GetCardPreview() : nullptr;
      if (!face || !face->gameObject().activeInHierarchy() || !meets(slot->gameObject())) continue;
      if (std::vector<std::string> texts = keywordTexts(face->Id); !texts.empty())
        cards.push_back({slot, face->Id, std::move(texts)});
    }
  }
  ASSERT_EQ(cards.size(), shared.cards.size()) << "every card of the deck shows where a finger meets it";
  for (const Inspected& c : cards) {
    SCOPED_TRACE(c.id);
    Tap(c.slot->gameObject());
    engine::Ref<InspectViewDialog> card;
    ASSERT_TRUE(client.h.RunUntil(
        [&] {
          card = engine::FindObjectOfType<InspectViewDialog>();
          return card && card->gameObject().activeInHierarchy() && !card->Filling();
        },
        120))
        << "the card's inspect opens";
    const engine::Ref<InspectViewToolTipSection> section =
        card->gameObject().GetComponentInChildren<InspectViewToolTipSection>();
    ASSERT_TRUE(section) << "the inspect shows a tooltip list";
    ASSERT_TRUE(client.h.RunUntil([&] { return section->gameObject().activeInHierarchy(); }, 30))
        << "the tooltip column shows";
    client.h.Frame();  // laid out
    std::vector<std::string> shown;
    float above = static_cast<float>(engine::Screen::height()) + 1.0f;  // the bottom of the tooltip above
    for (int32_t i = 0; i < section->transform().childCount(); ++i) {
      const engine::GameObject& tip = section->transform().GetChild(i).gameObject();
      const engine::Ref<TooltipTextView> view = tip.GetComponent<TooltipTextView>();
      if (!tip.activeInHierarchy() || !view || !view->DescriptionText) continue;
      EXPECT_TRUE(view->DescriptionText->richText()) << "its title is drawn in bold, not as markup";
      shown.push_back(view->DescriptionText->text());
      // Drawn on screen, each below the one before.
      ASSERT_TRUE(tip.GetComponentInParent<engine::Canvas>()) << "drawn on a canvas";
      const auto corners = tip.GetComponent<engine::RectTransform>()->GetWorldCorners();
      EXPECT_GT(corners[2].y - corners[0].y, 10.0f) << "as tall as its text";
      EXPECT_GE(corners[0].x, 0.0f);
      EXPECT_LE(corners[2].x, static_cast<float>(engine::Screen::width()));
      EXPECT_LE(corners[2].y, above) << "below the tooltip before it";
      above = corners[0].y;
    }
    EXPECT_EQ(shown, c.texts);
    card->Dismiss();
    ASSERT_TRUE(client.h.RunUntil([&] { return !InspectViewDialog::IsInInspection(); }, 30));
  }
  for (const std::string& line : client.h.LogLines())
    EXPECT_FALSE(line.starts_with("2|") || line.starts_with("3|")) << line;
}

// A linked deck of a hero the player owns: its copy button, pressed twice,
// saves it once among the player's decks and says so; OK is not offered. A
// deck of a hero the player lacks is refused with the reason.
TEST_F(MainMenuPlayFlow, ALinkedDecksCopyButtonSavesItOnceAmongThePlayersDecks) {
  ServeDeckLinks();
  const auto herosDecks = [&] { return HerosDecks(kRukan); };
  ASSERT_EQ(herosDecks().size(), 1u) << "the hero's starter deck";
  gateway::DeckStore::Deck shared = LinkedCopy(herosDecks()[0]);
  AndroidIntent::SetDataString(client.decks->LinkFor(shared));
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  PlaceInfluenceModel();

  const engine::Ref<WRDeckInspectDialog> inspect = InspectReady();
  ASSERT_TRUE(inspect);
  EXPECT_TRUE(Showing(*inspect, "Panel/Import"));
  EXPECT_TRUE(Showing(*inspect, "Panel/Close"));
  EXPECT_FALSE(Showing(*inspect, "Panel/Ok")) << "a received deck is copied or closed";
  const engine::Ref<engine::GameObject> copy = Part(*inspect, "Panel/Import");
  Tap(*copy);
  if (copy) Tap(*copy);

  engine::Ref<MessageDialog> told;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const auto open = Shown<MessageDialog>();
        told = open.empty() ? engine::Ref<MessageDialog>() : open.back();
        return static_cast<bool>(told);
      },
      600))
      << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(told->_message->text(), Localization::GetLocalizedString("deckImported"));
  EXPECT_TRUE(client.h.RunUntil([&] { return Shown<WRDeckInspectDialog>().empty(); }, 30));
  const auto saved = herosDecks();
  ASSERT_EQ(saved.size(), 2u) << "saved once";
  const auto& added = saved[0].locked ? saved[1] : saved[0];
  EXPECT_EQ(added.source, "External");
  EXPECT_EQ(added.cards.size(), shared.cards.size());
  Tap(told->_confirmControl->gameObject());
  EXPECT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 30));

  // A link to a deck of a hero the player lacks, naming a card the game does
  // not know: shown as it came, its copy refused with the reason.
  gateway::DeckStore::Deck foreign;
  foreign.wayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  foreign.name = "Foreign deck";
  foreign.cards = {{"card-a", "", 2}};
  AndroidIntent::SetDataString(client.decks->LinkFor(foreign));
  const std::size_t decksBefore = client.decks->Decks().size();
  engine::FindObjectOfType<DeepLinkDeckBehaviour>()->OnApplicationPause(false);
  const engine::Ref<WRDeckInspectDialog> refused = InspectReady();
  ASSERT_TRUE(refused);
  EXPECT_EQ(client.h.App()->DialogStack->Count(), 1) << "no error over it";
  ASSERT_EQ(refused->Cards().size(), 1u);
  EXPECT_EQ(refused->Cards()[0].Count, 2);
  EXPECT_TRUE(refused->Cards()[0].HasWarning) << "a card the rules could not judge is marked";
  Tap(*Part(*refused, "Panel/Import"));
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const auto open = Shown<MessageDialog>();
        told = open.empty() ? engine::Ref<MessageDialog>() : open.back();
        return static_cast<bool>(told);
      },
      600));
  EXPECT_EQ(told->_message->text(), Localization::GetLocalizedString("wrCantImportBody"));
  Tap(told->_confirmControl->gameObject());
  EXPECT_TRUE(client.h.RunUntil([&] { return client.h.App()->DialogStack->Count() == 0; }, 30))
      << "the message's confirmation closes the deck's window too";
  EXPECT_EQ(client.decks->Decks().size(), decksBefore);
}

// The hub's bottom-bar buttons as a player reads them, in each language of
// the built-in texts.
struct BottomBarButton {
  const char* name;
  const char* english;
  const char* portuguese;
};
constexpr BottomBarButton kBottomBar[] = {{"MainMenu", "Play", "Jogar"},
                                          {"Teams", "Teams", "Equipes"},
                                          {"Store", "Store", "Loja"},
                                          {"Collection", "Collection", "Coleção"},
                                          {"DeckFeed", "Deck feed", "Feed de baralhos"}};

// The shown look of each bottom-bar button says its name in that language.
void ExpectBottomBarTexts(AppHarness& h, const char* BottomBarButton::*language) {
  for (const BottomBarButton& button : kBottomBar) {
    SCOPED_TRACE(button.name);
    for (const char* look : {"Label", "Selected"}) {
      const std::string path = std::string("HUD/HUDCanvas/BottomHUD/") + button.name + "/" + look;
      const engine::Ref<engine::GameObject> g = FindPath(path);
      ASSERT_TRUE(g) << path;
      if (!g->activeInHierarchy()) continue;
      const engine::Ref<engine::TextGraphic> text = g->GetComponent<engine::TextGraphic>();
      ASSERT_TRUE(text) << path;
      EXPECT_TRUE(h.RunUntil([&] { return text->text() == button.*language; }, 120))
          << path << " shows '" << text->text() << "'";
    }
  }
}

// An image that shows as the engine's bare default, a white square: no
// sprite and the colour left white.
bool Bare(const engine::Image& image) {
  const engine::Color c = image.color();
  return !image.sprite() && c.r == 1.0f && c.g == 1.0f && c.b == 1.0f;
}

// Where a rect object lies on the screen.
engine::Rect ScreenBox(const engine::GameObject& g) {
  const auto corners = g.GetComponent<engine::RectTransform>()->GetWorldCorners();
  return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The main menu's deck panel shows the deck's colours as marks of their own
// beside its name, and the bottom bar's notice badges are marks too, each
// drawn in a colour of its own rather than as the bare white square of an
// image given nothing to show.
TEST_F(MainMenuPlayFlow, TheDeckPanelsColoursAndTheBottomBarsBadgesAreMarksBesideTheirTexts) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  ASSERT_TRUE(client.h.RunUntil([&] { return !TextAt("DeckInfo/DeckName").empty(); }, 300));
  const engine::Ref<engine::GameObject> name = At("DeckInfo/DeckName");
  const engine::Ref<engine::TextGraphic> nameText = name->GetComponent<engine::TextGraphic>();
  // The name's drawn line: its preferred width and height about its rect's centre.
  const engine::Rect nameBox = ScreenBox(*name);
  const engine::Rect drawnName(nameBox.center().x - nameText->preferredWidth() / 2,
                               nameBox.center().y - nameText->preferredHeight() / 2,
                               nameText->preferredWidth(), nameText->preferredHeight());
  int shown = 0;
  for (const char* colour : {"Colorless", "White", "Blue", "Black", "Red", "Green"}) {
    SCOPED_TRACE(colour);
    const engine::Ref<engine::GameObject> mark = At((std::string("DeckInfo/") + colour).c_str());
    ASSERT_TRUE(mark);
    EXPECT_FALSE(Bare(*mark->GetComponent<engine::Image>()));
    if (!mark->activeInHierarchy()) continue;
    ++shown;
    EXPECT_FALSE(Overlap(ScreenBox(*mark), drawnName)) << "the mark covers the deck's name";
  }
  EXPECT_GE(shown, 1) << "the selected deck has its colours";

  ExpectBottomBarTexts(client.h, &BottomBarButton::english);
  for (const BottomBarButton& button : kBottomBar) {
    SCOPED_TRACE(button.name);
    const engine::Ref<engine::GameObject> badge =
        FindPath(std::string("HUD/HUDCanvas/BottomHUD/") + button.name + "/Badge");
    if (!badge) continue;  // a button with no notices
    EXPECT_FALSE(Bare(*badge->GetComponent<engine::Image>()));
  }
}

class MainMenuInPortuguese : public MainMenuPlayFlow {
 protected:
  MainMenuInPortuguese() : MainMenuPlayFlow("pt_BR.UTF-8") {}
};

TEST_F(MainMenuInPortuguese, TheBottomBarSpeaksThePlayersLanguage) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  EXPECT_EQ(Localization::LocaleInfo(), "pt_BR");
  ExpectBottomBarTexts(client.h, &BottomBarButton::portuguese);
}

// Texts that show later (a bottom-bar button's selected look, a dialog the
// player opens) speak the player's language from the first frame drawn with
// them, not the template's English for a frame: every localizer is read at
// the end of the first frame it shows in. The button of the island chosen
// is the one lit, also for a guest, whose hub has no Teams island.
TEST_F(MainMenuInPortuguese, TextsShownLaterSpeakThePlayersLanguageFromTheirFirstFrame) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  std::set<const LocalizerMeshText*> seen;
  std::vector<std::string> late;  // "<path>: <text drawn> instead of <text>"
  const auto watch = [&] {
    client.h.Frame();
    for (const engine::Ref<LocalizerMeshText>& localizer : engine::FindObjectsOfType<LocalizerMeshText>()) {
      if (!localizer->isActiveAndEnabled() || !seen.insert(localizer.get()).second) continue;
      const engine::Ref<engine::TextGraphic> text =
          localizer->gameObject().GetComponent<engine::TextGraphic>();
      if (!text || localizer->gameObject().GetComponent<LocalizedMeshTextFormatter>()) continue;
      const bool platform = dynamic_cast<const PlatformLocalizer*>(localizer.get()) != nullptr;
      const std::string want = Harrowfen::Localization::LocalizationSource::GetText(
          localizer->Key + (platform ? PlatformLocalizer::Platform : ""));
      if (text->text() != want)
        late.push_back(PathOf(localizer->gameObject()) + ": " + text->text() + " instead of " + want);
    }
  };
  watch();
  ASSERT_FALSE(seen.empty());
  // To two islands and back to the main menu (a guest's hub has no Teams
  // island; the deck feed's first visit starts its tutorial, which holds
  // the bottom bar).
  for (const BottomBarButton& button : {kBottomBar[2], kBottomBar[3], kBottomBar[0]}) {
    SCOPED_TRACE(button.name);
    const std::string path = std::string("HUD/HUDCanvas/BottomHUD/") + button.name;
    Corvane::Test::Tap(*FindPath(path), watch);
    EXPECT_TRUE(client.h.RunFor(
        [&] {
          watch();
          return FindPath(path + "/Selected")->activeInHierarchy() &&
                 !FindPath(path + "/Label")->activeInHierarchy();
        },
        30))
        << "the tapped button is lit";
    for (const BottomBarButton& other : kBottomBar) {
      if (std::string_view(other.name) == button.name) continue;
      EXPECT_FALSE(
          FindPath(std::string("HUD/HUDCanvas/BottomHUD/") + other.name + "/Selected")->activeInHierarchy())
          << other.name << " is lit too";
    }
  }
  const std::size_t before = seen.size();
  Corvane::Test::Tap(*At("SettingsButton"), watch);
  EXPECT_TRUE(client.h.RunFor(
      [&] {
        watch();
        return seen.size() > before + 3;
      },
      30))
      << "the settings dialog's texts show";
  EXPECT_THAT(late, ::testing::IsEmpty());
}

// The matchmaking dialog a press of Play brings up, as a player reads it
// while the search runs and once the opponent is found: its texts stand out
// from its panel, its cancel button says what it does, each hero shows its
// colours, nothing lies over the cancel button, and no header is a raw key.
TEST_F(MainMenuPlayFlow, TheMatchmakingDialogShowsReadableTextsTheHeroesColoursAndACaptionedCancel) {
  ASSERT_TRUE(RunToMainMenu()) << ::testing::PrintToString(client.h.LogLines());
  Tap(*At("PlayPanel"));
  engine::Ref<IntroMatchMakingDialog> dialog;
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        const auto open = Shown<IntroMatchMakingDialog>();
        dialog = open.empty() ? engine::Ref<IntroMatchMakingDialog>() : open.front();
        return dialog && dialog->Searching && dialog->Searching->activeSelf();
      },
      2000))
      << "a tap on Play searches for a match";
  const engine::Ref<engine::Image> panel = Part(*dialog, "Panel")->GetComponent<engine::Image>();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Bare(*panel));
  EXPECT_EQ(TextAt(*dialog, "Panel/Cancel/Label"), Localization::GetLocalizedString("cancel"));
  const auto expectReadable = [&] {
    for (const engine::Ref<engine::TextGraphic>& text :
         dialog->GetComponentsInChildren<engine::TextGraphic>(false)) {
      if (text->text().empty()) continue;
      SCOPED_TRACE(PathOf(text->gameObject()) + ": " + text->text());
      EXPECT_GE(LegibleContrast(text->color(), panel->color()), 4.5f);
      EXPECT_NE(text->text(), "match_found") << "a raw key";
      const engine::Ref<engine::GameObject> cancel = Part(*dialog, "Panel/Cancel");
      if (!text->transform().IsChildOf(cancel->transform()) && cancel->activeInHierarchy()) {
        EXPECT_FALSE(Overlap(ScreenBox(text->gameObject()), ScreenBox(*cancel))) << "over the cancel button";
      }
    }
  };
  {
    SCOPED_TRACE("searching");
    expectReadable();
    int shown = 0;
    for (const engine::Ref<engine::Image>& icon : dialog->LocalColorIcons) {
      ASSERT_TRUE(icon);
      EXPECT_FALSE(Bare(*icon));
      shown += icon->gameObject().activeInHierarchy() ? 1 : 0;
    }
    EXPECT_GE(shown, 1) << "the local hero's colours";
  }
  ASSERT_TRUE(client.h.RunUntil(
      [&] {
        return !dialog || (dialog->HeaderText &&
                           dialog->HeaderText->text() == Localization::GetLocalizedString("match_found"));
      },
      2000));
  ASSERT_TRUE(dialog) << "the matched view shows before the battle";
  SCOPED_TRACE("matched");
  expectReadable();
  EXPECT_NE(Localization::GetLocalizedString("match_found"), "match_found") << "the header has a text";
  EXPECT_EQ(dialog->RemoteColorIcons.size(), 5u);
  // The banners behind the heroes: the player's league's; the opponent's
  // record names no league, so no banner shows behind them.
  const auto banner = [&](const char* path) {
    const engine::Ref<engine::GameObject> part = dialog ? Part(*dialog, path) : nullptr;
    const engine::Ref<engine::Image> image = part ? part->GetComponent<engine::Image>() : nullptr;
    return image && part->activeInHierarchy() && image->sprite() ? image->sprite()->name() : "";
  };
  EXPECT_EQ(banner("Panel/LocalBanner"), "banner-league-bronze");
  EXPECT_TRUE(Showing(*dialog, "Panel/LocalLeagueColour"));
  EXPECT_EQ(banner("Panel/RemoteBanner"), "");
  EXPECT_FALSE(Showing(*dialog, "Panel/RemoteLeagueColour"));
}

}  // namespace
}  // namespace Corvane::Test
