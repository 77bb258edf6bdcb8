/*
 * Builds and tears down the world that deck tests run in. SetUp scripts the gateway, creates an
 * engine on a virtual clock, fetches the web configuration and then loads the startup scene; the
 * order matters because each stage uses what the ones before it made. Frame moves the engine and
 * the in-memory transport forward together, and Until repeats it until a condition holds, which
 * SetUp itself relies on. StockCollection and StarterCards both number cards through CardId, so
 * the deck one stores is the deck the other lists.
 */
#include "decks/DeckTestSupport.h"

#include "common/AudioPreferences.h"

#include <cstdio>

#include "Scripts/Account/SessionService.h"
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/TempFolderTestSupport.h"
#include "decks/DeckLinks.h"
#include "engine/Clock.h"
#include "engine/DataAsset.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/routine/Scheduler.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"

namespace Corvane::Test {

// Both numbers are printed in hex, so CardId(8, 16) ends in "000000000010". The text is 36
// characters long and fits the buffer with its terminator.
std::string CardId(int32_t colour, int32_t n) {
  char text[40];
  std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", static_cast<unsigned>(colour),
                static_cast<unsigned>(n));
  return text;
}

void DeckWorld::SetUp() {
  GatewayTest::SetUp();
  engine::PlayerPrefs::Open({});  // in memory
  engine::PlayerPrefs::DeleteAll();
  decks = std::make_unique<gateway::DeckStore>(server);
  collection = std::make_unique<gateway::CollectionStore>(server);
  // ExtraConfigPaths comes first because each of its members brings its own trailing comma; when
  // it adds nothing the JSON stays well formed.
  server.SetConfig(R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{)" + ExtraConfigPaths() +
                   decks->ConfigPaths() + "," + collection->ConfigPaths() + R"(,"player_set_icon_v2.0":")" +
                   server.Url("/api/icon") + R"(","bi_send_deck_copy_v2.0":")" +
                   server.Url("/api/biDeckCopy") + R"(","player":")" + server.Url("/api/player") + R"("}})");
  server.Script("/api/icon", gateway::ScriptedReply::Json("{}"));
  server.Script("/api/biDeckCopy", gateway::ScriptedReply::Json(R"({"success":true,"payload":null})"));
  server.Script("/api/player", gateway::ScriptedReply::Json(R"({"displayName":"Ana"})"));

  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  // Folders of its own, so the engine finds its data and streaming places.
  folder_ = MakeUniqueTempFolder("corvane-decks");
  std::filesystem::create_directories(folder_ / "data");
  std::filesystem::create_directories(folder_ / "streaming");
  config.persistentDataPath = (folder_ / "data").string();
  config.streamingAssetsPath = (folder_ / "streaming").string();
  // Startup must stay first, since LoadScene(0) below picks the scene by its place in this list.
  // The other two have no build step and start empty.
  for (const char* name : {"Startup", "LoadScreen", "Menu"}) {
    engine::SceneDef def;
    def.path = std::string("Scenes/") + name + ".scene";
    if (std::string(name) == "Startup") {
      def.build = [](engine::Scene) {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("App");
        // The root stays inactive until the preferences are filled and linked to the application,
        // and is switched on only as the last step.
        root->SetActive(false);
        engine::Ref<Tolvar::Preferences> prefs = root->AddComponent<Tolvar::Preferences>();
        auto appPrefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
        appPrefs->SetName("AppPreferences");
        appPrefs->MainScene = "Menu";
        auto audioPrefs = engine::DataAsset::CreateInstance<AudioPreferences>();
        audioPrefs->SetName("AudioPreferences");
        prefs->Prefs = {appPrefs, audioPrefs};
        engine::Ref<CorvaneApp> corvane = root->AddComponent<CorvaneApp>();
        corvane->Preferences = prefs;
        root->SetActive(true);
      };
    }
    config.buildScenes.push_back(std::move(def));
  }
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  engine::Scheduler::Main().SetRealtimeClock(nullptr);  // the engine's virtual clock

  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  // The manager's calls, and any other (the manager installs its HTTP client).
  manager->SetTransport(memory);
  Tolvar::WebManager::WebCall<>::SetTransport(memory);
  context = std::make_shared<Net::GlobalWebContext>(runner);
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  // Until steps engine_ and memory, so the engine has to exist before this fetch can come to an
  // end.
  auto fetching = StartCall(fetch);
  ASSERT_TRUE(Until([&] { return fetching.done(); }));
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});

  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(Until([&] {
    app = CorvaneApp::Instance();
    return app && app->HasFinishedStartRoutines() && app->LoadingScreenFinished;
  }));
  app->UseWebManager(manager);
  services = app->Services;
  // The host list is shared beyond this fixture, so the old value is kept here and put back by
  // TearDown.
  savedLinkHosts_ = DeckLinks::Hosts();
  DeckLinks::Hosts() = {"127.0.0.1:" + std::to_string(server.port())};
  // Drops the requests made while starting up, so a test sees only those it causes itself.
  server.ClearRequests();
}

void DeckWorld::TearDown() {
  DeckLinks::Hosts() = savedLinkHosts_;
  if (context) context->Destroy();
  // Exchanges still held for a later engine time end now, as cut.
  memory->Close();
  // The engine goes before its folder is removed, as its data and streaming paths lie inside it.
  engine_.reset();
  GatewayTest::TearDown();
  std::error_code ignored;
  // With an error code passed in, a failed removal is reported there instead of thrown out of
  // TearDown.
  std::filesystem::remove_all(folder_, ignored);
}

void DeckWorld::StockCollection() {
  for (const auto& heroAndColour : {std::pair{RedHero, 8}, std::pair{WhiteHero, 1}}) {
    const auto hero = heroAndColour.first;
    const int32_t colour = heroAndColour.second;
    decks->AddHero(hero, true, {colour});
    auto add = [&](int32_t n, const char* type, const char* rarity, int32_t count) {
      gateway::CollectionStore::Card card;
      card.id = CardId(colour, n);
      card.tolvarId = "card_" + std::to_string(colour) + "_" + std::to_string(n);
      card.cardType = type;
      card.rarity = rarity;
      card.color = colour;
      card.cost = n % 6;
      card.setId = 1;
      card.count = count;
      card.allowedCount = 2;
      return card;
    };
    collection->AddCard(add(0, "Land", "Base", 1));
    collection->AddCard(add(1, "Land", "Rare", 1));
    gateway::CollectionStore::Card skill = add(2, "Skill", "Common", 1);
    skill.subTypes = {"Class"};
    collection->AddCard(skill);
    for (int32_t n = 16; n < 36; ++n) collection->AddCard(add(n, "Creature", "Common", 2));
    gateway::DeckStore::Deck starter{"", hero, "Starter", true, {CardId(colour, 0), "", 1}, {}, ""};
    // Creatures 16 to 30 go in twice, which makes 30 copies; 31 to 35 stay outside the deck as
    // owned cards that a test can still add.
    for (int32_t n = 16; n < 31; ++n) starter.cards.push_back({CardId(colour, n), "", 2});
    decks->AddDeck(starter);
  }
  gateway::CollectionStore::Card signature;
  // Number 3 is not used by the loop above, which takes 0 to 2 and 16 to 35, so this id clashes
  // with no other white card.
  signature.id = CardId(1, 3);
  signature.cardType = "Creature";
  signature.color = 1;
  signature.setId = 1;
  signature.count = 1;
  signature.wayriderId = WhiteHero;
  collection->AddCard(signature);
  decks->SetLandIds({CardId(8, 0), CardId(8, 1), CardId(1, 0), CardId(1, 1)});
}

std::vector<CardVariation> DeckWorld::StarterCards(int32_t colour) const {
  std::vector<CardVariation> cards;
  for (int32_t n = 16; n < 31; ++n) cards.insert(cards.end(), 2, CardVariation(CardId(colour, n), ""));
  cards.emplace_back(CardId(colour, 0), "");
  return cards;
}

void DeckWorld::Frame(float dt) {
  engine_->StepFrame(dt);
  // The transport follows the engine's unscaled time and is moved after the step, so replies due
  // within this frame are delivered by its end.
  EXPECT_TRUE(memory->AdvanceTo(engine::Time::unscaledTime)) << "a web attempt did not end in memory";
}

bool DeckWorld::Until(const std::function<bool()>& pred) {
  // The condition is tested before each frame, so one that already holds costs none. At the
  // default step, 2000 frames are 40 seconds of virtual time.
  for (int i = 0; i < 2000; ++i) {
    if (pred()) return true;
    Frame();
  }
  return pred();
}

}  // namespace Corvane::Test
