// The main road's battle played by the seeded player over twenty seeds: each
// road runs from the start-up to the main menu again against the local
// servers (the battle server refusing what its match does not await), and
// each battle ends in the state its match file states.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "app/MainRoadTestSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "engine/GameObject.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/player/ScriptedPlayer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {
namespace {

constexpr const char* kSeededMatch = "content/battles/moves.jsonl";

// The final state the match file states.
BattleSummary StatedEnd() {
  std::ifstream in(source_tree::Path(kSeededMatch));
  for (std::string line; std::getline(in, line);) {
    boost::system::error_code unreadable;
    const boost::json::value v = boost::json::parse(line, unreadable);
    if (const auto* o = v.if_object(); !unreadable && o && o->contains("$final"))
      return BattleSummary::FromJson(boost::json::serialize(o->at("$final")));
  }
  throw std::runtime_error(std::string(kSeededMatch) + " states no final state");
}

// The seeded player, keeping the battle as the hub held it at the game's end.
class WatchedPlayer final : public MainRoadBattlePlayer {
 public:
  WatchedPlayer(uint64_t seed, std::ostream& log, std::optional<BattleSummary>& end)
      : _player(MakeBattlePlayer(SeededBattlePlayers()(seed, log))), _end(end) {}
  ~WatchedPlayer() override {
    if (_hub) _hub->GameEnded.RemoveAll(this);
  }
  void Tick() override { _player->Tick(); }
  void Notify(std::string_view messageId) override {
    if (!_hub) {
      _hub = engine::FindObjectOfType<ClientStateBehaviour>();
      if (_hub) _hub->GameEnded.Add(this, [this] { _end = BattleSummary::Of(*_hub); });
    }
    _player->Notify(messageId);
  }
  bool Stalled() const override { return _player->Stalled(); }
  std::string WaitingFor() const override { return _player->WaitingFor(); }

 private:
  std::unique_ptr<MainRoadBattlePlayer> _player;
  std::optional<BattleSummary>& _end;
  engine::Ref<ClientStateBehaviour> _hub;
};

class SeededRoad : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SeededRoad, PlaysItsBattleToTheStatedEndAndReturnsToTheMainMenu) {
  const uint64_t seed = GetParam();
  RoadClient::Setup setup;
  setup.matchFile = kSeededMatch;
  setup.refuseUnscripted = true;
  RoadClient road(std::move(setup));
  std::ostringstream out, moves;
  std::optional<BattleSummary> end;
  MainRoad::Options options;
  options.makePlayer = [&] { return std::make_unique<WatchedPlayer>(seed, moves, end); };
  const MainRoadReport report = road.Run(std::move(options), out);
  SCOPED_TRACE(out.str() + moves.str());
  std::string log;
  for (const std::string& line : road.h.LogLines()) log += line.substr(0, 300) + "\n";
  EXPECT_TRUE(report.ok) << road.battle->Failure() << "\n" << log;
  EXPECT_EQ(road.battle->Failure(), "");
  ASSERT_TRUE(end.has_value()) << "the battle came to no game over";
  EXPECT_EQ(*end, StatedEnd()) << end->ToJson();
  EXPECT_EQ(report.outcome, end->Outcome);
  EXPECT_NE(moves.str().find("player: move 1:"), std::string::npos) << "the player made moves";
  EXPECT_EQ(moves.str().find("stalled"), std::string::npos);
  // The attack goes on only once the player's tap on the pass button launched it.
  const MainRoadStage* battle = report.Stage("battle");
  ASSERT_NE(battle, nullptr);
  EXPECT_NE(battle->detail.find(", 1 passes by tap, 0 by time-out"), std::string::npos) << battle->detail;
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, SeededRoad, ::testing::Range<uint64_t>(1, 21));

}  // namespace
}  // namespace Corvane::Test
