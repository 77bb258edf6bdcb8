#include "tools/road/RoadRunner.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "app/ClientOptions.h"
#include "engine/Engine.h"
#include "engine/FrameWake.h"
#include "engine/input/InputScript.h"
#include "tools/road/MainRoad.h"

namespace Corvane {
namespace {

constexpr const char* kProgram = "corvane-client: ";
// How many times real time an unpaced battle's game time may run at most.
constexpr double kMostGameSecondsPerRealSecond = 20.0;

// --play: the main road on the running engine, each frame paced to the
// length the road asks for (else to --fps; 0: unpaced, and a frame of a
// length asked for is stepped as that much game time at once), its battle played
// by the input file or else by the seeded player. 2 for an input file that
// does not read, else the road's exit code.
int32_t PlayMainRoad(engine::Engine& engine, const ClientOptions& options, std::ostream& out,
                     std::ostream& err, const BattlePlayerFactory& player,
                     const PictureWriterFactory& pictures,
                     const std::function<engine::Ref<CorvaneApp>()>& application) {
  MainRoad::Options road;
  road.application = application;
  road.streamingAssets = options.streamingAssets;
  if (options.pictures) road.picture = pictures(*options.pictures, err);
  // Unpaced frames are short: the stages' wall time bounds them.
  if (options.fps == 0) road.stage.frames = road.battle.frames = 50'000'000;
  // Each battle reads its input afresh.
  const auto inputPlayer =
      [&err](const std::string& path) -> std::function<std::unique_ptr<MainRoadBattlePlayer>()> {
    try {
      (void)engine::InputScript::Load(path);
    } catch (const engine::InputScriptError& e) {
      err << kProgram << e.what() << "\n";
      return {};
    }
    return [path] {
      return MakeInputScriptPlayer(std::make_shared<engine::InputScript>(engine::InputScript::Load(path)));
    };
  };
  if (options.tutorialInput && !(road.makeTutorialPlayer = inputPlayer(*options.tutorialInput))) return 2;
  if (options.input) {
    if (!(road.makePlayer = inputPlayer(*options.input))) return 2;
  } else {
    const uint64_t seed = options.player.value_or(kRoadPlayerSeed);
    err << kProgram << "the road's battle is played by the seeded player, seed " << seed << "\n";
    road.makePlayer = [&player, seed, &err] { return MakeBattlePlayer(player(seed, err)); };
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now();
  MainRoad driver(std::move(road), out);
  const MainRoadReport report = driver.Run([&](float frameSeconds) {
    if (frameSeconds > 0 && options.fps == 0) {
      // Unpaced, a frame of a set length (the battle's, which its input
      // counts in) is that long in game time without waiting for it in real
      // time; it rests to a twentieth of it (less when a reply or socket
      // event comes), so that game time runs at most twenty times real time
      // while the servers answer.
      const Clock::time_point begin = Clock::now();
      engine.StepGameFrame(frameSeconds);
      const auto floor = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::duration<double>(frameSeconds / kMostGameSecondsPerRealSecond));
      const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
      if (spent < floor) engine::FrameWake::Rest(floor - spent);
      next = Clock::now();
      return;
    }
    engine.StepFrame(0.0f);
    const double period = frameSeconds > 0 ? frameSeconds : (options.fps > 0 ? 1.0 / options.fps : 0.0);
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
    const Clock::time_point now = Clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else if (period > 0) {
      next = now;
    } else {
      // Unpaced: a frame with nothing to do rests until its next timer,
      // reply or socket event.
      engine::FrameWake::RestAfterFrame(engine);
      next = Clock::now();
    }
  });
  return report.ExitCode();
}

}  // namespace

RoadRunner MainRoadRunner() { return &PlayMainRoad; }

}  // namespace Corvane
