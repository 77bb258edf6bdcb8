// Local matchmaker for development and demos: answers every FindMatch with a
// pending, a matched and a started message naming the battle server, pairing
// the player (by default the local gateway's player, "ext-1") with a scripted
// opponent, and prints the address it listens on. With --tutorial-battle,
// the requests of the gateway's tutorial matches (the token
// "local-tutorial-payload") are started on that battle server instead, as
// match "tutorial-1". --battle given more than once starts the matches on
// those battle servers in turn, as "match-1", "match-2", ..., the last server
// taking every match after. Runs until its input closes.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/server-stream/ListenFailure.h"

int main(int argc, char** argv) {
  std::vector<std::string> battleUrls;
  // The client joins only a match that names its own player id.
  std::string playerId = "ext-1";
  std::string tutorialUrl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--battle" && i + 1 < argc) {
      battleUrls.emplace_back(argv[++i]);
    } else if (arg == "--tutorial-battle" && i + 1 < argc && argv[i + 1][0] != '\0') {
      tutorialUrl = argv[++i];
    } else if (arg == "--player" && i + 1 < argc && argv[i + 1][0] != '\0') {
      playerId = argv[++i];
    } else {
      std::cerr
          << "usage: corvane-matchmaker [--battle ws://host:port/ ...] [--tutorial-battle ws://host:port/] "
             "[--player ID]\n";
      return 2;
    }
  }
  matchmaker::MatchmakerOptions options;
  if (battleUrls.empty()) battleUrls.emplace_back("ws://127.0.0.1:9000/");
  options.answers = matchmaker::MatchmakerServer::MatchOn(battleUrls[0], playerId);
  for (std::size_t i = 1; i < battleUrls.size(); ++i)
    options.laterAnswers.push_back(
        matchmaker::MatchmakerServer::MatchOn(battleUrls[i], playerId, "match-" + std::to_string(i + 1)));
  if (!tutorialUrl.empty())
    options.answersByToken.emplace_back(
        "local-tutorial-payload", matchmaker::MatchmakerServer::MatchOn(tutorialUrl, playerId, "tutorial-1"));
  std::optional<matchmaker::MatchmakerServer> listening;
  try {
    listening.emplace(std::move(options));
  } catch (const std::exception& e) {
    std::cerr << "matchmaker: " << server_stream::ListenFailure(e, 0, "free one and start again") << "\n";
    return 2;
  }
  matchmaker::MatchmakerServer& server = *listening;
  std::cout << "matchmaker listening on " << server.Url() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
