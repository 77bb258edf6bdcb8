#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/link/HeadlessBattle.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "engine/Object.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
class HandLayoutTweaker;
}

namespace Corvane::Test {

// The path of a file under the source tree (source_tree::Path).
std::string SourcePath(const std::string& relative);

// The recording a RecordedBattle is shown through; a base of its own, so
// that it is made before the battle and outlives the battle's engine.
struct BattleRecording {
  RecordingBattlePresentation shown;
};

// A headless battle whose hub shows every area through a recording of its
// own, for tests of the link and its handlers: a test that checks what a
// player sees sets the client's views over it (ClientBattleViews).
class RecordedBattle : private BattleRecording, public HeadlessBattle {
 public:
  explicit RecordedBattle(HeadlessBattle::Options options);
  // Everything the hub showed, in order; tests tell the stand-in views what
  // they lack (templates) through it before a run.
  const RecordingBattlePresentation& Shown() const { return shown; }
  RecordingBattlePresentation& Shown() { return shown; }
};

// Every area of the battle shows through the recording (which must outlive
// the battle); views set afterwards replace theirs.
void ShowThroughRecording(HeadlessBattle& battle, RecordingBattlePresentation& shown);

// How often the client's presentation recorded exactly this call line.
int32_t CountCalls(const RecordedBattle& client, const std::string& line);

// A hand fan tuning with a layout for every hand size: slot i of n cards
// at x = i, unrotated. A real board's hands need one before cards arrive.
engine::Ref<HandLayoutTweaker> EveryHandSizeFan();

// The script's "$final" line; throws when the script states none.
BattleSummary StatedFinal(const battle_server::Script& script);

// The fault plan of each connection the server accepts (0 is the first).
using FaultsByConnection = std::function<battle_server::FaultPlan(int32_t connection)>;

// A scripted match against the local battle server: the server plays the
// script (acknowledging every request) and the test plays headless clients
// against it, comparing their end with the state the script states.
class ScriptedMatchTest : public ::testing::Test {
 protected:
  // Starts the server; the client is a development build from here on (the
  // local server speaks plain ws).
  void Start(const std::string& scriptPath, FaultsByConnection faults = {});
  void Start(battle_server::Script script, FaultsByConnection faults = {});
  void TearDown() override;
  // A client of the server (the options' url is set here), shown through a
  // recording.
  std::unique_ptr<RecordedBattle> NewClient(HeadlessBattle::Options options = {}) const;

  std::unique_ptr<battle_server::BattleServer> server_;
  BattleSummary final_;
};

// Seeded runs of a match under network faults: in each run the first
// connection is cut after a seeded number of frames (1..lastCut) and every
// connection duplicates and reorders frames at random. `play` runs once per
// run with the run's fault plans and the traces of its run and cut; the
// runs stop at the first fatal failure.
struct SeededFaultRuns {
  uint32_t runs = 0;
  uint32_t seedFactor = 0;  // run r seeds its generator with r * seedFactor + seedOffset
  uint32_t seedOffset = 0;
  int32_t lastCut = 0;
};
void ForEachSeededFaultRun(const SeededFaultRuns& runs,
                           const std::function<void(FaultsByConnection faults)>& play);

}  // namespace Corvane::Test
