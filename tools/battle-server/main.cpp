// Local battle server for development and demos: plays a JSON-lines script
// to every client that joins.
//
//   corvane-battle-server --script frames.jsonl [--seconds N]
//   corvane-battle-server --match content/battles/duel.jsonl [--seconds N]
//   ... --report-to http://127.0.0.1:8080/dev/game-over [--match-id match-1]
// With --report-to, the first game over is reported to that address on this
// machine as {"matchId", "winnerIds"} (the gateway's --pay-wins pays it); the
// match id is the one the local matchmaker hands out unless given.
// A match is checked before the server starts; a bad one exits with 1, as
// does a match whose client sends a request other than the scripted one.
// With --refuse-unscripted such a request is refused as the protocol refuses
// its class instead (one line each on stderr) and the match goes on.
#include <charconv>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "tools/battle-server/BattleServer.h"
#include "tools/battle-server/GameOverReport.h"

int main(int argc, char** argv) {
  std::string script;
  std::string match;
  int seconds = 0;
  std::string reportTo;
  std::string matchId = "match-1";
  bool refuseUnscripted = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--match" && i + 1 < argc) {
      match = argv[++i];
    } else if (arg == "--report-to" && i + 1 < argc) {
      reportTo = argv[++i];
    } else if (arg == "--match-id" && i + 1 < argc) {
      matchId = argv[++i];
    } else if (arg == "--refuse-unscripted") {
      refuseUnscripted = true;
    } else if (arg == "--seconds" && i + 1 < argc) {
      // Whole seconds, 0 (the default) running until the match fails: text
      // that is no such number ends the run here rather than meaning 0.
      const std::string text = argv[++i];
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() || seconds < 0) {
        std::cerr << "corvane-battle-server: --seconds takes whole seconds, 0 or more, not '" << text
                  << "'\n";
        seconds = -1;
        break;
      }
    } else {
      std::cerr << "usage: corvane-battle-server (--script frames.jsonl | --match match.jsonl) [--seconds N] "
                   "[--refuse-unscripted] [--report-to http://127.0.0.1:PORT/PATH [--match-id ID]]\n";
      return 2;
    }
  }
  if (seconds < 0) return 2;
  try {
    battle_server::BattleServerOptions options;
    options.refuseUnscripted = refuseUnscripted;
    if (!script.empty()) options.script = battle_server::Script::LoadJsonLinesFile(script);
    if (!match.empty()) options.script = battle_server::Script::LoadMatchFile(match);
    if (!reportTo.empty()) {
      // Off the server's thread: the post blocks until the gateway answers.
      options.onGameOver = [reportTo, matchId](const battle_server::MatchEnd& end) {
        std::thread([reportTo, matchId, winners = end.winnerIds] {
          const std::string why = battle_server::PostGameOverReport(
              reportTo, battle_server::GameOverReportBody(matchId, winners));
          if (!why.empty()) std::cerr << "battle server: the game over was not reported: " << why << "\n";
        }).detach();
      };
    }
    battle_server::BattleServer server(std::move(options));
    std::cout << server.Url() << std::endl;
    // A request that differs from the match's script fails the match: the
    // line names both, and the server ends once the client has been told.
    const auto failed = [](const battle_server::BattleServer& s) { return !s.Failure().empty(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t told = 0;
    while (seconds <= 0 || std::chrono::steady_clock::now() < until) {
      const bool hasFailed = server.WaitFor(failed, std::chrono::milliseconds(500));
      const auto refused = server.Refused();
      for (; told < refused.size(); ++told)
        std::cerr << "battle server: refused " << refused[told].text << "\n";
      if (hasFailed) {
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
