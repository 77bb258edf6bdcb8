#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Engine;
}

namespace Corvane {

class CorvaneApp;
struct ClientOptions;

// The client program: parses the command line, sets the development-build
// switch from --development, checks its folders, runs the frame loop and
// shuts down. Returns the process exit status:
// - 2 for a command line it does not understand (with the usage);
// - 1 when the data folder cannot be created or written, when the
//   streaming-assets folder does not exist (both checked before anything
//   starts, each named in the message), or when the player settings could not
//   be saved at shutdown, or when --offline finds no packed content folder
//   (offlineContent: the content the emulated gateway serves);
// - otherwise the exit code the application asked for (0 by default).
// Messages for the user go to err, the usage asked for to out.
// `player` makes the seeded player of --battle ... --player SEED and of the
// road's battle (--play without --input): its tick once before each frame,
// and why it stalled ("" while it plays); its moves are logged to the stream
// given. Without one, --player and --play without --input are refused (2).
struct BattlePlayer {
  std::function<void()> tick;
  std::function<std::string()> stalled;
};
using BattlePlayerFactory = std::function<BattlePlayer(uint64_t seed, std::ostream& log)>;
// `pictures` makes the drawer of --pictures DIR (with --play): given the
// folder (made before the road starts) and a stream for its problems, the
// writer of the road's moments (each stage as it ends, each battle turn).
// Without one, --pictures is refused (2).
struct PictureWriter {
  // Draws the screen as it is now, named after the moment.
  std::function<void(const std::string& moment)> draw;
  // Takes the screen as it is now and holds it, in place of one held before.
  std::function<void()> keep;
  // Draws the screen held, named after the moment; the screen as it is now
  // when none is held.
  std::function<void(const std::string& moment)> drawKept;
  explicit operator bool() const { return static_cast<bool>(draw); }
};
using PictureWriterFactory = std::function<PictureWriter(const std::string& folder, std::ostream& err)>;
// `road` plays the main road of --play on the running engine (the options
// checked, the folders made) with the player and the drawer above, and the
// running application (asked anew each time: a restart makes another), and
// returns the road's exit code. It lives outside the shipped library (the
// demo road is a tool): without one, --play is refused (2) before anything
// starts.
using RoadRunner = std::function<int32_t(
    engine::Engine& engine, const ClientOptions& options, std::ostream& out, std::ostream& err,
    const BattlePlayerFactory& player, const PictureWriterFactory& pictures,
    const std::function<engine::Ref<CorvaneApp>()>& application)>;
int ClientMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::string& defaultStreamingAssets, const std::string& offlineContent = "",
               const BattlePlayerFactory& player = {}, const PictureWriterFactory& pictures = {},
               const RoadRunner& road = {});

// Creates the data folder when missing and proves it writable by writing and
// removing a probe file in it. Empty when it can be used, else the reason.
std::string CheckDataFolder(const std::string& folder);

}  // namespace Corvane
