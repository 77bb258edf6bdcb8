#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/MetaGameEnums.h"

namespace Corvane {

// The seed of the road's player when --play is given neither --player nor
// --input.
inline constexpr uint64_t kRoadPlayerSeed = 1;

// Command line of corvane-client.
struct ClientOptions {
  std::string dataDir;              // --data-dir: the app's data folder
  std::string streamingAssets;      // --streaming-assets: the built content folder
  std::optional<long long> frames;  // --frames N: stop after N frames
  std::optional<double> seconds;    // --seconds S: stop after S seconds of real time
  int fps = 60;
  std::optional<std::string> battle;  // --battle URL: play that battle headless and print its summary //
                                      // --fps: real-time pacing; 0 runs unpaced
  // --accept-downloads: the player's yes to the content download, given up
  // front (a run without anyone to answer the question).
  bool acceptDownloads = false;
  // --input FILE (with --battle): pointer actions the player's side of the
  // battle plays through the input layer.
  std::optional<std::string> input;
  // --tutorial-input FILE (with --play): pointer actions that play the
  // tutorial battle the menu tutorial leads into.
  std::optional<std::string> tutorialInput;
  // --player SEED (with --battle or --play, instead of --input): the seeded
  // player plays the player's side, choosing among the moves the battle
  // allows.
  std::optional<uint64_t> player;
  // --match-type NAME (with --battle): the battle is that tutorial match
  // (NUE1, NUE2, TUTORIAL1 .. TUTORIAL5): the tutorial controller runs it and
  // the player's input is held to the lesson's allowed moves.
  std::optional<SharedConstants::MatchType> matchType;
  // --guest-login: the player's press of the guest login when no saved
  // session logs in, and a display name given when asked (a run without
  // anyone at the login screen).
  bool guestLogin = false;
  // --development: a development build, which may speak plain http and ws
  // to servers of the local environment (TLS is verified everywhere else)
  // and builds templates in strict mode.
  bool development = false;
  // --offline: the gateway is emulated in memory (needs --development): the
  // client starts with no server, at the main menu (no sign-in).
  bool offline = false;
  // --play: the main road is played as a player would (login as a guest,
  // hero and deck, a matched battle, the rewards, back to the main menu),
  // one line per stage; the exit code is the road's. The road's battle is
  // played by the seeded player (--player SEED, else kRoadPlayerSeed) or by
  // the pointer actions of --input FILE; the tutorial's battle, when the
  // menu tutorial leads into one, by --tutorial-input FILE.
  bool play = false;
  // --pictures DIR (with --play): a PNG of the screen per road stage and
  // per battle turn, numbered in the order drawn, in that folder.
  std::optional<std::string> pictures;
  // --gateway-port N: the port of the local environment's gateway (else
  // the deployment's, 8080).
  std::optional<uint16_t> gatewayPort;
  bool help = false;
};

struct ClientOptionsResult {
  ClientOptions options;
  std::string error;  // empty when the command line was understood
};

// Parses argv (without the program name). Defaults: the data folder under the
// user's data home, the streaming assets given by the build.
ClientOptionsResult ParseClientOptions(const std::vector<std::string>& args,
                                       const std::string& defaultDataDir,
                                       const std::string& defaultStreamingAssets);

std::string DefaultDataDir();
const char* ClientUsage();

}  // namespace Corvane
