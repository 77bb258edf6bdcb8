// The client's whole roads against the local servers: a player's first two
// starts (a fresh data folder through the login screen as a guest to the main
// menu's player panel, the next start from the saved session), the in-game
// publisher sign-in prompt, the rejoin offer of a match left running, and a
// match from the main menu's play through the battle back to the main menu.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/AuthenticationDialog.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "app/AppTestSupport.h"
#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "audio/MultiCardPresentationVOManager.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/ArenaReferences.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/InspectContextButton.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/InspectViewSections.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderTooltip.h"
#include "client/ClientScenes.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextColorGradient.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingClient.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "matchmaking/RejoinDialogue.h"
#include "net/UserData.h"
#include "platform/crash/CrashReporterClient.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/quests/QuestProgressDialog.h"
#include "rewards/PostMatchRewards.h"
#include "rewards/RewardsDialog.h"
#include "rewards/RewardsFlow.h"
#include "rewards/VfxController.h"
#include "store/StoreSkuContainer.h"
#include "store/items/SingleCardSkuAsset.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/PlayerData.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

// One start of the client with its login screen and hub, the guest login of
// an unattended run, the identity model keeping its players in `identityState`
// and the gateway serving `wallet` as the player's record. A start on a kept
// data folder begins with a copy of it.
class ClientRun {
 public:
  ClientRun(const fs::path& keptData, const fs::path& identityState, boost::json::object wallet,
            const char* deviceLocale = "en_US.UTF-8") {
    ClientScenes::GuestLogin = true;
    h.setup.deviceLocale = deviceLocale;
    h.setup.clientStartup = true;
    h.setup.loginScene = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (!keptData.empty()) fs::copy(keptData, h.dataDir, fs::copy_options::recursive);
    h.Boot({"Startup", "LoadScreen", "AuthScene", "HUD", "DeadScreen", "MainMenu", "Store", "BattleScene",
            "Arena_Forest", "Stadium"});
    // Each start's gateway has a port of its own; the tokens' issuer stays.
    model = std::make_unique<identity::AccountIdentityService>(
        *h.gateway, identity::AccountIdentityService::Options{.issuer = "http://127.0.0.1/auth/oauth"});
    EXPECT_EQ(model->KeepStateIn(identityState.string()), "");
    Mirelle::Session::Authenticator::SetAnonymousUserIdentifier(model->AnonymousIssuer());
    // The store's times (the league track's reset) after the client's clock.
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    decks = std::make_unique<gateway::DeckStore>(*h.gateway);
    collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
    gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
    boost::json::value record = meta->Get("wallet");
    for (const auto& [key, value] : wallet) record.as_object()[key] = value;
    meta->Set("wallet", record);
    h.ServeGatewayConfig("\"ZhetClientCreds\":\"" + model->ClientCredentials() + "\",",
                         decks->ConfigPaths() + "," + collection->ConfigPaths() + "," + model->ConfigPaths() +
                             "," + meta->ConfigPaths({"heartbeat", "match"}));
    _token = PlayerData::OnReceivedUserData.Add(
        [this](const UserData& d) { shownRecords.push_back(d.UniqueName); });
  }
  ~ClientRun() {
    PlayerData::OnReceivedUserData.Remove(_token);
    ClientScenes::GuestLogin = false;
  }

  // From the start scene to the player panel showing a record; notes
  // whether the login screen offered its options on the way.
  bool RunToPanel() {
    engine::SceneManager::LoadScene(0);
    return h.RunUntil(
        [this] {
          const engine::Ref<AuthAndLogin> login = AuthAndLogin::Instance();
          if (login && login->LoginFieldsShown()) loginOffered = true;
          const std::vector<std::string> scenes = h.LoadedSceneNames();
          if (std::find(scenes.begin(), scenes.end(), ClientScenes::AuthScene) != scenes.end())
            sawLogin = true;
          return !shownRecords.empty();
        },
        3000);
  }
  // The store island's filled tile of that offer; none when it shows none.
  engine::Ref<StoreSkuContainer> StoreTile(const std::string& offerId) const {
    const engine::Ref<engine::GameObject> store = FindPath("Store");
    if (!store) return {};
    for (const engine::Ref<StoreSkuContainer>& tile : store->GetComponentsInChildren<StoreSkuContainer>(true))
      if (tile->Offer().ID == offerId && tile->IsPurchasable()) return tile;
    return {};
  }
  bool StoreShows(const std::string& offerId) const { return static_cast<bool>(StoreTile(offerId)); }
  // The match of `hub` to its game over: its outcome in `outcome`, none when
  // the hub went first. False when neither came in time.
  bool RunToOutcome(const engine::Ref<ClientStateBehaviour>& hub,
                    std::optional<GameConstants::GameOverState>& outcome) {
    return h.RunUntil(
        [&] {
          if (hub) outcome = hub->Outcome();
          return !hub || outcome.has_value();
        },
        40000);
  }
  // Back from a battle, through its outro, to the standard main menu with
  // the load screen gone.
  bool RunBackToMainMenu() {
    return h.RunUntil(
        [this] {
          const engine::Ref<MainMenuDirector> d = DynamicRef<>::FindByType<MainMenuDirector>();
          return d && d->CurrentMenuUiState() == MenuUiState::MainMenuStandard &&
                 h.App()->LoadingScreenFinished;
        },
        6000);
  }
  // On to the standard main menu with the load screen gone and the battle
  // button on, as the director leaves it after its first sequence.
  bool RunToMainMenuReady() {
    return h.RunUntil(
        [this] {
          const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
          const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
          return h.App()->LoadingScreenFinished && director &&
                 director->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
                 refs->BattleButtonEnabled();
        },
        3000);
  }
  // Whether the animator on the object at path plays state on its base layer.
  bool Plays(const std::string& path, const char* state) const {
    const engine::Ref<engine::GameObject> object = FindPath(path);
    const engine::Ref<engine::Animator> animator =
        object ? object->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // The text of the text graphic at path; none when there is none.
  std::optional<std::string> TextAt(const std::string& path) const {
    const engine::Ref<engine::GameObject> object = FindPath(path);
    const engine::Ref<engine::TextGraphic> text =
        object ? object->GetComponent<engine::TextGraphic>() : nullptr;
    if (!text) return std::nullopt;
    return text->text();
  }
  std::vector<std::string> PanelTexts() const {
    std::vector<std::string> out;
    for (const std::string& line : ScreenText())
      if (line.rfind("HUD/HUDCanvas/TopHUD/PlayerPanel/", 0) == 0) out.push_back(line);
    return out;
  }
  // The colour gradient the panel's name shows with; none when it is off.
  const engine::TextColorGradient* NameGradient() const {
    const engine::Ref<engine::GameObject> name = FindPath("HUD/HUDCanvas/TopHUD/PlayerPanel/DisplayName");
    const engine::Ref<engine::TextGraphic> text = name ? name->GetComponent<engine::TextGraphic>() : nullptr;
    if (!text || !text->enableVertexGradient()) return nullptr;
    return text->colorGradientPreset().get();
  }
  // Lines of the login's log tag whose message (after its time) is `message`.
  int LoginLogged(const std::string& message) const {
    const std::string tail = "Z " + message;
    const std::vector<std::string> lines = h.LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("|Auth|") != std::string::npos && l.size() >= tail.size() &&
             l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    }));
  }

  AppHarness h;
  std::unique_ptr<identity::AccountIdentityService> model;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::vector<std::string> shownRecords;
  bool sawLogin = false;
  bool loginOffered = false;

 private:
  engine::EventToken _token;
};

// The gateway configuration of a run with the matchmaker at matchmakerUrl
// ("" for none) and the "match" route answered by the gateway itself at
// matchPath.
void ServeMatchConfig(ClientRun& run, const std::string& matchmakerUrl,
                      const std::string& matchPath = "/match") {
  const std::string matchmaker = matchmakerUrl.empty() ? "" : "\"MatchmakerHost\":\"" + matchmakerUrl + "\",";
  run.h.ServeGatewayConfig(matchmaker + "\"ZhetClientCreds\":\"" + run.model->ClientCredentials() + "\",",
                           "\"match\":\"" + run.h.gateway->Url(matchPath) + "\"," + run.decks->ConfigPaths() +
                               "," + run.collection->ConfigPaths() + "," + run.model->ConfigPaths() + "," +
                               run.meta->ConfigPaths({"heartbeat", "match"}));
}

// The duel's battle server (its game over reported to onGameOver, if given)
// and a matchmaker that pairs "player-7" onto it.
struct DuelServers {
  explicit DuelServers(std::function<void(const battle_server::MatchEnd&)> onGameOver = {})
      : battle(Duel(std::move(onGameOver))), matchmaker(PairingOn(battle)) {}
  battle_server::BattleServer battle;
  matchmaker::MatchmakerServer matchmaker;

 private:
  static battle_server::BattleServerOptions Duel(
      std::function<void(const battle_server::MatchEnd&)> onGameOver) {
    battle_server::BattleServerOptions options;
    options.script =
        battle_server::Script::LoadMatchFile(source_tree::Path("content/battles/duel.jsonl").string());
    options.onGameOver = std::move(onGameOver);
    return options;
  }
  static matchmaker::MatchmakerOptions PairingOn(const battle_server::BattleServer& battle) {
    matchmaker::MatchmakerOptions options;
    options.answers = matchmaker::MatchmakerServer::MatchOn(battle.Url(), "player-7");
    return options;
  }
};

TEST(GuestLoginFlowTest, AFreshFolderLogsInAsAGuestAndTheNextStartFromTheSavedSessionBothToThePlayerPanel) {
  const fs::path kept = MakeUniqueTempFolder("corvane-guest-flow");
  const fs::path identityState = kept / "identity-state.json";
  const fs::path data = kept / "data";
  {
    ClientRun first({}, identityState,
                    {{"displayName", "Robin"},
                     {"uniqueName", "Robin#7"},
                     {"currencyCoins", 4321},
                     {"currencyGems", 17},
                     {"developer", true},
                     {"betaUser", true}});
    ASSERT_TRUE(first.RunToPanel()) << ::testing::PrintToString(first.h.LoadedSceneNames());
    EXPECT_TRUE(first.sawLogin);
    EXPECT_TRUE(first.loginOffered) << "a fresh folder has no saved session";
    EXPECT_EQ(first.LoginLogged("Logged in"), 1);
    EXPECT_EQ(first.model->GrantCount("persona"), 1) << "one new guest";
    EXPECT_THAT(first.h.LoadedSceneNames(), ::testing::IsSupersetOf({"HUD", "MainMenu", "Store"}));
    EXPECT_TRUE(first.h.RunUntil([&] { return first.StoreShows("offer-pack"); }, 500))
        << "the store island shows the gateway's offers";
    EXPECT_THAT(first.PanelTexts(),
                ::testing::IsSupersetOf({"HUD/HUDCanvas/TopHUD/PlayerPanel/DisplayName: Robin",
                                         "HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count: 4321",
                                         "HUD/HUDCanvas/TopHUD/PlayerPanel/Gems/Count: 17"}));
    EXPECT_EQ(first.shownRecords, std::vector<std::string>{"Robin#7"});
    EXPECT_TRUE(first.RunToMainMenuReady()) << "the director puts the hub in order and drops the load screen";
    EXPECT_TRUE(first.Plays("HUD/HUDCanvas/TopHUD", MainMenuDirector::HudPostMatchOn));
    EXPECT_TRUE(first.Plays("MainMenu", MainMenuDirector::MainMenuPostMatchOn));
    ASSERT_TRUE(first.h.App()->IsDeveloperSettings && first.h.App()->IsDeveloperSettings->_developerGradient);
    EXPECT_EQ(first.NameGradient(), first.h.App()->IsDeveloperSettings->_developerGradient.get())
        << "a developer's name wears the developer gradient";
    engine::PlayerPrefs::Save();
    fs::copy(first.h.dataDir, data, fs::copy_options::recursive);
  }

  ClientRun second(data, identityState,
                   {{"displayName", "Robin"}, {"currencyCoins", 0}, {"currencyGems", 2}});
  ASSERT_TRUE(second.RunToPanel()) << ::testing::PrintToString(second.h.LoadedSceneNames());
  EXPECT_TRUE(second.sawLogin) << "the saved session is tried by the login screen";
  EXPECT_FALSE(second.loginOffered) << "the saved session logged in before any option showed";
  EXPECT_EQ(second.LoginLogged("Logged in from the saved session"), 1);
  EXPECT_GE(second.model->GrantCount("refresh_token"), 1);
  EXPECT_EQ(second.model->GrantCount("password"), 0);
  EXPECT_EQ(second.model->GrantCount("persona"), 0) << "no second guest";
  EXPECT_THAT(second.PanelTexts(),
              ::testing::IsSupersetOf({"HUD/HUDCanvas/TopHUD/PlayerPanel/DisplayName: Robin",
                                       "HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count: 0",
                                       "HUD/HUDCanvas/TopHUD/PlayerPanel/Gems/Count: 2"}));
  EXPECT_EQ(second.NameGradient(), nullptr) << "a plain player's name has none";
  EXPECT_TRUE(second.RunToMainMenuReady());
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The hub as composed for the running client: the events' records carry the
// art their texture pack names in the downloaded events bundle, a card offer
// of the store opens the hub's inspect window with the card in it and its
// price on the action button that buys it, and the card reveals find their
// voice-over manager.
TEST(GuestLoginFlowTest, TheHubShowsTheEventsArtOpensACardOffersInspectWindowAndHasItsVoiceOver) {
  const fs::path kept = MakeUniqueTempFolder("corvane-hub-wiring");
  ClientRun run({}, kept / "identity-state.json", {{"displayName", "Robin"}, {"currencyCoins", 500}});
  ASSERT_TRUE(run.RunToPanel());
  ASSERT_TRUE(run.RunToMainMenuReady());
  EXPECT_TRUE(DynamicRef<>::FindByType<MultiCardPresentationVOManager>()) << "the reveals' voice-over";

  const engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events =
      DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>();
  ASSERT_TRUE(events && events->_runBasedEventsLoader);
  const engine::Ref<RunBasedEvents::ListOfEvents> list = events->_runBasedEventsLoader->GetListOfEvents();
  ASSERT_TRUE(list);
  auto shown = [&](const char* sprite) {
    for (const RunBasedEvents::EventInfoPtr& event : list->Events)
      if (event->TexturePack == "ember" && event->MainMenuSprite.Value() &&
          event->MainMenuSprite.Value()->name() == sprite)
        return true;
    return false;
  };
  EXPECT_TRUE(run.h.RunUntil([&] { return shown("ember-main-menu"); }, 500))
      << "the gateway's event shows its pack's main-menu art";

  // The tile taps through to the inspection once its card is drawn.
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        const engine::Ref<StoreSkuContainer> tile = run.StoreTile("offer-card");
        return tile && !tile->GetComponentsInChildren<SingleCardSkuAsset>(true).empty();
      },
      500));
  run.StoreTile("offer-card")->OnPurchaseClicked();
  // The window opens on the hub with the card's section in place, the
  // offered card's face drawn in it from the application's card pools.
  engine::Ref<InspectViewDialog> dialog;
  auto cardSection = [&]() -> InspectViewCardSection* {
    if (!dialog) return nullptr;
    for (const auto& section : dialog->Sections(InspectViewDialog::Area::Main))
      if (auto* card = section->Content ? dynamic_cast<InspectViewCardSection*>(section->Content) : nullptr)
        return card;
    return nullptr;
  };
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        dialog = InspectViewDialog::DialogSource() ? InspectViewDialog::DialogSource()(false) : nullptr;
        return dialog && dialog->gameObject().activeInHierarchy() && cardSection();
      },
      500))
      << "the card offer opens the inspect window";
  const auto shownName = [&]() -> std::string {
    InspectViewCardSection* card = cardSection();
    const engine::Ref<CardDetail> face = card ? card->Detail() : nullptr;
    if (!face || !face->gameObject().activeInHierarchy() || !face->_nameTextMesh) return "";
    return face->_nameTextMesh->text();
  };
  EXPECT_TRUE(run.h.RunUntil([&] { return shownName() == "Wandering Golem"; }, 500))
      << "the window shows the offered card's face: '" << shownName() << "'";
  EXPECT_TRUE(InspectViewDialog::IsInInspection());
  EXPECT_EQ(run.h.App()->GetComponentsInChildren<InspectViewDialog>(true).size(), 0u)
      << "the hub's window, not one made from a bundle";
  for (const std::string& line : run.h.LogLines())
    EXPECT_EQ(line.find("The inspect dialog could not be shown"), std::string::npos) << line;

  // The offer's price is the window's action button: pressing it buys the
  // card (without a confirmation) and closes the window.
  engine::Ref<InspectContextButton> price;
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        for (const auto& section : dialog->Sections(InspectViewDialog::Area::Main))
          if (auto* action = dynamic_cast<InspectViewSimpleActionSection*>(section->Content))
            price = action->ActionButton();
        return price && price->gameObject().activeInHierarchy();
      },
      100))
      << "the action section shows its button";
  ASSERT_TRUE(price->Label);
  EXPECT_EQ(price->Label->text(), "<sprite=\"Custom\" name=\"Gold\"> 200");
  const engine::Ref<engine::Button> press = price->gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(press);
  const auto gold = [&]() -> std::optional<int64_t> {
    const std::string prefix = "HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count: ";
    for (const std::string& line : run.PanelTexts())
      if (line.rfind(prefix, 0) == 0) return std::stoll(line.substr(prefix.size()));
    return std::nullopt;
  };
  const std::optional<int64_t> before = gold();
  ASSERT_TRUE(before && *before >= 200) << ::testing::PrintToString(run.PanelTexts());
  press->Press();
  EXPECT_TRUE(run.h.RunUntil([&] { return gold() == *before - 200; }, 500))
      << "the press paid the price: " << ::testing::PrintToString(run.PanelTexts());
  EXPECT_FALSE(dialog && dialog->gameObject().activeInHierarchy()) << "the press closed the window";
  EXPECT_FALSE(InspectViewDialog::IsInInspection());

  // The hero screen's inspect dialog draws the viewed hero's signature
  // cards, each face in its slot, as the roster names them.
  std::map<std::string, std::string> names = StarterCardNames();
  DynamicRef<>::FindByType<MainMenuDirector>()->EnterWayriderSelect();
  engine::Ref<WayriderSelectionScreen_Portrait> screen;
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        screen = engine::FindObjectOfType<WayriderSelectionScreen_Portrait>();
        return screen && screen->RefreshesCompleted() > 0 && screen->CurrentWayrider();
      },
      1000));
  const std::string hero = screen->CurrentWayrider()->WayriderId;
  std::vector<std::string> signatures;
  for (const gateway::CollectionStore::Card& card : run.collection->Cards())
    if (card.wayriderId == hero && card.visible) signatures.push_back(names[card.id]);
  ASSERT_FALSE(signatures.empty()) << hero;
  screen->WayriderInspect();
  const auto drawn = [&] {
    std::vector<std::string> shown;
    const engine::Ref<WayriderSelectionInspectDialog> inspect =
        engine::FindObjectOfType<WayriderSelectionInspectDialog>();
    if (!inspect || !inspect->_wayriderTooltip) return shown;
    for (const engine::Ref<CardLoadingLayoutItem>& slot : inspect->_wayriderTooltip->_signatureSlots) {
      const engine::Ref<CardDetail> face = slot ? slot->View() : nullptr;
      if (slot && !slot->Loading && face && face->_nameTextMesh) shown.push_back(face->_nameTextMesh->text());
    }
    return shown;
  };
  EXPECT_TRUE(run.h.RunUntil([&] { return drawn() == signatures; }, 500))
      << ::testing::PrintToString(drawn()) << " for " << ::testing::PrintToString(signatures);
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The account machine asks for a publisher login while the player is in the
// game (linking an account): the sign-in dialog comes up over the hub with
// only the publisher-account fields, and its cancel closes it.
// The controls a player meets on the login screen, each with its box on the
// screen: every active button and input field below `screen`.
std::vector<std::pair<std::string, engine::Rect>> ControlBoxes(const engine::GameObject& screen) {
  std::vector<std::pair<std::string, engine::Rect>> out;
  for (const engine::Ref<engine::Selectable>& control :
       screen.GetComponentsInChildren<engine::Selectable>(false)) {
    const auto corners = control->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    out.emplace_back(PathOf(control->gameObject()),
                     engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
  }
  return out;
}

// Each text shown on a face (the nearest image at or above it) stands out
// from that face.
void ExpectTextsReadable(const engine::GameObject& screen) {
  for (const engine::Ref<engine::TextGraphic>& text :
       screen.GetComponentsInChildren<engine::TextGraphic>(false)) {
    if (text->GetParsedText().empty()) continue;
    const engine::Ref<engine::Image> face = text->gameObject().GetComponentInParent<engine::Image>();
    if (!face) continue;
    EXPECT_GE(LegibleContrast(text->color(), face->color()), 4.5f)
        << PathOf(text->gameObject()) << ": " << text->GetParsedText();
  }
}

// Each control lies on the screen and apart from the others: one over
// another would take its touches and hide its caption.
void ExpectControlsApart(const engine::GameObject& screen) {
  const std::vector<std::pair<std::string, engine::Rect>> boxes = ControlBoxes(screen);
  const engine::Rect shown(0, 0, static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const engine::Rect& a = boxes[i].second;
    EXPECT_TRUE(a.xMin() >= shown.xMin() && a.xMax() <= shown.xMax() && a.yMin() >= shown.yMin() &&
                a.yMax() <= shown.yMax())
        << boxes[i].first << " is off the screen";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const engine::Rect& b = boxes[j].second;
      const bool overlap =
          a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
      EXPECT_FALSE(overlap) << boxes[i].first << " lies over " << boxes[j].first;
    }
  }
}

// A player's first start: the login screen offers its options and the
// publisher account's fields together, then, when the player taps the
// publisher account, its form; each laid out and coloured for the eye, and
// pressed where it shows.
TEST(GuestLoginFlowTest, TheLoginScreensControlsLieApartAndThePlayersTapsOpenAndCloseThePublisherForm) {
  const fs::path kept = MakeUniqueTempFolder("corvane-login-screen");
  ClientRun run({}, kept / "identity-state.json", {{"displayName", "Robin"}});
  ClientScenes::GuestLogin = false;  // the player, not the unattended run, chooses
  engine::SceneManager::LoadScene(0);
  engine::Ref<AuthAndLogin> login;
  const auto shows = [&](const char* path) {
    const engine::Ref<engine::GameObject> g = login ? FindPath(login->gameObject(), path) : nullptr;
    return g && g->activeInHierarchy();
  };
  ASSERT_TRUE(run.h.RunFor([&] {
    login = AuthAndLogin::Instance();
    return shows("Screen/OpenZhetLogin/Open") && login->LoginFieldsShown() &&
           run.h.App()->LoadingScreenFinished;
  }));
  const engine::GameObject& screen = login->gameObject();
  {
    SCOPED_TRACE("the options");
    ExpectControlsApart(screen);
    ExpectTextsReadable(screen);
    EXPECT_THAT(ScreenText(screen),
                ::testing::IsSupersetOf({"AuthScene/Screen/LoginPopup/Email/Placeholder: E-mail",
                                         "AuthScene/Screen/LoginPopup/Password/Placeholder: Password"}))
        << "an empty field says what it asks for";
  }
  const auto step = [&] { run.h.Frame(); };
  Tap(*FindPath(screen, "Screen/OpenZhetLogin/Open"), step);
  ASSERT_TRUE(run.h.RunFor([&] { return shows("Screen/ZhetLogin/Login"); }))
      << "the tap on the publisher account opens its form";
  EXPECT_FALSE(shows("Screen/OpenZhetLogin"));
  EXPECT_FALSE(shows("Screen/GoogleLogin"));
  {
    SCOPED_TRACE("the publisher form");
    ExpectControlsApart(screen);
    ExpectTextsReadable(screen);
  }
  Tap(*FindPath(screen, "Screen/ZhetLogin/Cancel"), step);
  EXPECT_TRUE(run.h.RunFor([&] { return shows("Screen/OpenZhetLogin/Open") && !shows("Screen/ZhetLogin"); }))
      << "its cancel goes back to the options";
  EXPECT_EQ(run.model->GrantCount("password"), 0) << "nothing is sent before the player signs in";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The login screen in the language of a Portuguese device: its options and
// the publisher form's buttons and hints.
TEST(GuestLoginFlowTest, TheLoginScreenSpeaksThePlayersLanguage) {
  const fs::path kept = MakeUniqueTempFolder("corvane-login-language");
  ClientRun run({}, kept / "identity-state.json", {{"displayName", "Robin"}}, "pt_BR.UTF-8");
  ClientScenes::GuestLogin = false;
  engine::SceneManager::LoadScene(0);
  engine::Ref<AuthAndLogin> login;
  ASSERT_TRUE(run.h.RunFor([&] {
    login = AuthAndLogin::Instance();
    // The fields' localizers start with them, in the frame after they show.
    const engine::Ref<engine::GameObject> hint =
        login ? FindPath(login->gameObject(), "Screen/LoginPopup/Password/Placeholder") : nullptr;
    return hint && hint->activeInHierarchy() &&
           hint->GetComponent<engine::TextGraphic>()->text() != "Password" &&
           run.h.App()->LoadingScreenFinished;
  }));
  const engine::GameObject& screen = login->gameObject();
  EXPECT_THAT(ScreenText(screen), ::testing::IsSupersetOf({
                                      "AuthScene/Screen/OpenZhetLogin/Open/Label: Conta da editora",
                                      "AuthScene/Screen/GoogleLogin/Button/Label: Entrar pela plataforma",
                                      "AuthScene/Screen/Anonymous/Label: Jogar como convidado",
                                      "AuthScene/Screen/LoginPopup/Email/Placeholder: E-mail",
                                      "AuthScene/Screen/LoginPopup/Password/Placeholder: Senha",
                                  }));
  login->PromptZhetLogin();
  // Its localizers start with the form, in the frame after it opens.
  ASSERT_TRUE(run.h.RunFor([&] {
    const engine::Ref<engine::GameObject> label = FindPath(screen, "Screen/ZhetLogin/Login/Label");
    return label->activeInHierarchy() && label->GetComponent<engine::TextGraphic>()->text() != "Log in";
  }));
  EXPECT_THAT(ScreenText(screen), ::testing::IsSupersetOf({
                                      "AuthScene/Screen/ZhetLogin/Login/Label: Entrar",
                                      "AuthScene/Screen/ZhetLogin/Cancel/Label: Voltar",
                                      "AuthScene/Screen/ZhetLogin/Forgot/Label: Esqueci a senha",
                                      "AuthScene/Screen/ZhetLogin/Create/Label: Criar conta",
                                  }));
  std::error_code ec;
  fs::remove_all(kept, ec);
}

TEST(GuestLoginFlowTest, TheAccountMachinesPublisherLoginPromptShowsTheSignInDialogAndCancelClosesIt) {
  const fs::path kept = MakeUniqueTempFolder("corvane-zhet-prompt");
  ClientRun run({}, kept / "identity-state.json", {{"displayName", "Robin"}});
  ASSERT_TRUE(run.RunToPanel());
  ASSERT_TRUE(run.RunToMainMenuReady());
  const engine::Ref<Account::AccountFsm> fsm = engine::FindObjectOfType<Account::AccountFsm>(true);
  ASSERT_TRUE(fsm);
  fsm->PromptZhetLogin(true);
  engine::Ref<AuthenticationDialog> dialog;
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        dialog = engine::FindObjectOfType<AuthenticationDialog>();
        return dialog && dialog->AuthAndLoginComponent && dialog->AuthAndLoginComponent->LoginFieldsShown();
      },
      100));
  const engine::GameObject& screen = dialog->AuthAndLoginComponent->gameObject();
  const auto shows = [&](const char* path) {
    const engine::Ref<engine::GameObject> g = FindPath(screen, path);
    return g && g->activeInHierarchy();
  };
  EXPECT_TRUE(shows("Screen/ZhetLogin"));
  EXPECT_FALSE(shows("Screen/GoogleLogin"));
  EXPECT_FALSE(shows("Screen/OpenZhetLogin"));
  EXPECT_EQ(run.model->GrantCount("password"), 0) << "nothing is sent before the player signs in";

  const engine::Ref<engine::GameObject> cancel = FindPath(screen, "Screen/ZhetLogin/Cancel");
  ASSERT_TRUE(cancel && cancel->GetComponent<engine::Button>());
  cancel->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(run.h.RunUntil([&] { return !dialog || !dialog->IsOpen(); }, 100))
      << "a linking prompt's cancel dismisses the dialog";
  EXPECT_THAT(run.h.LoadedSceneNames(), ::testing::Contains("HUD")) << "the player stays in the hub";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A match left running is offered after the login, before the main menu;
// quitting it tells the match's battle server that the player declines
// (once, with the handshake cookies) and then loads the main menu.
TEST(GuestLoginFlowTest, AMatchLeftRunningIsOfferedAfterLoginAndQuittingDeclinesItThenLoadsTheHub) {
  const fs::path kept = MakeUniqueTempFolder("corvane-rejoin-quit");
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  constexpr const char* kPayload = "running-payload-5e1d";
  ClientRun run({}, kept / "identity-state.json", {{"displayName", "Robin"}});
  run.h.gateway->Script("/match",
                        gateway::ScriptedReply::Json(
                            std::string(R"({"matchId":"match-77","arenaId":"Arena_Forest","dediUrl":")") +
                            battle.Url() + R"(","dediHostname":"local","payload":")" + kPayload + R"("})"));
  run.h.ServeGatewayConfig("\"ZhetClientCreds\":\"" + run.model->ClientCredentials() + "\",",
                           "\"match\":\"" + run.h.gateway->Url("/match") + "\"," + run.model->ConfigPaths() +
                               "," + run.meta->ConfigPaths({"heartbeat", "match"}));
  engine::SceneManager::LoadScene(0);
  engine::Ref<RejoinDialogue> offer;
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        if (!run.h.App()) return false;
        const engine::Ref<Mirelle::Matchmaking::MatchmakingClient> client = run.h.App()->MatchmakingClient;
        offer = client ? client->RejoinDialogueInstance() : nullptr;
        return offer && offer->IsOpen();
      },
      3000))
      << ::testing::PrintToString(run.h.LoadedSceneNames());
  EXPECT_EQ(offer->ActiveGameResponse.MatchId, "match-77");
  EXPECT_THAT(run.h.LoadedSceneNames(), ::testing::Not(::testing::Contains("HUD")))
      << "the offer comes before the main menu";
  EXPECT_EQ(battle.ConnectionCount(), 0) << "nothing is sent before the player chooses";

  const engine::Ref<engine::GameObject> quit = FindPath(offer->gameObject(), "Panel/Quit");
  ASSERT_TRUE(quit && quit->GetComponent<engine::Button>());
  quit->GetComponent<engine::Button>()->Press();
  quit->GetComponent<engine::Button>()->Press();  // a second press starts nothing
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        const std::vector<std::string> scenes = run.h.LoadedSceneNames();
        return std::find(scenes.begin(), scenes.end(), "HUD") != scenes.end() &&
               battle.ConnectionCount() >= 1 && battle.OpenConnections() == 0 && !battle.Requests().empty();
      },
      3000));
  ASSERT_EQ(battle.ConnectionCount(), 1);
  const auto requests = battle.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, "DeclinedToRejoinMatch") << requests[0].text;
  const auto handshakes = battle.Handshakes();
  ASSERT_EQ(handshakes.size(), 1u);
  std::map<std::string, std::string> cookies(handshakes[0].cookies.begin(), handshakes[0].cookies.end());
  EXPECT_EQ(cookies["version"], "1.9.23");
  EXPECT_EQ(cookies["clientId"].size(), 36u);
  EXPECT_EQ(cookies["attemptCount"], "0");
  EXPECT_EQ(cookies["X-PayloadKey"], kPayload);
  EXPECT_EQ(run.h.App()->MatchmakingClient->_connectionAttempts, 1);
  for (const std::string& line : run.h.LogLines())
    EXPECT_EQ(line.find(kPayload), std::string::npos) << "the payload never reaches the log: " << line;
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The whole road of a match against the local servers: the main menu, hero
// selection and back, play, the matchmaking dialog while the matchmaker
// pairs the player with a scripted opponent, the battle scene taking the
// match over from the matchmaker, the scripted match to its game over, and
// the outro's return to the main menu. Each server saw its requests in order.
TEST(GuestLoginFlowTest, PlayFromTheMainMenuRunsAMatchedBattleToItsEndAndComesBackThroughTheOutro) {
  const fs::path kept = MakeUniqueTempFolder("corvane-match-road");
  DuelServers servers;
  battle_server::BattleServer& battle = servers.battle;
  matchmaker::MatchmakerServer& matchmakerServer = servers.matchmaker;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  run.h.gateway->Script("/match", gateway::ScriptedReply::Json(R"({"payload":"init-payload-93b2"})"));
  ServeMatchConfig(run, matchmakerServer.Url());
  ASSERT_TRUE(run.RunToPanel());
  ASSERT_TRUE(run.RunToMainMenuReady());
  run.h.gateway->ClearRequests();

  // Hero selection and back.
  const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
  ASSERT_TRUE(director);
  director->EnterWayriderSelect();
  ASSERT_TRUE(
      run.h.RunUntil([&] { return director->CurrentMenuUiState() == MenuUiState::WayriderSelect; }, 600));
  const engine::Ref<WayriderSelectionScreen_Portrait> heroes =
      engine::FindObjectOfType<WayriderSelectionScreen_Portrait>();
  ASSERT_TRUE(heroes);
  ASSERT_TRUE(run.h.RunUntil([&] { return heroes->RefreshesCompleted() > 0; }, 600));
  EXPECT_FALSE(heroes->ShownWayriderIds().empty());
  heroes->OnBackButtonPressed();
  ASSERT_TRUE(
      run.h.RunUntil([&] { return director->CurrentMenuUiState() == MenuUiState::MainMenuStandard; }, 600));

  // Play.
  const engine::Ref<ActivateDisplayNameMenu> play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
  ASSERT_TRUE(play);
  ASSERT_TRUE(run.h.RunUntil([&] { return play->IsActive(); }, 600));
  play->ValidateAndPlay();
  engine::Ref<IntroMatchMakingDialog> dialog;
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        dialog = engine::FindObjectOfType<IntroMatchMakingDialog>();
        return dialog && dialog->IsOpen();
      },
      600));
  // The local player is read before the search: the record's id goes to the
  // matchmaking client and the styled name into the name block (no team).
  ASSERT_TRUE(
      run.h.RunUntil([&] { return !dialog || (dialog->Searching && dialog->Searching->activeSelf()); }, 600));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(run.h.App()->MatchmakingClient->LocalPlayerId, "player-7");
  const engine::Ref<PlayerData> panel = engine::FindObjectOfType<PlayerData>();
  ASSERT_TRUE(panel && dialog->LocalUserName);
  EXPECT_FALSE(dialog->LocalUserName->text().empty());
  EXPECT_EQ(dialog->LocalUserName->text(), panel->DisplayName());
  EXPECT_TRUE(dialog->LocalUserNameContainer->activeSelf());
  EXPECT_FALSE(dialog->LocalTeamContainer->activeSelf());
  EXPECT_FALSE(dialog->LocalWayriderName->text().empty()) << "the chosen hero's name";
  EXPECT_FALSE(dialog->BanksToUnload().empty()) << "the roster's voice banks load while searching";
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        const std::vector<std::string> scenes = run.h.LoadedSceneNames();
        return std::find(scenes.begin(), scenes.end(), "BattleScene") != scenes.end();
      },
      3000))
      << ::testing::PrintToString(run.h.LoadedSceneNames()) << "\n"
      << ::testing::PrintToString(run.h.LogLines());
  engine::Ref<ClientStateBehaviour> hub;
  ASSERT_TRUE(run.h.RunUntil(
      [&] { return static_cast<bool>(hub = engine::FindObjectOfType<ClientStateBehaviour>()); }, 600));
  EXPECT_FALSE(run.h.App()->MatchmakingClient->IsConnected()) << "the battle took the match over";
  for (const std::string& line : run.h.LogLines())
    EXPECT_EQ(line.find("INTERNAL"), std::string::npos)
        << "no routine of the entry ended in an exception: " << line;
  // The matchmaker's arena stages on top of the battle, with the stadium under it.
  const engine::Ref<Matchmaker> entry = engine::FindObjectOfType<Matchmaker>();
  ASSERT_TRUE(entry);
  ASSERT_TRUE(run.h.RunUntil([&] { return !entry || entry->LoadedArena(); }, 600));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ArenaName(), "Arena_Forest");
  const std::vector<std::string> staged = run.h.LoadedSceneNames();
  for (const char* scene : {"Arena_Forest", "Stadium"})
    EXPECT_NE(std::find(staged.begin(), staged.end(), scene), staged.end()) << scene;

  // The standard intro, frame by frame: the board-entry timeline plays to
  // its end; after that, in one frame, the arena and stadium hide, GameStart
  // is raised, the message pump runs and the gameplay-off objects are off.
  const engine::Ref<ArenaReferences> arena = entry->LoadedArena();
  const engine::Ref<engine::PlayableDirector> boardEntry =
      arena->Active().EnterGameboard->GetComponent<engine::PlayableDirector>();
  const engine::Ref<engine::GameObject> gameplayOff = arena->TurnOffDuringGameplayContainer();
  const std::vector<engine::Ref<engine::GameObject>> stadium =
      engine::SceneManager::GetSceneByName("Stadium").GetRootGameObjects();
  ASSERT_TRUE(boardEntry && gameplayOff && !stadium.empty());
  const engine::Ref<engine::GameObject> crowd = stadium.front();
  std::map<std::string, int> firstAt;
  int frame = 0;
  auto note = [&](const char* what, bool now) {
    if (now) firstAt.emplace(what, frame);
  };
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        ++frame;
        if (!entry || !hub) return true;
        note("board entry playing", boardEntry && boardEntry->state() == engine::PlayState::Playing);
        note("board entry at its end", boardEntry && boardEntry->time() >= boardEntry->duration());
        note("hub has the arena", hub->Arena() == arena);
        note("arena hidden", crowd && !crowd->activeSelf());
        const auto& raised = entry->TriggeredReactions();
        note("GameStart",
             std::find(raised.begin(), raised.end(), ReactionPlayer::Events::GameStart) != raised.end());
        note("pump", hub->ProcessingNetMessages());
        note("gameplay-off off", gameplayOff && !gameplayOff->activeSelf());
        return firstAt.count("gameplay-off off") > 0 && firstAt.count("pump") > 0;
      },
      3000))
      << ::testing::PrintToString(firstAt);
  ASSERT_TRUE(entry && hub);
  EXPECT_EQ(firstAt.count("board entry playing"), 1u) << ::testing::PrintToString(firstAt);
  EXPECT_LT(firstAt["board entry playing"], firstAt["board entry at its end"]);
  EXPECT_LE(firstAt["hub has the arena"], firstAt["board entry at its end"]) << "given by the preparation";
  EXPECT_GE(firstAt["arena hidden"], firstAt["board entry at its end"]);
  for (const char* step : {"GameStart", "pump", "gameplay-off off"})
    EXPECT_EQ(firstAt[step], firstAt["arena hidden"]) << step << ::testing::PrintToString(firstAt);
  EXPECT_TRUE(entry->PreparedToShowBoard());
  EXPECT_EQ(entry->TriggeredReactions(),
            (std::vector<ReactionPlayer::Events>{ReactionPlayer::Events::ArenaIntro,
                                                 ReactionPlayer::Events::GameStart}));

  // The scripted match to its end, then the outro back to the main menu.
  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(run.RunToOutcome(hub, outcome)) << battle.Failure();
  ASSERT_TRUE(run.RunBackToMainMenu()) << ::testing::PrintToString(run.h.LoadedSceneNames()) << "\n"
                                       << ::testing::PrintToString(run.h.LogLines());
  EXPECT_EQ(battle.Failure(), "");

  EXPECT_EQ(outcome, GameConstants::GameOverState::Won) << "the scripted duel's end";

  // What each server received, in order: the gateway the influence lockers
  // the hero selection screen lists when it shows, the one init-match, then
  // the finished match's record (read by the outro for its league bar and
  // again by the hub) and after it the lockers the rewards pay out. The menu
  // bar's store badge asks for the lockers' packs too as the hub comes back,
  // at a moment of its own.
  std::vector<std::string> gatewayRoutes;
  for (const auto& request : run.h.gateway->Requests())
    if (request.path.rfind("/match", 0) == 0 || request.path.find("locker") != std::string::npos)
      gatewayRoutes.push_back(request.method + " " + request.path);
  const std::string lockers = "POST /meta/locker_get_lockers_by_type_v2.0";
  ASSERT_GE(gatewayRoutes.size(), 5u);
  EXPECT_EQ(gatewayRoutes[0], lockers);
  EXPECT_EQ(gatewayRoutes[1], "POST /match");
  std::vector<std::string> records;
  std::size_t lastRecord = 0;
  for (std::size_t i = 2; i < gatewayRoutes.size(); ++i)
    if (gatewayRoutes[i].rfind("GET /match", 0) == 0) {
      records.push_back(gatewayRoutes[i]);
      lastRecord = i;
    }
  EXPECT_EQ(records, (std::vector<std::string>{"GET /match/match-1", "GET /match/match-1"}));
  EXPECT_NE(std::find(gatewayRoutes.begin() + static_cast<std::ptrdiff_t>(lastRecord), gatewayRoutes.end(),
                      lockers),
            gatewayRoutes.end())
      << "the rewards' lockers after the record";
  EXPECT_EQ(std::count(gatewayRoutes.begin(), gatewayRoutes.end(), "POST /match"), 1) << "one init-match";
  std::vector<std::string> matchmakerFrames;
  for (const auto& frame : matchmakerServer.Frames()) matchmakerFrames.push_back(frame.text);
  ASSERT_FALSE(matchmakerFrames.empty());
  EXPECT_EQ(matchmakerFrames.front(), R"({"type":1000})") << "FindMatch first";
  ASSERT_EQ(matchmakerServer.Handshakes().size(), 1u);
  EXPECT_EQ(matchmakerServer.Handshakes()[0].cookies.at(0).second, "init-payload-93b2");
  std::vector<std::string> battleRequests;
  for (const auto& request : battle.Requests()) battleRequests.push_back(request.id);
  EXPECT_EQ(battleRequests, (std::vector<std::string>{"JoinGame", "MoveToNextState", "MoveToNextState"}));
  const auto battleHandshakes = battle.Handshakes();
  ASSERT_FALSE(battleHandshakes.empty());
  std::map<std::string, std::string> battleCookies(battleHandshakes[0].cookies.begin(),
                                                   battleHandshakes[0].cookies.end());
  EXPECT_EQ(battleCookies["X-PayloadKey"], "init-payload-93b2")
      << "the battle link carries the init-match payload";

  std::error_code ec;
  fs::remove_all(kept, ec);
}

// From the start scene through play to the battle hub of the matched battle;
// none (with the test failed) when a step does not come.
engine::Ref<ClientStateBehaviour> PlayIntoBattle(ClientRun& run) {
  if (!run.RunToPanel() || !run.RunToMainMenuReady()) {
    ADD_FAILURE() << "no main menu";
    return {};
  }
  const engine::Ref<ActivateDisplayNameMenu> play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
  if (!play || !run.h.RunUntil([&] { return play->IsActive(); }, 600)) {
    ADD_FAILURE() << "no play button";
    return {};
  }
  play->ValidateAndPlay();
  engine::Ref<ClientStateBehaviour> hub;
  if (!run.h.RunUntil(
          [&] { return static_cast<bool>(hub = engine::FindObjectOfType<ClientStateBehaviour>()); }, 3000))
    ADD_FAILURE() << "no battle: " << ::testing::PrintToString(run.h.LoadedSceneNames());
  return hub;
}

// A client stopped in the third turn of its match and started again is
// offered the rejoin; yes joins the running match's battle server with the
// record's payload, replays the match to its end, and the outro returns to
// the main menu.
// A player who stops the search while the gateway still answers Play (the
// cancel button, the application paused and resumed, the back key in the
// hub's event system) leaves no match behind: the matchmaker is never
// reached, and the next Play asks for a match of its own and enters its
// battle.
TEST(GuestLoginFlowTest, ASearchStoppedWhileTheGatewayAnswersLeavesNoMatchAndTheNextPlayEntersItsBattle) {
  const fs::path kept = MakeUniqueTempFolder("corvane-stopped-search");
  DuelServers servers;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  gateway::ScriptedReply slow = gateway::ScriptedReply::Json(R"({"payload":"init-payload-93b2"})");
  slow.delay = std::chrono::milliseconds(400);
  run.h.gateway->Script("/match", slow);
  ServeMatchConfig(run, servers.matchmaker.Url());
  ASSERT_TRUE(run.RunToPanel());
  ASSERT_TRUE(run.RunToMainMenuReady());
  const engine::Ref<ActivateDisplayNameMenu> play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
  ASSERT_TRUE(play);
  auto searching = [&] {
    engine::Ref<IntroMatchMakingDialog> dialog = engine::FindObjectOfType<IntroMatchMakingDialog>();
    return dialog && dialog->IsOpen() ? dialog : engine::Ref<IntroMatchMakingDialog>();
  };
  for (const char* stop : {"the cancel button", "a pause", "the back key"}) {
    SCOPED_TRACE(stop);
    ASSERT_TRUE(run.h.RunUntil([&] { return play->IsActive(); }, 600));
    const std::size_t asked = run.h.gateway->CountTo("/match");
    play->ValidateAndPlay();
    ASSERT_TRUE(
        run.h.RunUntil([&] { return searching() && run.h.gateway->CountTo("/match") == asked + 1; }, 600));
    if (std::string_view(stop) == "a pause") {
      engine::Engine::current()->SetApplicationPause(true);
      run.h.Frames(2);
      engine::Engine::current()->SetApplicationPause(false);
    } else if (std::string_view(stop) == "the back key") {
      engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    } else {
      searching()->Cancel();
    }
    ASSERT_TRUE(run.h.RunUntil([&] { return !searching(); }, 600));
    // Past the gateway's late answer.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < until) run.h.Frames(1);
    EXPECT_FALSE(run.h.App()->MatchmakingClient->IsConnected()) << "the late answer opened a link";
    EXPECT_EQ(servers.matchmaker.ConnectionCount(), 0);
  }
  ASSERT_TRUE(run.h.RunUntil([&] { return play->IsActive(); }, 600));
  const std::size_t asked = run.h.gateway->CountTo("/match");
  play->ValidateAndPlay();
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        const std::vector<std::string> scenes = run.h.LoadedSceneNames();
        return std::find(scenes.begin(), scenes.end(), "BattleScene") != scenes.end();
      },
      3000))
      << ::testing::PrintToString(run.h.LoadedSceneNames());
  EXPECT_EQ(run.h.gateway->CountTo("/match"), asked + 1) << "the last Play asked for a match of its own";
  EXPECT_EQ(servers.matchmaker.ConnectionCount(), 1);
}

TEST(GuestLoginFlowTest, AClientStoppedMidMatchRejoinsOnYesAndEndsTheMatchAsScripted) {
  const fs::path kept = MakeUniqueTempFolder("corvane-rejoin-yes");
  const fs::path identityState = kept / "identity-state.json";
  DuelServers servers;
  battle_server::BattleServer& battle = servers.battle;
  matchmaker::MatchmakerServer& matchmakerServer = servers.matchmaker;
  constexpr const char* kPayload = "init-payload-44d1";
  {
    ClientRun first({}, identityState, {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
    first.h.gateway->Script("/match",
                            gateway::ScriptedReply::Json(std::string(R"({"payload":")") + kPayload + "\"}"));
    ServeMatchConfig(first, matchmakerServer.Url());
    const engine::Ref<ClientStateBehaviour> hub = PlayIntoBattle(first);
    ASSERT_TRUE(hub);
    ASSERT_TRUE(first.h.RunUntil([&] { return hub && hub->LastMessageReceived() >= 35; }, 20000));
    engine::PlayerPrefs::Save();
    fs::copy(first.h.dataDir, kept / "data", fs::copy_options::recursive);
  }

  ClientRun second(kept / "data", identityState,
                   {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  second.h.gateway->Script(
      "/match", gateway::ScriptedReply::Json(
                    std::string(R"({"matchId":"match-1","arenaId":"Arena_Forest","dediUrl":")") +
                    battle.Url() + R"(","dediHostname":"local","payload":")" + kPayload + R"("})"));
  ServeMatchConfig(second, "");
  engine::SceneManager::LoadScene(0);
  engine::Ref<RejoinDialogue> offer;
  ASSERT_TRUE(second.h.RunUntil(
      [&] {
        if (!second.h.App() || !second.h.App()->MatchmakingClient) return false;
        offer = second.h.App()->MatchmakingClient->RejoinDialogueInstance();
        return offer && offer->IsOpen();
      },
      3000));
  const engine::Ref<engine::GameObject> rejoin = FindPath(offer->gameObject(), "Panel/Rejoin");
  ASSERT_TRUE(rejoin && rejoin->GetComponent<engine::Button>());
  rejoin->GetComponent<engine::Button>()->Press();
  engine::Ref<ClientStateBehaviour> hub;
  ASSERT_TRUE(second.h.RunUntil(
      [&] { return static_cast<bool>(hub = engine::FindObjectOfType<ClientStateBehaviour>()); }, 3000));
  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(second.RunToOutcome(hub, outcome)) << battle.Failure();
  EXPECT_EQ(outcome, GameConstants::GameOverState::Won) << "the scripted duel's end";
  ASSERT_TRUE(second.RunBackToMainMenu()) << ::testing::PrintToString(second.h.LoadedSceneNames());
  const auto handshakes = battle.Handshakes();
  ASSERT_EQ(handshakes.size(), 2u) << "the first start's join and the second's rejoin";
  std::map<std::string, std::string> cookies(handshakes[1].cookies.begin(), handshakes[1].cookies.end());
  EXPECT_EQ(cookies["X-PayloadKey"], kPayload);
  std::vector<std::string> rejoinRequests;
  for (const auto& request : battle.Requests())
    if (request.connection == 1) rejoinRequests.push_back(request.id);
  ASSERT_FALSE(rejoinRequests.empty());
  EXPECT_EQ(rejoinRequests.front(), "ReJoinGame");
  EXPECT_EQ(std::count(rejoinRequests.begin(), rejoinRequests.end(), "DeclinedToRejoinMatch"), 0);
  for (const std::string& line : second.h.LogLines())
    EXPECT_EQ(line.find(kPayload), std::string::npos) << "the payload never reaches the log: " << line;
  std::error_code ec;
  fs::remove_all(kept, ec);
}
// A crash report during the matched battle names both heroes by name, the
// player's and the opponent's, together with the battle's game id; they stay
// through the game over and go with the outro, while the backend
// environment stays.
TEST(GuestLoginFlowTest, CrashReportsDuringTheMatchedBattleNameBothHeroesUntilTheOutro) {
  const fs::path kept = MakeUniqueTempFolder("corvane-crash-heroes");
  DuelServers servers;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  run.h.gateway->Script("/match", gateway::ScriptedReply::Json(R"({"payload":"init-payload-93b2"})"));
  ServeMatchConfig(run, servers.matchmaker.Url());
  // The battle's attributes of a report sent now.
  const auto reported = [] {
    platform::crash::CrashReporterClient& client = platform::crash::CrashReporterClient::Instance();
    client.Report("probe");
    const std::vector<platform::crash::CrashReport> sent = client.Sent();
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : sent.back().Attributes)
      if (key == "quarn.gameId" || key == "quarn.localWayrider" || key == "quarn.remoteWayrider" ||
          key == "quarn.environment")
        out[key] = value;
    return out;
  };
  const engine::Ref<ClientStateBehaviour> hub = PlayIntoBattle(run);
  ASSERT_TRUE(hub);
  EXPECT_EQ(reported(), (std::map<std::string, std::string>{{"quarn.environment", "local"}}))
      << "no hero before the battle's players";
  ASSERT_TRUE(run.h.RunUntil([&] { return !hub || (hub->LocalPlayer() && hub->RemotePlayer()); }, 3000));
  run.h.Frames(1);
  const std::map<std::string, std::string> battle{{"quarn.environment", "local"},
                                                  {"quarn.gameId", "6f1c2a4e-1b7d-4c55-9a0e-2d4b8c9e7f10"},
                                                  {"quarn.localWayrider", "Dolmak"},
                                                  {"quarn.remoteWayrider", "Rukan"}};
  EXPECT_EQ(reported(), battle);
  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(run.RunToOutcome(hub, outcome)) << servers.battle.Failure();
  EXPECT_EQ(reported(), battle) << "at the game over";
  ASSERT_TRUE(run.RunBackToMainMenu()) << ::testing::PrintToString(run.h.LoadedSceneNames());
  EXPECT_EQ(reported(), (std::map<std::string, std::string>{{"quarn.environment", "local"}}))
      << "the outro cleared the battle's";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The back key and a pause and resume while the outro plays, after the game
// over and before the main menu: the outro goes on to the main menu as the
// server ended the match, with no dialog of the battle carried over, no error
// line on the way (the arena's camera fitting among them), nothing more sent
// to the battle server and no rejoin of the finished match.
TEST(GuestLoginFlowTest, TheBackKeyAndAPauseDuringTheOutroLeaveTheMatchEndedAndReachTheMainMenu) {
  const fs::path kept = MakeUniqueTempFolder("corvane-outro-keys");
  DuelServers servers;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  run.h.gateway->Script("/match", gateway::ScriptedReply::Json(R"({"payload":"init-payload-93b2"})"));
  ServeMatchConfig(run, servers.matchmaker.Url());
  engine::Ref<ClientStateBehaviour> hub = PlayIntoBattle(run);
  ASSERT_TRUE(hub);
  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(run.RunToOutcome(hub, outcome)) << servers.battle.Failure();
  ASSERT_TRUE(hub) << "the outro had not begun";
  // The dialogs open at the game over (the test's streaming folder holds no
  // card files, which the battle reports in the error dialog).
  const auto openDialogs = [&] {
    std::vector<std::string> open;
    for (const auto& dialog : run.h.App()->DialogStack->Dialogs())
      open.push_back(dialog && dialog->GetDialogRoot() ? dialog->GetDialogRoot()->gameObject().name()
                                                       : "<gone>");
    return open;
  };
  const std::vector<std::string> atTheGameOver = openDialogs();
  const std::size_t requests = servers.battle.Requests().size();
  const auto inTheOutro = [&] {
    const std::vector<std::string> scenes = run.h.LoadedSceneNames();
    return std::find(scenes.begin(), scenes.end(), "BattleScene") != scenes.end();
  };
  // At the game over, then a little later in the outro.
  for (int32_t wait : {0, 20}) {
    SCOPED_TRACE(wait);
    run.h.Frames(wait);
    ASSERT_TRUE(inTheOutro()) << ::testing::PrintToString(run.h.LoadedSceneNames());
    engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    run.h.Frames(3);
    engine::Engine::current()->SetApplicationPause(true);
    run.h.Frames(5);
    engine::Engine::current()->SetApplicationPause(false);
    run.h.Frames(2);
    engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    run.h.Frames(3);
  }
  ASSERT_TRUE(run.RunBackToMainMenu()) << ::testing::PrintToString(run.h.LoadedSceneNames()) << "\n"
                                       << ::testing::PrintToString(run.h.LogLines());
  EXPECT_EQ(outcome, GameConstants::GameOverState::Won);
  EXPECT_EQ(openDialogs(), atTheGameOver) << "no dialog of the battle reached the menu";
  // No error line of the battle, its outro or the hub.
  for (const std::string& line : run.h.LogLines())
    EXPECT_NE(line.rfind("3|", 0), 0u) << line.substr(0, line.find('\n'));
  run.h.Frames(50);
  EXPECT_EQ(servers.battle.Requests().size(), requests) << "nothing sent after the game over";
  EXPECT_EQ(servers.battle.Handshakes().size(), 1u) << "the finished match is not rejoined";
  EXPECT_EQ(servers.matchmaker.ConnectionCount(), 1);
  EXPECT_EQ(servers.battle.Failure(), "");
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A won match the battle server reports to the gateway, which pays it into
// the lockers: back in the main menu the rewards flow flies the gold, shows
// the rest in the rewards dialog and the quests' progress, and once the
// player clicked through, the gateway's wallet and the player panel hold
// what was paid, with no rewards dialog left open.
TEST(GuestLoginFlowTest, AWonMatchsPaidRewardsShowAfterTheOutroAndClickingThroughFillsTheWallet) {
  const fs::path kept = MakeUniqueTempFolder("corvane-match-rewards");
  gateway::MetaStore* payer = nullptr;
  MainRoadWallet paid;
  int pays = 0;
  DuelServers servers([&](const battle_server::MatchEnd&) {
    const boost::json::value before = payer->Get("lockers");
    payer->GrantMatchRewards("match-1");
    paid = MenuCurrencyAdded(before, payer->Get("lockers"));
    ++pays;
  });
  battle_server::BattleServer& battle = servers.battle;
  matchmaker::MatchmakerServer& matchmakerServer = servers.matchmaker;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  payer = run.meta.get();
  // The init-match is answered on the store's own match path; the finished
  // match's record below it comes from the store, as the win paid it.
  const std::string matchPath = run.meta->Path("match");
  run.h.gateway->Script(matchPath, gateway::ScriptedReply::Json(R"({"payload":"init-payload-71c0"})"));
  ServeMatchConfig(run, matchmakerServer.Url(), matchPath);
  auto wallet = [&](const char* member) { return run.meta->Get("wallet").at(member).as_int64(); };

  const engine::Ref<ClientStateBehaviour> hub = PlayIntoBattle(run);
  ASSERT_TRUE(hub);
  const int64_t goldBefore = wallet("currencyCoins"), gemsBefore = wallet("currencyGems");
  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(run.RunToOutcome(hub, outcome)) << battle.Failure();
  ASSERT_EQ(outcome, GameConstants::GameOverState::Won);

  // Back through the outro; every rewards dialog shown is clicked as a player does.
  // The league banner's points as they change, and the texts of the trophy
  // effects flying into it.
  int clicks = 0;
  engine::Ref<RewardsFlow> flow;
  std::vector<std::string> bannerPoints;
  std::vector<std::string> levels;
  std::vector<std::string> trophyTexts;
  const std::string banner = "HUD/HUDCanvas/TopHUD/LeagueBanner/";
  const bool done = run.h.RunUntil(
      [&] {
        for (const engine::Ref<RewardsDialog>& dialog : engine::FindObjectsOfType<RewardsDialog>())
          if (dialog->IsOpen()) {
            dialog->Click();
            ++clicks;
          }
        const std::optional<std::string> level = run.TextAt("HUD/HUDCanvas/TopHUD/PlayerLevel/Level");
        if (level && !level->empty() && (levels.empty() || levels.back() != *level)) levels.push_back(*level);
        const std::optional<std::string> points = run.TextAt(banner + "Points");
        if (points && !points->empty() && (bannerPoints.empty() || bannerPoints.back() != *points))
          bannerPoints.push_back(*points);
        for (const engine::Ref<VfxController>& vfx : engine::FindObjectsOfType<VfxController>())
          if (vfx->_text && (trophyTexts.empty() || trophyTexts.back() != vfx->_text->text()))
            trophyTexts.push_back(vfx->_text->text());
        const engine::Ref<MainMenuDirector> d = DynamicRef<>::FindByType<MainMenuDirector>();
        flow = DynamicRef<>::FindByType<PostMatchRewards>().as<RewardsFlow>();
        return d && d->HasShownRewards() && !d->SequenceRunning() &&
               d->CurrentMenuUiState() == MenuUiState::MainMenuStandard && run.h.App()->LoadingScreenFinished;
      },
      20000);
  ASSERT_TRUE(done) << ::testing::PrintToString(run.h.LoadedSceneNames()) << "\n"
                    << ::testing::PrintToString(run.h.LogLines());
  EXPECT_EQ(battle.Failure(), "");
  ASSERT_EQ(pays, 1);
  ASSERT_GT(paid.gold, 0);
  ASSERT_GT(paid.gems, 0);

  ASSERT_TRUE(flow);
  EXPECT_THAT(flow->StagesRun(), ::testing::IsSupersetOf({"xp", "gold", "questProgress", "trophy"}));
  // The banner holds the match's starting points while the trophies of the
  // win (40 to 55) fly in, then shows where the player stands.
  EXPECT_EQ(bannerPoints, (std::vector<std::string>{"40", "55"}));
  // The level badge replays the win's level-up, from the match's level to the next.
  EXPECT_EQ(levels, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(trophyTexts, std::vector<std::string>{"+15"});
  EXPECT_EQ(run.TextAt(banner + "Points"), "55");
  EXPECT_EQ(run.TextAt(banner + "Name"), "Bronze League") << "55 points lie below the silver league's 100";
  const engine::Ref<QuestProgressDialog> quests = engine::FindObjectOfType<QuestProgressDialog>();
  EXPECT_FALSE(quests && quests->IsOpen()) << "the quests' progress closed itself";
  EXPECT_GT(clicks, 0) << "the gems are shown in the rewards dialog";
  for (const engine::Ref<RewardsDialog>& dialog : engine::FindObjectsOfType<RewardsDialog>())
    EXPECT_FALSE(dialog->IsOpen()) << "no rewards dialog left open";
  EXPECT_EQ(wallet("currencyCoins"), goldBefore + paid.gold);
  EXPECT_EQ(wallet("currencyGems"), gemsBefore + paid.gems);
  EXPECT_THAT(run.PanelTexts(),
              ::testing::Contains(::testing::HasSubstr(std::to_string(goldBefore + paid.gold))))
      << "the panel shows the new wallet";
  const boost::json::value lockers = run.meta->Get("lockers");
  for (const boost::json::value& l : lockers.as_array())
    EXPECT_TRUE(l.at("type") != "Quest" && l.at("type") != "CS") << "left unclaimed: " << l;

  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A tutorial path loads the battle scene straight from the menu: the entry
// makes the match request itself, plays the arena intro up to its first
// frame and then the first tutorial intro on the arena, and only after that
// timeline shows the board (the board-entry timeline's end, the arena
// hidden) and raises GameStart (no arena-intro reaction in a tutorial).
TEST(GuestLoginFlowTest, ATutorialBattleFromTheMenuRequestsItsMatchAndPlaysTheTutorialIntro) {
  const fs::path kept = MakeUniqueTempFolder("corvane-tutorial-intro");
  DuelServers servers;
  matchmaker::MatchmakerServer& matchmakerServer = servers.matchmaker;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  run.h.gateway->Script("/match", gateway::ScriptedReply::Json(R"({"payload":"init-payload-5e10"})"));
  ServeMatchConfig(run, matchmakerServer.Url());
  ASSERT_TRUE(run.RunToPanel());
  ASSERT_TRUE(run.RunToMainMenuReady());
  run.h.gateway->ClearRequests();
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("DeckId", std::string("deck-1"));
  extras->Put("WayriderId", std::string(MatchmakingOutcome::StarterWayriderId));
  extras->Put("MatchType", std::string("NUE1"));
  run.h.App()->StartScene(run.h.App()->CreateIntent("BattleScene", extras), true);

  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(run.h.RunUntil(
      [&] { return (entry = engine::FindObjectOfType<Matchmaker>()) && entry->LoadedArena(); }, 3000))
      << ::testing::PrintToString(run.h.LogLines());
  const engine::Ref<ClientStateBehaviour> hub = engine::FindObjectOfType<ClientStateBehaviour>();
  const engine::Ref<ArenaReferences> arena = entry->LoadedArena();
  ASSERT_TRUE(hub && arena);
  auto director = [&](const engine::Ref<engine::GameObject>& object) {
    return object->GetComponent<engine::PlayableDirector>();
  };
  const engine::Ref<engine::PlayableDirector> arenaIntro = director(arena->Active().ArenaIntro);
  const engine::Ref<engine::PlayableDirector> nueIntro = director(arena->Active().VezovavaraNUEIntro);
  const engine::Ref<engine::PlayableDirector> nueIntro2 = director(arena->Active().VezovavaraNUEIntro2);
  const engine::Ref<engine::PlayableDirector> boardEntry = director(arena->Active().EnterGameboard);
  const engine::Ref<engine::GameObject> crowd =
      engine::SceneManager::GetSceneByName("Stadium").GetRootGameObjects().front();
  std::map<std::string, int> firstAt;
  int frame = 0;
  auto note = [&](const char* what, bool now) {
    if (now) firstAt.emplace(what, frame);
  };
  // The board-entry timeline plays from its end and is put away at once.
  const engine::EventToken boardEntryPlayed = boardEntry->played.Add(
      [&](engine::PlayableDirector& d) { note("board entry at its end", d.time() >= d.duration()); });
  ASSERT_TRUE(run.h.RunUntil(
      [&] {
        ++frame;
        if (!entry) return true;
        note("arena intro paused past 0",
             arenaIntro && arenaIntro->state() == engine::PlayState::Paused && arenaIntro->time() > 0.0);
        note("tutorial intro playing", nueIntro && nueIntro->state() == engine::PlayState::Playing);
        note("second tutorial intro playing", nueIntro2 && nueIntro2->state() == engine::PlayState::Playing);
        note("tutorial intro near its end", nueIntro && nueIntro->time() >= nueIntro->duration() - 1.0);
        note("arena hidden", crowd && !crowd->activeSelf());
        note("pump", hub && hub->ProcessingNetMessages());
        const auto& raised = entry->TriggeredReactions();
        note("GameStart",
             std::find(raised.begin(), raised.end(), ReactionPlayer::Events::GameStart) != raised.end());
        return firstAt.count("GameStart") > 0;
      },
      5000))
      << ::testing::PrintToString(firstAt) << "\n"
      << ::testing::PrintToString(run.h.LogLines());
  if (boardEntry) boardEntry->played.Remove(boardEntryPlayed);
  ASSERT_TRUE(entry && hub);
  EXPECT_EQ(entry->MatchType(), SharedConstants::MatchType::NUE1);
  EXPECT_EQ(firstAt.count("second tutorial intro playing"), 0u) << "NUE1 plays the first tutorial intro";
  for (const char* step : {"arena intro paused past 0", "tutorial intro playing",
                           "tutorial intro near its end", "board entry at its end", "pump"})
    EXPECT_EQ(firstAt.count(step), 1u) << step << ::testing::PrintToString(firstAt);
  EXPECT_LE(firstAt["arena intro paused past 0"], firstAt["tutorial intro playing"]);
  EXPECT_LE(firstAt["tutorial intro playing"], firstAt["pump"]);
  EXPECT_LT(firstAt["tutorial intro playing"], firstAt["tutorial intro near its end"]);
  EXPECT_LE(firstAt["tutorial intro near its end"], firstAt["board entry at its end"]);
  EXPECT_LE(firstAt["board entry at its end"], firstAt["arena hidden"]);
  EXPECT_LE(firstAt["arena hidden"], firstAt["GameStart"]);
  EXPECT_EQ(entry->TriggeredReactions(),
            (std::vector<ReactionPlayer::Events>{ReactionPlayer::Events::GameStart}));
  EXPECT_EQ(hub->Arena(), arena);
  EXPECT_TRUE(entry->PreparedToShowBoard());
  EXPECT_FALSE(arena->TurnOffDuringGameplayContainer()->activeSelf());
  int initMatches = 0;
  for (const auto& request : run.h.gateway->Requests())
    if (request.method == "POST" && request.path == "/match") ++initMatches;
  EXPECT_EQ(initMatches, 1) << "the entry made the one match request";

  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The skip control during the intro: the intro stops, the board shows
// (arena hidden, one GameStart, the pump running) and the match plays to its
// end; a second press while the skip runs starts nothing, a press after it
// has finished runs it again.
TEST(GuestLoginFlowTest, SkippingTheIntroShowsTheBoardOnceAndTheMatchPlaysToItsEnd) {
  const fs::path kept = MakeUniqueTempFolder("corvane-skip-intro");
  DuelServers servers;
  battle_server::BattleServer& battle = servers.battle;
  matchmaker::MatchmakerServer& matchmakerServer = servers.matchmaker;
  ClientRun run({}, kept / "identity-state.json",
                {{"displayName", "Robin"}, {"externalPlayerId", "player-7"}});
  run.h.gateway->Script("/match", gateway::ScriptedReply::Json(R"({"payload":"init-payload-0c3f"})"));
  ServeMatchConfig(run, matchmakerServer.Url());
  const engine::Ref<ClientStateBehaviour> hub = PlayIntoBattle(run);
  ASSERT_TRUE(hub);
  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(run.h.RunUntil(
      [&] { return (entry = engine::FindObjectOfType<Matchmaker>()) && entry->LoadedArena(); }, 3000));
  const engine::Ref<ArenaReferences> arena = entry->LoadedArena();
  auto gameStarts = [&] {
    const auto& raised = entry->TriggeredReactions();
    return std::count(raised.begin(), raised.end(), ReactionPlayer::Events::GameStart);
  };
  ASSERT_EQ(gameStarts(), 0);
  entry->SkipIntro();
  entry->SkipIntro();
  ASSERT_TRUE(run.h.RunUntil(
      [&] { return !entry || !hub || (gameStarts() > 0 && hub->ProcessingNetMessages()); }, 3000));
  ASSERT_TRUE(entry && hub);
  // The skip ends with the stadium clean-up.
  ASSERT_TRUE(
      run.h.RunUntil([&] { return !entry || !arena->TurnOffDuringGameplayContainer()->activeSelf(); }, 600));
  ASSERT_TRUE(entry && hub) << entry->ReturnedWith() << ::testing::PrintToString(run.h.LogLines());
  EXPECT_EQ(gameStarts(), 1) << "the stopped intro and the second press raise none";
  EXPECT_TRUE(entry->PreparedToShowBoard());
  EXPECT_FALSE(arena->TurnOffDuringGameplayContainer()->activeSelf());
  EXPECT_FALSE(arena->Active().EnterGameboard->activeSelf());
  entry->SkipIntro();
  ASSERT_TRUE(run.h.RunUntil([&] { return !entry || gameStarts() == 2; }, 3000))
      << "a later press runs again";

  std::optional<GameConstants::GameOverState> outcome;
  ASSERT_TRUE(run.RunToOutcome(hub, outcome)) << battle.Failure();
  EXPECT_EQ(outcome, GameConstants::GameOverState::Won);

  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test
