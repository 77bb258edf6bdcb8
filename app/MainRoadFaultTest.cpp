// The client's main road under network faults: the same road as the
// uninterrupted one (its battle played by the seeded player, who resumes
// after the client rejoins; its win promoting the player to the next
// league), with the battle connection cut at seeded points, each gateway
// call kind on the road failing once (500, or no answer until the client's
// time-out), and the matchmaker dropped once while it searches.
// Each road must end at the main menu with the wallet, collection and quest
// progress of the uninterrupted road and no dialog left open.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/ClientOptions.h"
#include "app/MainRoadTestSupport.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "engine/SceneManager.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/fault-proxy/FaultProxy.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/MetaStore.h"
#include "tools/player/ScriptedPlayer.h"
#include "tools/road/MainRoad.h"
#include "ui/DialogStack.h"
#include "ui/ErrorDialog.h"
#include "ui/MainMenuDirector.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using fault_proxy::FaultProxy;
using fault_proxy::FaultProxyOptions;
using fault_proxy::HttpFault;
using fault_proxy::HttpFaultKind;
using fault_proxy::StreamPlan;

// The road's match, played as scripts/run --play plays it: by the seeded
// player of the road's default seed, the battle server refusing what the
// match does not await.
constexpr const char* kFaultMatch = "content/battles/moves.jsonl";

// What one road does wrong: the plan of the first battle and matchmaker
// connections, and the gateway's faults.
struct RoadFaults {
  std::string name;
  StreamPlan battle;
  StreamPlan matchmaker;
  std::vector<HttpFault> gateway;
  // A press the player must make on the way (the recovery the fault asks
  // for); empty: none is required.
  std::string press;
};

// Where a road ended, as the player and the servers see it.
struct RoadEnd {
  bool atMainMenu = false;
  MainRoadWallet wallet;
  std::vector<MainRoadQuest> quests;
  // The servers' records of the player: the wallet, quests and lockers of the
  // meta-game and the cards of the collection, as JSON text.
  std::string serverWallet;
  std::string serverQuests;
  std::string serverLockers;
  std::string serverCollection;
  std::vector<std::string> openDialogs;  // object names of every dialog on a stack
};

struct RoadRun {
  MainRoadReport report;
  RoadEnd end;
  std::vector<std::string> gatewayCallKinds;  // as the gateway's proxy saw them
  int64_t battleFrames = 0;                   // server frames of every battle connection
  int32_t faultsMade = 0;                     // the proxies' actions
  std::vector<std::string> presses;           // the player's
  std::string record;                         // the road's and player's lines and every proxy's actions
  std::string battleFailure;                  // the battle server's, if its match failed
};

std::string Json(const boost::json::value& v) { return boost::json::serialize(v); }

// The player's answer to what a fault brings up: the button of an open
// error or message dialog, and play pressed again when a search ended
// before its battle began. The client's scenes hold no event system for
// pointer input to reach a dialog's button through, so a press is the
// button's own action, as the road presses its menu buttons. Each press is
// kept for the road's record. An open dialog is on the application's dialog
// stack, so the player reads that stack each frame rather than searching
// the scenes (three searches a frame were a tenth of a road's CPU under the
// sanitizers).
class FaultPlayer {
 public:
  void BeforeFrame() {
    const engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
    std::vector<engine::Ref<Tolvar::DialogStack::Dialog>> open;
    if (app && app->DialogStack)
      for (const engine::Ref<Tolvar::DialogStack::Dialog>& dialog : app->DialogStack->Dialogs())
        if (dialog && dialog->IsOpen()) open.push_back(dialog);
    for (const engine::Ref<Tolvar::DialogStack::Dialog>& each : open) {
      const engine::Ref<ErrorDialog> dialog = each.as<ErrorDialog>();
      if (!dialog) continue;
      Pressed(dialog->_button ? dialog->_button->text() : std::string(),
              dialog->_header ? dialog->_header->text() : std::string());
      dialog->OnPress();
      return;
    }
    // A search's message (the login's own is acknowledged by the client).
    for (const engine::Ref<Tolvar::DialogStack::Dialog>& each : open) {
      const engine::Ref<::MessageDialog> dialog = each.as<::MessageDialog>();
      if (!_searched || !dialog) continue;
      Pressed("confirm", dialog->_title ? dialog->_title->text() : std::string());
      dialog->ConfirmPressed();
      return;
    }
    if (engine::SceneManager::GetSceneByName(ClientScenes::BattleScene).isLoaded()) _battleBegan = true;
    if (std::any_of(open.begin(), open.end(), [](const auto& d) {
          return static_cast<bool>(d.template as<IntroMatchMakingDialog>());
        })) {
      _searched = true;
      return;
    }
    if (!_searched || _battleBegan) return;
    const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
    const engine::Ref<ActivateDisplayNameMenu> play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
    if (!director || director->CurrentMenuUiState() != MenuUiState::MainMenuStandard || !play ||
        !play->IsActive())
      return;
    Pressed("play", "the main menu, the search having ended");
    _searched = false;
    play->ValidateAndPlay();
  }

  std::vector<std::string> presses;

 private:
  void Pressed(const std::string& button, const std::string& where) {
    presses.push_back("pressed '" + button + "' of '" + where + "'");
  }

  bool _searched = false;     // a matchmaking dialog was open since play was last pressed
  bool _battleBegan = false;  // the battle scene was loaded
};

// One road of a fresh client against fresh local servers, each reached
// through a fault proxy.
RoadRun RunRoad(const RoadFaults& faults) {
  std::map<std::string, std::unique_ptr<FaultProxy>, std::less<>> proxies;
  RoadClient::Setup setup;
  setup.matchFile = kFaultMatch;
  setup.refuseUnscripted = true;
  setup.wallet = {{"displayName", "Robin"}};
  // As the local gateway's own configuration: three attempts a call; a
  // short time-out, so that a held request costs little of the test's time.
  setup.configMaxRetries = 3;
  setup.configTimeoutMs = 1000;
  setup.front = [&](std::string_view server, uint16_t port) {
    FaultProxyOptions options;
    options.upstreamPort = port;
    const StreamPlan plan = server == "battle"       ? faults.battle
                            : server == "matchmaker" ? faults.matchmaker
                                                     : StreamPlan{};
    options.streams = [plan](int32_t connection) { return connection == 0 ? plan : StreamPlan{}; };
    if (server == "gateway") options.httpFaults = faults.gateway;
    auto proxy = std::make_unique<FaultProxy>(std::move(options));
    const uint16_t front = proxy->Port();
    proxies[std::string(server)] = std::move(proxy);
    return front;
  };
  FaultPlayer player;
  setup.beforeFrame = [&player] { player.BeforeFrame(); };
  RoadRun run;
  std::ostringstream moves;  // the seeded player's lines
  {
    RoadClient client(std::move(setup));
    client.meta->PromoteOnWin("league-silver");
    std::ostringstream lines;
    MainRoad::Options options;
    // A stage the faults keep from coming fails within 40 s, past the 10 s
    // the configuration's own fetch waits for an answer and what a stage
    // takes under the address checker on a loaded machine.
    options.stage = {100000, std::chrono::seconds(40)};
    options.makePlayer = [&moves] { return MakeBattlePlayer(SeededBattlePlayers()(kRoadPlayerSeed, moves)); };
    run.report = client.Run(std::move(options), lines);
    run.end.atMainMenu = run.report.ok;
    run.end.wallet = run.report.walletAfter;
    run.end.quests = run.report.questsAfter;
    run.end.serverWallet = Json(client.meta->Get("wallet"));
    run.end.serverQuests = Json(client.meta->Get("quests"));
    run.end.serverLockers = Json(client.meta->Get("lockers"));
    boost::json::array cards;
    for (const gateway::CollectionStore::Card& card : client.collection->Cards())
      cards.push_back(boost::json::string(card.id + "/" + std::to_string(card.count)));
    run.end.serverCollection = Json(cards);
    if (const engine::Ref<CorvaneApp> app = client.h.App(); app && app->DialogStack)
      for (const engine::Ref<Tolvar::DialogStack::Dialog>& dialog : app->DialogStack->Dialogs())
        if (dialog) run.end.openDialogs.push_back(dialog->gameObject().name());
    run.record = lines.str() + moves.str();
    run.battleFailure = client.battle->Failure();
    if (!run.report.ok) {
      // What the client logged, for a road that did not end.
      const std::vector<std::string> log = client.h.LogLines();
      for (std::size_t i = log.size() > 200 ? log.size() - 200 : 0; i < log.size(); ++i)
        run.record += "log: " + log[i] + "\n";
    }
  }
  run.gatewayCallKinds = proxies.at("gateway")->CallKinds();
  run.battleFrames = proxies.at("battle")->ServerFramesRead();
  run.presses = player.presses;
  for (const std::string& press : player.presses) run.record += "player: " + press + "\n";
  for (const auto& [server, proxy] : proxies) {
    for (const std::string& action : proxy->Actions()) run.record += server + " proxy: " + action + "\n";
    run.faultsMade += static_cast<int32_t>(proxy->Actions().size());
  }
  return run;
}

void ExpectSameEnd(const RoadRun& reference, const RoadRun& run) {
  EXPECT_TRUE(run.end.atMainMenu) << run.record;
  EXPECT_EQ(run.battleFailure, "") << run.record;
  EXPECT_EQ(run.report.outcome, reference.report.outcome) << run.record;
  EXPECT_EQ(run.end.wallet, reference.end.wallet) << run.record;
  EXPECT_EQ(run.end.quests, reference.end.quests) << run.record;
  EXPECT_EQ(run.end.serverWallet, reference.end.serverWallet) << run.record;
  EXPECT_EQ(run.end.serverQuests, reference.end.serverQuests) << run.record;
  EXPECT_EQ(run.end.serverLockers, reference.end.serverLockers) << run.record;
  EXPECT_EQ(run.end.serverCollection, reference.end.serverCollection) << run.record;
  EXPECT_EQ(run.end.openDialogs, reference.end.openDialogs) << run.record;
}

// The uninterrupted road is the same for every faulted one, so it is played
// once. Under ctest the test below plays it and keeps it in the file that
// CORVANE_MAIN_ROAD_REFERENCE names, and the faulted roads' tests (which
// ctest runs after it) read it from there; a test program run by hand,
// without the variable, plays it once itself.
constexpr const char* kReferenceVariable = "CORVANE_MAIN_ROAD_REFERENCE";

boost::json::array Strings(const std::vector<std::string>& list) {
  boost::json::array out;
  for (const std::string& s : list) out.emplace_back(s);
  return out;
}

std::vector<std::string> StringsOf(const boost::json::value& v) {
  std::vector<std::string> out;
  for (const boost::json::value& s : v.as_array()) out.emplace_back(s.as_string());
  return out;
}

// What the faulted roads compare with and derive their faults from.
boost::json::object ReferenceJson(const RoadRun& run) {
  boost::json::object o;
  if (run.report.outcome)
    o["outcome"] = static_cast<int64_t>(*run.report.outcome);
  else
    o["outcome"] = nullptr;
  o["atMainMenu"] = run.end.atMainMenu;
  o["gold"] = run.end.wallet.gold;
  o["gems"] = run.end.wallet.gems;
  boost::json::array quests;
  for (const MainRoadQuest& q : run.end.quests)
    quests.push_back(boost::json::object{{"name", q.name}, {"progress", q.progress}, {"target", q.target}});
  o["quests"] = std::move(quests);
  o["serverWallet"] = run.end.serverWallet;
  o["serverQuests"] = run.end.serverQuests;
  o["serverLockers"] = run.end.serverLockers;
  o["serverCollection"] = run.end.serverCollection;
  o["openDialogs"] = Strings(run.end.openDialogs);
  o["gatewayCallKinds"] = Strings(run.gatewayCallKinds);
  o["battleFrames"] = run.battleFrames;
  o["battleFailure"] = run.battleFailure;
  o["record"] = run.record;
  // The faulted roads' stores start where the reference's did, so that the
  // times the stores hand out compare.
  o["storeStart"] = RoadStoreStart();
  return o;
}

RoadRun ReferenceFromJson(const boost::json::value& v) {
  const boost::json::object& o = v.as_object();
  RoadRun run;
  if (!o.at("outcome").is_null())
    run.report.outcome = static_cast<GameConstants::GameOverState>(o.at("outcome").to_number<int32_t>());
  run.end.atMainMenu = o.at("atMainMenu").as_bool();
  run.end.wallet.gold = o.at("gold").as_int64();
  run.end.wallet.gems = o.at("gems").as_int64();
  for (const boost::json::value& q : o.at("quests").as_array())
    run.end.quests.push_back({std::string(q.at("name").as_string()), q.at("progress").to_number<int32_t>(),
                              q.at("target").to_number<int32_t>()});
  run.end.serverWallet = o.at("serverWallet").as_string();
  run.end.serverQuests = o.at("serverQuests").as_string();
  run.end.serverLockers = o.at("serverLockers").as_string();
  run.end.serverCollection = o.at("serverCollection").as_string();
  run.end.openDialogs = StringsOf(o.at("openDialogs"));
  run.gatewayCallKinds = StringsOf(o.at("gatewayCallKinds"));
  run.battleFrames = o.at("battleFrames").as_int64();
  run.battleFailure = o.at("battleFailure").as_string();
  run.record = o.at("record").as_string();
  SetRoadStoreStart(o.at("storeStart").as_int64());
  return run;
}

// Writes the file whole or not at all: a faulted road never reads half a
// reference.
void KeepReference(const RoadRun& run, const std::filesystem::path& file) {
  const std::filesystem::path partial = file.string() + ".partial";
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << boost::json::serialize(ReferenceJson(run));
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, file);
}

RoadRun ReadReference(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("the uninterrupted road's file " + file.string() +
                             " is missing: its test (the fixture main_road_reference) did not pass");
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  const boost::json::value v = boost::json::parse(text.str(), ec);
  if (ec)
    throw std::runtime_error("the uninterrupted road's file " + file.string() +
                             " is not JSON: " + ec.message());
  try {
    return ReferenceFromJson(v);
  } catch (const std::exception& e) {
    throw std::runtime_error("the uninterrupted road's file " + file.string() +
                             " is incomplete: " + e.what());
  }
}

const RoadFaults kUninterrupted{"uninterrupted", {}, {}, {}, ""};

const RoadRun& Reference() {
  static const RoadRun reference = [] {
    const char* kept = std::getenv(kReferenceVariable);
    return kept ? ReadReference(kept) : RunRoad(kUninterrupted);
  }();
  return reference;
}

TEST(MainRoadFaultTest, TheUninterruptedRoadEndsAtTheMainMenuWithNoDialogOpen) {
  const char* keep = std::getenv(kReferenceVariable);
  // A reference of an earlier run never stands in for a road that failed.
  if (keep) std::filesystem::remove(keep);
  const RoadRun reference = RunRoad(kUninterrupted);
  ASSERT_TRUE(reference.end.atMainMenu) << reference.record;
  EXPECT_EQ(reference.end.openDialogs, std::vector<std::string>{}) << reference.record;
  EXPECT_EQ(reference.battleFailure, "") << reference.record;
  EXPECT_EQ(reference.report.outcome, GameConstants::GameOverState::Won) << reference.record;
  EXPECT_NE(reference.record.find("player: move 1:"), std::string::npos) << "the player made moves";
  EXPECT_NE(reference.record.find("leaguePromotion"), std::string::npos) << "the win promoted the player";
  EXPECT_FALSE(reference.gatewayCallKinds.empty());
  EXPECT_GT(reference.battleFrames, 20);
  if (keep && !HasFailure()) {
    KeepReference(reference, keep);
    // What the faulted roads will read is what was played.
    const RoadRun read = ReadReference(keep);
    EXPECT_EQ(boost::json::serialize(ReferenceJson(read)), boost::json::serialize(ReferenceJson(reference)));
  }
}

enum class Family { BattleCuts, Gateway500, GatewayHold, MatchmakerDrop };

// One test program's share of a family of faulted roads: the faults whose
// position in the family's list leaves `index` when divided by `count`.
struct Share {
  Family family;
  int index;
  int count;
};

// The seed of the battle's cut points: CORVANE_FAULT_SEED when set, so that
// a failure replays.
uint32_t CutSeed() {
  const char* seed = std::getenv("CORVANE_FAULT_SEED");
  return seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 53u;
}

std::vector<RoadFaults> FaultsOf(Family family, const RoadRun& reference) {
  std::vector<RoadFaults> faults;
  switch (family) {
    case Family::BattleCuts: {
      // 20 distinct points of the uninterrupted road's battle stream (after
      // 1 to all of its frames), each cut by a close or a reset.
      constexpr int kCuts = 20;
      std::mt19937 random(CutSeed());
      std::vector<int32_t> points;
      for (int32_t n = 1; n <= reference.battleFrames; ++n) points.push_back(n);
      std::shuffle(points.begin(), points.end(), random);
      points.resize(std::min<std::size_t>(points.size(), kCuts));
      std::sort(points.begin(), points.end());
      for (int32_t point : points) {
        RoadFaults f;
        f.battle.cutAfterServerFrames = point;
        f.battle.cut = random() % 2 == 0 ? fault_proxy::CutKind::Close : fault_proxy::CutKind::Reset;
        f.name = "battle cut (" +
                 std::string(f.battle.cut == fault_proxy::CutKind::Reset ? "reset" : "close") +
                 ") after frame " + std::to_string(point) + " of " + std::to_string(reference.battleFrames) +
                 ", seed " + std::to_string(CutSeed());
        faults.push_back(std::move(f));
      }
      break;
    }
    case Family::Gateway500:
    case Family::GatewayHold:
      for (const std::string& kind : reference.gatewayCallKinds) {
        RoadFaults f;
        const bool hold = family == Family::GatewayHold;
        f.gateway.push_back({hold ? HttpFaultKind::Hold : HttpFaultKind::Answer500, kind});
        f.name = kind + (hold ? " held unanswered once" : " answered 500 once");
        // The configuration's fetch makes one attempt: a 500 raises the start
        // error whose button restarts everything (a time-out is retried).
        if (!hold && kind == "GET /config") f.press = "pressed 'Restart' of 'Error'";
        faults.push_back(std::move(f));
      }
      break;
    case Family::MatchmakerDrop: {
      // After its first answer (the search is pending), before the match.
      RoadFaults f;
      f.matchmaker.cutAfterServerFrames = 1;
      f.name = "matchmaker dropped after its pending answer";
      // The search ends with its message; the player confirms and plays again.
      f.press = "pressed 'confirm'";
      faults.push_back(std::move(f));
      break;
    }
  }
  return faults;
}

class MainRoadUnderFaults : public ::testing::TestWithParam<Share> {};

TEST_P(MainRoadUnderFaults, EndsAsTheUninterruptedRoad) {
  const RoadRun& reference = Reference();
  ASSERT_TRUE(reference.end.atMainMenu) << reference.record;
  const std::vector<RoadFaults> faults = FaultsOf(GetParam().family, reference);
  ASSERT_FALSE(faults.empty());
  for (std::size_t i = static_cast<std::size_t>(GetParam().index); i < faults.size();
       i += static_cast<std::size_t>(GetParam().count)) {
    SCOPED_TRACE(faults[i].name);
    const RoadRun run = RunRoad(faults[i]);
    EXPECT_GT(run.faultsMade, 0) << "the fault came on the road\n" << run.record;
    if (!faults[i].press.empty()) {
      EXPECT_TRUE(std::any_of(run.presses.begin(), run.presses.end(),
                              [&](const std::string& p) { return p.starts_with(faults[i].press); }))
          << "the player made the press '" << faults[i].press << "'\n"
          << run.record;
    }
    ExpectSameEnd(reference, run);
  }
}

// Shares run as tests of their own, side by side under ctest: each road
// spends most of its time waiting on sockets and timers. A road under the
// address checker takes 20 to 45 s on a loaded machine, so a share holds one
// faulted road (two, should the road come to make more gateway calls) to
// stay well inside a test's two minutes.
std::vector<Share> Shares() {
  std::vector<Share> shares;
  const auto add = [&](Family family, int count) {
    for (int i = 0; i < count; ++i) shares.push_back({family, i, count});
  };
  add(Family::BattleCuts, 20);  // 20 cuts
  add(Family::Gateway500, 34);  // one per call kind on the road (34)
  add(Family::GatewayHold, 34);
  add(Family::MatchmakerDrop, 1);
  return shares;
}

std::string ShareName(const ::testing::TestParamInfo<Share>& info) {
  static const char* const names[] = {"BattleCuts", "Gateway500", "GatewayHold", "MatchmakerDrop"};
  return std::string(names[static_cast<int>(info.param.family)]) + "_" + std::to_string(info.param.index);
}

INSTANTIATE_TEST_SUITE_P(Faults, MainRoadUnderFaults, ::testing::ValuesIn(Shares()), ShareName);

}  // namespace
}  // namespace Corvane::Test
