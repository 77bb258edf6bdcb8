/*
 * Runs scripted matches between a local battle server and headless clients whose presentation is
 * recorded. Start reads the expected final state from the script and then creates the server;
 * NewClient needs that server's URL, so it must come after Start. The fault plans handed to Start
 * can come from ForEachSeededFaultRun, which derives them from the run number.
 */
#include "battle/link/ScriptedMatchTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <utility>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/board/Hand.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/Application.h"
#include "engine/DataAsset.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {

using battle_server::BattleServer;
using battle_server::BattleServerOptions;
using battle_server::FaultPlan;

std::string SourcePath(const std::string& relative) { return source_tree::Path(relative).string(); }

RecordedBattle::RecordedBattle(HeadlessBattle::Options options) : HeadlessBattle(std::move(options)) {
  ShowThroughRecording(*this, shown);
}

void ShowThroughRecording(HeadlessBattle& battle, RecordingBattlePresentation& shown) {
  battle.Hub().Presentation().ShowAllThrough(shown);
}

// Whole lines must match: "Flip 7" does not count "Flip 71".
int32_t CountCalls(const RecordedBattle& client, const std::string& line) {
  const auto& calls = client.Shown().Calls();
  return static_cast<int32_t>(std::count(calls.begin(), calls.end(), line));
}

// The first line with a "$final" member wins; later ones are not read.
BattleSummary StatedFinal(const battle_server::Script& script) {
  for (const std::string& line : script.frames) {
    boost::system::error_code unreadable;  // a frame the client must refuse is no statement
    boost::json::value v = boost::json::parse(line, unreadable);
    if (const auto* o = v.if_object(); !unreadable && o && o->contains("$final")) {
      return BattleSummary::FromJson(boost::json::serialize(o->at("$final")));
    }
  }
  throw std::runtime_error("the script states no final state");
}

void ScriptedMatchTest::Start(const std::string& scriptPath, FaultsByConnection faults) {
  Start(battle_server::Script::LoadJsonLinesFile(scriptPath), std::move(faults));
}

void ScriptedMatchTest::Start(battle_server::Script script, FaultsByConnection faults) {
  engine::Application::SetDevelopmentBuild(true);  // the local battle server speaks plain ws
  BattleServerOptions options;
  options.script = std::move(script);
  options.acknowledgeFor = 1;
  options.faults = std::move(faults);
  // Must come before the options are moved into the server, which takes the script along. A script
  // without a final state throws here, before a server exists.
  final_ = StatedFinal(options.script);
  server_ = std::make_unique<BattleServer>(std::move(options));
}

// The development flag is global to the application, so it is reset for the tests that follow.
void ScriptedMatchTest::TearDown() { engine::Application::SetDevelopmentBuild(false); }

std::unique_ptr<RecordedBattle> ScriptedMatchTest::NewClient(HeadlessBattle::Options options) const {
  options.url = server_->Url();
  return std::make_unique<RecordedBattle>(options);
}

void ForEachSeededFaultRun(const SeededFaultRuns& runs,
                           const std::function<void(FaultsByConnection faults)>& play) {
  for (uint32_t run = 0; run < runs.runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Run 2 with factor 10 and offset 3 seeds with 23, so a failing run can be repeated from its
    // number. The cut is drawn before the fault seed; swapping the draws would change every run.
    std::mt19937 seeded(run * runs.seedFactor + runs.seedOffset);
    const int32_t cutAt = std::uniform_int_distribution<int32_t>(1, runs.lastCut)(seeded);
    const uint32_t seed = seeded();
    SCOPED_TRACE("cut after frame " + std::to_string(cutAt));
    // Captures by value, as the server may call the plan later. Each connection gets its own seed,
    // and only connection 0 is cut.
    play([cutAt, seed](int32_t connection) {
      FaultPlan plan;
      plan.seed = seed + static_cast<uint32_t>(connection);
      plan.cutAfterFrames = connection == 0 ? cutAt : -1;
      plan.duplicateChance = 0.1;
      plan.reorderChance = 0.1;
      return plan;
    });
    // A fatal failure inside play returns only from the function it occurs in, so the loop has to
    // check for it.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

engine::Ref<HandLayoutTweaker> EveryHandSizeFan() {
  auto prefs = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  // The layout for n cards lands at index n - 1: three cards give Locations[2] with x = 0, 1 and
  // 2.
  for (int n = 1; n <= Hand::kMaxLayout; ++n) {
    HandLayoutTweaker::Wrapper w;
    for (int i = 0; i < n; ++i) {
      w.Positions.push_back({static_cast<float>(i), 0, 0});
      w.Rotations.push_back(engine::Quaternion::identity());
    }
    prefs->Locations.push_back(w);
  }
  return prefs;
}

}  // namespace Corvane::Test
