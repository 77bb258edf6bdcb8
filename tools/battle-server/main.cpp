// Local battle server for development and demos: plays a JSON-lines script
// to every client that joins.
//
//   corvane-battle-server --script frames.jsonl [--seconds N]
//   corvane-battle-server --match content/battles/duel.jsonl [--seconds N]
// A match is checked before the server starts; a bad one exits with 1, as
// does a match whose client sends a request other than the scripted one.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "tools/battle-server/BattleServer.h"

int main(int argc, char** argv) {
  std::string script;
  std::string match;
  int seconds = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--match" && i + 1 < argc) {
      match = argv[++i];
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atoi(argv[++i]);
    } else {
      std::cerr
          << "usage: corvane-battle-server (--script frames.jsonl | --match match.jsonl) [--seconds N]\n";
      return 2;
    }
  }
  try {
    battle_server::BattleServerOptions options;
    if (!script.empty()) options.script = battle_server::Script::LoadJsonLinesFile(script);
    if (!match.empty()) options.script = battle_server::Script::LoadMatchFile(match);
    battle_server::BattleServer server(std::move(options));
    std::cout << server.Url() << std::endl;
    // A request that differs from the match's script fails the match: the
    // line names both, and the server ends once the client has been told.
    const auto failed = [](const battle_server::BattleServer& s) { return !s.Failure().empty(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (seconds <= 0 || std::chrono::steady_clock::now() < until) {
      if (server.WaitFor(failed, std::chrono::milliseconds(500))) {
        std::cerr << "battle server: " << server.Failure() << "\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "battle server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
