// Local matchmaker for development and demos: answers every FindMatch with a
// pending, a matched and a started message naming the battle server, pairing
// the player (by default the local gateway's player, "ext-1") with a scripted
// opponent, and prints the address it listens on. Runs until its input
// closes.
#include <iostream>
#include <string>

#include "tools/matchmaker/MatchmakerServer.h"

int main(int argc, char** argv) {
  std::string battleUrl = "ws://127.0.0.1:9000/";
  // The client joins only a match that names its own player id.
  std::string playerId = "ext-1";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--battle" && i + 1 < argc) {
      battleUrl = argv[++i];
    } else if (arg == "--player" && i + 1 < argc && argv[i + 1][0] != '\0') {
      playerId = argv[++i];
    } else {
      std::cerr << "usage: corvane-matchmaker [--battle ws://host:port/] [--player ID]\n";
      return 2;
    }
  }
  matchmaker::MatchmakerOptions options;
  options.answers = matchmaker::MatchmakerServer::MatchOn(battleUrl, playerId);
  matchmaker::MatchmakerServer server(std::move(options));
  std::cout << "matchmaker listening on " << server.Url() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
