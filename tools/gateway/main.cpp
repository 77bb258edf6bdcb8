// Local gateway for development and demos, on 127.0.0.1: serves the
// configuration document the client's start-up reads at /config (with the
// matchmaker's address and, for a scripted maintenance, MaintenanceMode on
// for the first seconds), the heartbeat with this machine's time, the
// connectivity probe, the locale texts, the init-match call, a demo
// player's decks, heroes, cards, crafting and deck feed, the meta-game
// (store, wallet and lockers, quests, forge, league, events), and, with
// --content, the packed content and its manifests; with --pay-wins, the
// battle server's game-over reports at /dev/game-over pay the won matches of
// that player (corvane-battle-server --report-to), and with --promote-to a
// paid win promotes the player to that league; with --tutorial, the
// player's menu tutorial from its scripts (a new player starts it at its
// first step; its progress, like the wallet, lasts while the gateway runs;
// an init-match for a tutorial match type gets the token
// "local-tutorial-payload", by which the matchmaker's --tutorial-battle
// takes it, and with --pay-wins that battle server's won game over reported
// at /dev/tutorial-over gives the player the tag of the tutorial's match);
// the teams of signed-in players, with two teams to find. With --meta, the
// meta-game starts from that file's areas (content/gateway/meta.json: see
// MetaStore::Load) instead of the built-in ones. The demo player owns the
// starter cards and decks of --starter (a content folder; "content" when not
// given: see SeedDemoPlayer).
// Prints the address it listens on and runs until its input closes.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/ContentFiles.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/NueStore.h"
#include "tools/gateway/TeamStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "tools/server-stream/ListenFailure.h"

namespace {

// The bytes of a file an option names, or false having said it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "gateway: cannot read " << path << "\n";
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

int Usage() {
  std::cerr << "usage: corvane-gateway [--port N] [--matchmaker ws://host:port/] [--maintenance SECONDS] "
               "[--config file.json] [--content FOLDER] [--identity-state FILE] [--tutorial scripts.json] "
               "[--pay-wins PLAYER_ID] [--promote-to LEAGUE] [--meta meta.json] [--starter CONTENT_FOLDER]\n";
  return 2;
}

bool ReadNumber(const char* text, long& out) {
  try {
    std::size_t used = 0;
    out = std::stol(text, &used);
    return used == std::string(text).size() && out >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  gateway::GatewayServerOptions options;
  std::string matchmaker;
  std::string fixedConfig;
  std::string content;
  // The content folder whose starter cards and decks the demo player owns.
  std::string starter = "content";
  std::string metaFile, metaText;
  // Where the identity model keeps its anonymous players across runs.
  std::string identityState;
  std::string tutorialScripts;
  long maintenanceSeconds = 0;
  // The battle servers' player id of the local player: with it, a game over
  // reported to /dev/game-over that this player won is paid.
  long payWinsOf = -1;
  std::optional<std::string> promoteTo;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long n = 0;
    if (arg == "--port" && i + 1 < argc && ReadNumber(argv[i + 1], n) && n <= 65535) {
      options.port = static_cast<uint16_t>(n);
      ++i;
    } else if (arg == "--matchmaker" && i + 1 < argc) {
      matchmaker = argv[++i];
    } else if (arg == "--maintenance" && i + 1 < argc && ReadNumber(argv[i + 1], n)) {
      maintenanceSeconds = n;
      ++i;
    } else if (arg == "--pay-wins" && i + 1 < argc && ReadNumber(argv[i + 1], n) && n <= INT32_MAX) {
      payWinsOf = n;
      ++i;
    } else if (arg == "--promote-to" && i + 1 < argc) {
      promoteTo = argv[++i];
    } else if (arg == "--identity-state" && i + 1 < argc) {
      identityState = argv[++i];
    } else if (arg == "--tutorial" && i + 1 < argc) {
      if (!ReadWholeFile(argv[++i], tutorialScripts)) return 2;
    } else if (arg == "--meta" && i + 1 < argc) {
      metaFile = argv[++i];
      if (!ReadWholeFile(metaFile, metaText)) return 2;
    } else if (arg == "--starter" && i + 1 < argc) {
      starter = argv[++i];
    } else if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (arg == "--config" && i + 1 < argc) {
      if (!ReadWholeFile(argv[++i], fixedConfig)) return 2;
    } else {
      return Usage();
    }
  }
  // A port another program holds ends the program with one line that says so.
  std::optional<gateway::GatewayServer> listening;
  try {
    listening.emplace(options);
  } catch (const std::exception& e) {
    std::cerr << "gateway: " << server_stream::ListenFailure(e, options.port, "choose another with --port N")
              << "\n";
    return 2;
  }
  gateway::GatewayServer& server = *listening;
  const auto started = std::chrono::steady_clock::now();
  const std::string base = server.baseUrl();
  identity::AccountIdentityService accounts(server);
  if (!identityState.empty()) {
    if (const std::string why = accounts.KeepStateIn(identityState); !why.empty()) {
      std::cerr << "gateway: " << why << "\n";
      return 2;
    }
  }
  const std::string creds = accounts.ClientCredentials();
  gateway::DeckStore decks(server);
  gateway::CollectionStore collection(server);
  try {
    gateway::SeedDemoPlayer(decks, collection, starter);
  } catch (const std::exception& e) {
    std::cerr << "gateway: the starter player does not read: " << e.what() << "\n";
    return 2;
  }
  gateway::MetaStore meta(server, "/meta", gateway::MachineEpochMs());
  if (!metaFile.empty()) {
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(metaText, ec);
    const std::string why = ec ? "not JSON (" + ec.message() + ")" : meta.Load(doc);
    if (!why.empty()) {
      std::cerr << "gateway: " << metaFile << ": " << why << "\n";
      return 2;
    }
  }
  // A crafted copy waits in a locker of the player's until the client claims it.
  collection.SetLockerSink(
      [&meta](boost::json::value sku) { return meta.AddLocker("Crafting", std::move(sku)); });
  if (payWinsOf >= 0) meta.PayWinsReportedAt("/dev/game-over", static_cast<int32_t>(payWinsOf));
  if (promoteTo) {
    try {
      meta.PromoteOnWin(*promoteTo);
    } catch (const std::invalid_argument& e) {
      std::cerr << "gateway: --promote-to: " << e.what() << "\n";
      return 2;
    }
  }
  // The match entry and, below it, the records of the matches the wins paid.
  const std::string matchUrl =
      meta.ServeMatchEntry("local-demo-payload", tutorialScripts.empty() ? "" : "local-tutorial-payload");
  gateway::NueStore tutorial(server);
  if (!tutorialScripts.empty()) {
    try {
      tutorial.SetScripts(tutorialScripts);
    } catch (const std::exception& e) {
      std::cerr << "gateway: the tutorial scripts do not read: " << e.what() << "\n";
      return 2;
    }
    if (payWinsOf >= 0)
      tutorial.TagTutorialWinsReportedAt("/dev/tutorial-over", static_cast<int32_t>(payWinsOf));
  }
  // Teams: every caller the identity model accepts is the meta-game's one
  // player (its wallet record's id and name, as the client knows it); two
  // teams wait to be found.
  gateway::TeamStore teams(server, "/teams", gateway::MachineEpochMs());
  teams.SetPlayerLookup(
      [&accounts, &meta](const std::string& token) -> std::optional<gateway::TeamStore::Player> {
        if (!accounts.PersonaOfAccessToken(token)) return std::nullopt;
        const boost::json::value wallet = meta.Get("wallet");
        const boost::json::object* record = wallet.if_object();
        auto text = [record](const char* key, const char* otherwise) {
          const boost::json::value* v = record ? record->if_contains(key) : nullptr;
          return v && v->is_string() ? std::string(v->as_string()) : std::string(otherwise);
        };
        return gateway::TeamStore::Player{text("externalPlayerId", "ext-1"), text("displayName", "Player"), 1,
                                          ""};
      });
  for (const auto& [token, id, name] : {std::tuple{"local-team-1", "local-founder-1", "Ashka"},
                                        std::tuple{"local-team-2", "local-founder-2", "Brannoc"}})
    teams.AddPlayer(token, {id, name, 1, ""});
  teams.AddTeam("Embers", "local-founder-1");
  teams.AddTeam("Tidewardens", "local-founder-2", {}, "Private");
  // The one "features" route: the team configurations, else the meta-game's.
  teams.SetOtherFeatures([&meta](const std::string& id) -> std::optional<boost::json::value> {
    if (id == "store") return meta.Get("storeConfig");
    if (id == "events") return meta.Get("eventsConfig");
    return std::nullopt;
  });
  const std::string playerPaths = decks.ConfigPaths() + "," + collection.ConfigPaths() + "," +
                                  accounts.ConfigPaths() + "," + tutorial.ConfigPaths() +
                                  meta.ConfigPaths({"heartbeat", "match", "features"}) + teams.ConfigPaths();
  // The packed content (corvane-pack's output) for the client to download.
  std::unique_ptr<gateway::ContentFiles> files;
  std::string contentPaths;
  if (!content.empty()) {
    files = std::make_unique<gateway::ContentFiles>(server, content);
    contentPaths = files->ConfigPaths() + ",";
  }
  server.SetHandler("/config", [=](const gateway::RecordedRequest&) {
    if (!fixedConfig.empty()) return gateway::ScriptedReply::Json(fixedConfig);
    const bool maintenance =
        std::chrono::steady_clock::now() - started < std::chrono::seconds(maintenanceSeconds);
    return gateway::ScriptedReply::Json(
        std::string(R"({"Version":"local","Timeout":10000,"MaxRetries":3,"RefreshSeconds":5,)") +
        R"("MaintenanceMode":)" + (maintenance ? "true" : "false") + R"(,"MatchmakerHost":")" + matchmaker +
        R"(","ZhetClientCreds":")" + creds + R"(","Paths":{)" + playerPaths + contentPaths + R"("locs":")" +
        base + R"(/locs/{locale}","heartbeat":")" + base + R"(/heartbeat","match":")" + matchUrl + R"("}})");
  });
  // The store's time follows the time the client is told.
  server.SetHandler("/heartbeat", [&meta](const gateway::RecordedRequest&) {
    const int64_t now = gateway::MachineEpochMs();
    meta.SetServerTime(now);
    return gateway::ScriptedReply::Json(R"({"success":true,"payload":{"heartbeatIntervalSeconds":30,)"
                                        R"("epochMilliseconds":)" +
                                        std::to_string(now) + "}}");
  });
  server.Script("/generate_204", gateway::ScriptedReply::Text("", 204));
  for (const char* locale : {"en_US", "pt_BR", "fr_FR"}) {
    server.Script(std::string("/locs/") + locale,
                  gateway::ScriptedReply::Json(std::string(R"({"Locale":")") + locale + R"(","LocMap":{}})"));
  }
  std::cout << "gateway listening on " << base << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  // Before the account routes' model goes away.
  server.Stop();
  return 0;
}
