// The main road's battle played by the seeded player over twenty seeds: each
// road runs from the start-up to the main menu again against the local
// servers (the battle server refusing what its match does not await), and
// each battle ends as the battle server accounts for it. Each seed writes
// the kinds of move its player chose among and chose; over the seeds, each
// kind the match offered was chosen at least once.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>

#include "app/MainRoadTestSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "engine/GameObject.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/player/ScriptedPlayer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {
namespace {

// The moves match's moves, then a summon on a full row that substitutes a pawn.
constexpr const char* kSeededMatch = "content/battles/substitution.jsonl";
constexpr uint64_t kFirstSeed = 1;
constexpr uint64_t kSeeds = 20;

// Where each seed's tally goes: the folder ctest names (shared by the seeds'
// processes and the tally's test), else the test's temporary folder.
std::filesystem::path TallyFolder() {
  const char* set = std::getenv("CORVANE_SEEDED_TALLY");
  std::filesystem::path folder = set && *set ? set : ::testing::TempDir() + "/seeded-tally";
  std::filesystem::create_directories(folder);
  return folder;
}
std::filesystem::path TallyFile(uint64_t seed) {
  return TallyFolder() / ("seed-" + std::to_string(seed) + ".json");
}

// The seeded player, keeping the battle as the hub held it at the game's end.
class WatchedPlayer final : public MainRoadBattlePlayer {
 public:
  WatchedPlayer(uint64_t seed, std::ostream& log, std::optional<BattleSummary>& end, MoveKindTally& tally)
      : _player(std::make_unique<ScriptedPlayer>(seed, log)), _end(end), _tally(tally) {}
  ~WatchedPlayer() override {
    if (_hub) _hub->GameEnded.RemoveAll(this);
    _tally = _player->Tally();
  }
  void Tick() override { _player->Tick(); }
  void Notify(std::string_view) override {
    if (!_hub) {
      _hub = engine::FindObjectOfType<ClientStateBehaviour>();
      if (_hub) _hub->GameEnded.Add(this, [this] { _end = BattleSummary::Of(*_hub); });
    }
  }
  bool Stalled() const override { return _player->Stalled(); }
  std::string WaitingFor() const override {
    return _player->Stalled() ? _player->WaitingFor() : std::string();
  }

 private:
  std::unique_ptr<ScriptedPlayer> _player;
  std::optional<BattleSummary>& _end;
  MoveKindTally& _tally;
  engine::Ref<ClientStateBehaviour> _hub;
};

class SeededRoad : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SeededRoad, PlaysItsBattleToTheEndTheServerAccountsForAndReturnsToTheMainMenu) {
  const uint64_t seed = GetParam();
  std::filesystem::remove(TallyFile(seed));  // an earlier run's
  RoadClient::Setup setup;
  setup.matchFile = kSeededMatch;
  setup.refuseUnscripted = true;
  RoadClient road(std::move(setup));
  std::ostringstream out, moves;
  std::optional<BattleSummary> end;
  MoveKindTally tally;
  MainRoad::Options options;
  options.makePlayer = [&] { return std::make_unique<WatchedPlayer>(seed, moves, end, tally); };
  const MainRoadReport report = road.Run(std::move(options), out);
  SCOPED_TRACE(out.str() + moves.str());
  std::string log;
  for (const std::string& line : road.h.LogLines()) log += line.substr(0, 300) + "\n";
  EXPECT_TRUE(report.ok) << road.battle->Failure() << "\n" << log;
  EXPECT_EQ(road.battle->Failure(), "");
  ASSERT_TRUE(end.has_value()) << "the battle came to no game over";
  // The end the client shows is the battle server's account of the match.
  const std::optional<battle_server::MatchEnd> account = road.battle->End();
  ASSERT_TRUE(account.has_value()) << "the server sent no game over";
  ASSERT_FALSE(account->final.empty()) << kSeededMatch << " states no end";
  EXPECT_EQ(*end, BattleSummary::FromJson(account->final)) << end->ToJson();
  EXPECT_EQ(report.outcome, end->Outcome);
  const bool localWon =
      std::find(account->winnerIds.begin(), account->winnerIds.end(), 1) != account->winnerIds.end();
  EXPECT_EQ(report.outcome == GameConstants::GameOverState::Won, localWon) << "the server's winners";
  std::ofstream(TallyFile(seed)) << boost::json::serialize(
      boost::json::object{{"offered", boost::json::value_from(tally.offered)},
                          {"chosen", boost::json::value_from(tally.chosen)}});
  EXPECT_NE(moves.str().find("player: move 1:"), std::string::npos) << "the player made moves";
  EXPECT_GT(tally.chosen["substitution"], 0) << "the summon on the full row was made";
  EXPECT_EQ(log.find("has no bench"), std::string::npos) << "the substituted pawn went to Halder's bench";
  EXPECT_EQ(moves.str().find("stalled"), std::string::npos);
  // The attack goes on only once the player's tap on the pass button
  // launched it; a defence's end chosen while the match awaits a block is a
  // tap too, which the server refuses.
  const MainRoadStage* battle = report.Stage("battle");
  ASSERT_NE(battle, nullptr);
  const int32_t taps = tally.chosen["pass"] + tally.chosen["no block"];
  EXPECT_NE(battle->detail.find(", " + std::to_string(taps) + " passes by tap, 0 by time-out"),
            std::string::npos)
      << battle->detail;
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, SeededRoad,
                         ::testing::Range<uint64_t>(kFirstSeed, kFirstSeed + kSeeds));

// After the seeds (ctest runs it once they are done): every kind of move the
// player chose among in some seed was chosen in some seed; the tally is one
// line on the output.
TEST(SeededRoadTally, EveryKindOfMoveOfferedWasChosenOverTheSeeds) {
  std::map<std::string, int32_t> offered, chosen;
  for (uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
    std::ifstream in(TallyFile(seed));
    ASSERT_TRUE(in) << "seed " << seed << " left no tally in " << TallyFile(seed)
                    << " (its road did not end)";
    std::stringstream text;
    text << in.rdbuf();
    const boost::json::value v = boost::json::parse(text.str());
    for (const auto& [kind, n] : boost::json::value_to<std::map<std::string, int32_t>>(v.at("offered")))
      offered[kind] += n;
    for (const auto& [kind, n] : boost::json::value_to<std::map<std::string, int32_t>>(v.at("chosen")))
      chosen[kind] += n;
  }
  std::string line;
  for (const auto& [kind, n] : offered) {
    line += (line.empty() ? "" : ", ") + kind + " " + std::to_string(chosen[kind]) + "/" + std::to_string(n);
    EXPECT_GT(chosen[kind], 0) << "'" << kind << "' was offered " << n << " times and never chosen";
  }
  std::cout << "move kinds chosen/offered over " << kSeeds << " seeds: " << line << std::endl;
  EXPECT_FALSE(offered.empty());
}

}  // namespace
}  // namespace Corvane::Test
