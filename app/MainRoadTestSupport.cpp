#include "app/MainRoadTestSupport.h"

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Scripts/Account/Authenticator.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/input/InputScript.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/battle-server/GameOverReport.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/NueStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

// The local player of the scripted matches, as the matchmaker names it and
// the gateway's record gives it.
constexpr const char* kPlayerId = "player-7";
constexpr int32_t kLocalLivingId = 1;
constexpr const char* kMatchId = "match-1";
constexpr const char* kGameOverPath = "/dev/game-over";
// The tutorial's battle: the gateway's token for its init-match, by which the
// matchmaker sends it to the tutorial's battle server, that match's id and
// where its game over is reported.
constexpr const char* kTutorialPayload = "road-tutorial-payload";
constexpr const char* kTutorialMatchId = "tutorial-1";
constexpr const char* kTutorialOverPath = "/dev/tutorial-over";
constexpr const char* kTutorialMatch = "content/battles/tutorial.jsonl";

std::atomic<int64_t> storeStart{0};  // 0: not yet chosen

}  // namespace

int64_t RoadStoreStart() {
  int64_t start = storeStart.load();
  if (start != 0) return start;
  const int64_t now = gateway::MachineEpochMs();
  return storeStart.compare_exchange_strong(start, now) ? now : start;
}

void SetRoadStoreStart(int64_t epochMs) { storeStart.store(epochMs); }

MainRoadWallet MenuCurrencyAdded(const boost::json::value& before, const boost::json::value& after) {
  std::set<std::string> known;
  for (const boost::json::value& l : before.as_array())
    known.insert(std::string(l.at("lockerId").as_string()));
  MainRoadWallet added;
  for (const boost::json::value& l : after.as_array()) {
    const boost::json::string& type = l.at("type").as_string();
    if (known.count(std::string(l.at("lockerId").as_string())) || (type != "Quest" && type != "CS")) continue;
    const boost::json::object& meta = l.at("sku").at("MetaData").as_object();
    const boost::json::value* currency = meta.if_contains("CurrencyType");
    if (!currency) continue;
    (*currency == "Gold" ? added.gold : added.gems) += meta.at("Count").as_int64();
  }
  return added;
}

MainRoadWallet PaidForAWin() {
  gateway::GatewayServer server;
  gateway::MetaStore store(server);
  const boost::json::value before = store.Get("lockers");
  store.GrantMatchRewards(kMatchId);
  return MenuCurrencyAdded(before, store.Get("lockers"));
}

RoadClient::RoadClient(Setup setup) : _matchFile(setup.matchFile), _beforeFrame(setup.beforeFrame) {
  ClientScenes::GuestLogin = true;
  h.setup.clientStartup = true;
  h.setup.loginScene = true;
  h.setup.hubScenes = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  h.setup.configTimeoutMs = setup.configTimeoutMs;
  h.setup.configMaxRetries = setup.configMaxRetries;
  h.setup.deviceLocale = setup.deviceLocale;
  // The URL the client is given for a server of this port.
  const auto reached = [front = setup.front](std::string_view server, uint16_t port) {
    return "ws://127.0.0.1:" + std::to_string(front ? front(server, port) : port) + "/";
  };
  if (setup.front)
    h.setup.gatewayFront = [front = setup.front](uint16_t port) { return front("gateway", port); };
  if (!setup.keptData.empty()) fs::copy(setup.keptData, h.dataDir, fs::copy_options::recursive);
  // The client's own build list: its arenas among them.
  std::vector<std::string> scenes;
  for (const engine::SceneDef& def : ClientScenes::BuildList())
    scenes.push_back(fs::path(def.path).stem().string());
  h.Boot(scenes);
  // Each start's gateway has a port of its own; the tokens' issuer stays.
  model = std::make_unique<identity::AccountIdentityService>(
      *h.gateway, identity::AccountIdentityService::Options{.issuer = "http://127.0.0.1/auth/oauth"});
  if (!setup.identityState.empty()) model->KeepStateIn(setup.identityState.string());
  Mirelle::Session::Authenticator::SetAnonymousUserIdentifier(model->AnonymousIssuer());
  // The client reads this machine's clock (the harness's heartbeat is not
  // the store's): the store's times, such as the league track's reset, lie
  // after it as the gateway program's do. Every road starts its store at the
  // same time, so that their stores can be compared whole.
  meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", RoadStoreStart());
  decks = std::make_unique<gateway::DeckStore>(*h.gateway);
  collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
  gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
  boost::json::value record = meta->Get("wallet");
  record.as_object()["externalPlayerId"] = kPlayerId;
  for (const auto& [key, value] : setup.wallet) record.as_object()[key] = value;
  meta->Set("wallet", record);
  meta->PayWinsReportedAt(kGameOverPath, kLocalLivingId);
  if (setup.tutorial) {
    std::ifstream scripts(source_tree::Path("content/tutorial/menu-tutorial.json"));
    std::stringstream text;
    text << scripts.rdbuf();
    h.tutorial->SetScripts(text.str());
    h.tutorial->SetTags(setup.tutorialTags);
    h.tutorial->TagTutorialWinsReportedAt(kTutorialOverPath, kLocalLivingId);
    // The tutorial battle fails on any request its lessons did not allow.
    battle_server::BattleServerOptions tutorialOptions;
    tutorialOptions.script = battle_server::Script::LoadMatchFile(source_tree::Path(kTutorialMatch).string());
    tutorialOptions.onGameOver = [url =
                                      h.gateway->Url(kTutorialOverPath)](const battle_server::MatchEnd& end) {
      (void)battle_server::PostGameOverReport(
          url, battle_server::GameOverReportBody(kTutorialMatchId, end.winnerIds));
    };
    tutorialBattle = std::make_unique<battle_server::BattleServer>(std::move(tutorialOptions));
  }

  battle_server::BattleServerOptions battleOptions;
  battleOptions.script = battle_server::Script::LoadMatchFile(source_tree::Path(_matchFile).string());
  battleOptions.refuseUnscripted = setup.refuseUnscripted;
  battleOptions.onGameOver = [url = h.gateway->Url(kGameOverPath)](const battle_server::MatchEnd& end) {
    (void)battle_server::PostGameOverReport(url, battle_server::GameOverReportBody(kMatchId, end.winnerIds));
  };
  battle = std::make_unique<battle_server::BattleServer>(std::move(battleOptions));
  matchmaker::MatchmakerOptions matchmakerOptions;
  matchmakerOptions.answers =
      matchmaker::MatchmakerServer::MatchOn(reached("battle", battle->Port()), kPlayerId);
  if (tutorialBattle)
    matchmakerOptions.answersByToken.emplace_back(
        kTutorialPayload, matchmaker::MatchmakerServer::MatchOn(reached("battle", tutorialBattle->Port()),
                                                                kPlayerId, kTutorialMatchId));
  matchmaker = std::make_unique<matchmaker::MatchmakerServer>(std::move(matchmakerOptions));

  // The init-match is answered on the meta store's match path; the finished
  // match's record below it comes from the store, as the win paid it.
  const std::string matchUrl = meta->ServeMatchEntry("road-payload", tutorialBattle ? kTutorialPayload : "");
  h.ServeGatewayConfig("\"MatchmakerHost\":\"" + reached("matchmaker", matchmaker->Port()) +
                           "\",\"ZhetClientCreds\":\"" + model->ClientCredentials() + "\",",
                       "\"match\":\"" + matchUrl + "\"," + decks->ConfigPaths() + "," +
                           collection->ConfigPaths() + "," + model->ConfigPaths() + "," +
                           meta->ConfigPaths({"heartbeat", "match"}));
}

RoadClient::~RoadClient() { ClientScenes::GuestLogin = false; }

MainRoadReport RoadClient::Run(MainRoad::Options options, std::ostream& out) {
  if (!options.makePlayer) {
    fs::path input = source_tree::Path(_matchFile);
    input.replace_extension(".input");
    if (fs::exists(input)) {
      options.makePlayer = [input] {
        return MakeInputScriptPlayer(
            std::make_shared<engine::InputScript>(engine::InputScript::Load(input.string())));
      };
    }
  }
  if (!options.makeTutorialPlayer && tutorialBattle) {
    fs::path input = source_tree::Path(kTutorialMatch);
    input.replace_extension(".input");
    options.makeTutorialPlayer = [input] {
      return MakeInputScriptPlayer(
          std::make_shared<engine::InputScript>(engine::InputScript::Load(input.string())));
    };
  }
  if (options.streamingAssets.empty()) options.streamingAssets = source_tree::Path("content").string();
  if (!options.application) options.application = [] { return CorvaneApp::Instance(); };
  MainRoad road(std::move(options), out);
  return road.Run([this](float frameSeconds) {
    if (_beforeFrame) _beforeFrame();
    h.Frame(frameSeconds > 0 ? frameSeconds : 0.02f);
    // The local servers answer on threads of their own, in real time: a
    // virtual second passes in no less than 50 ms of it, so that time-outs of
    // game time leave the gateway's answers their time.
    std::this_thread::sleep_for(std::chrono::microseconds(1000));
  });
}

bool RoadClient::RunToMainMenu(int frames) {
  engine::SceneManager::LoadScene(0);
  return h.RunUntil(
      [this] {
        const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
        const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
        return h.App() && h.App()->LoadingScreenFinished && director && !director->SequenceRunning() &&
               director->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
               refs->BattleButtonEnabled();
      },
      frames);
}

void RoadClient::KeepData(const std::filesystem::path& to) const {
  engine::PlayerPrefs::Save();
  fs::copy(h.dataDir, to, fs::copy_options::recursive);
}

namespace {

RoadClient::Setup KeptGuests(const std::filesystem::path& kept) {
  RoadClient::Setup setup;
  setup.identityState = kept / "identity.json";
  return setup;
}

}  // namespace

KeptGuestsRoad::KeptGuestsRoad(std::string_view prefix)
    : kept(MakeUniqueTempFolder(prefix)), client(KeptGuests(kept)) {}

KeptGuestsRoad::~KeptGuestsRoad() {
  std::error_code ec;
  std::filesystem::remove_all(kept, ec);
}

}  // namespace Corvane::Test
