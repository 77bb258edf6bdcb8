#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "platform/executor/Executor.h"
#include "tools/player/ScriptedPlayer.h"

#ifndef CORVANE_OFFLINE_CONTENT
#define CORVANE_OFFLINE_CONTENT ""
#endif
#ifndef CORVANE_DEFAULT_STREAMING_ASSETS
#define CORVANE_DEFAULT_STREAMING_ASSETS "content"
#endif

int main(int argc, char** argv) {
  const int code = Corvane::ClientMain(
      std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, CORVANE_DEFAULT_STREAMING_ASSETS,
      CORVANE_OFFLINE_CONTENT, [](uint64_t seed, std::ostream& log) {
        auto player = std::make_shared<Corvane::ScriptedPlayer>(seed, log);
        return Corvane::BattlePlayer{
            [player] { player->Tick(); },
            [player] { return player->Stalled() ? player->WaitingFor() : std::string(); }};
      });
  // The worker threads end before the static objects they may read do.
  platform::executor::ShutdownOrEndProcess(code);
  return code;
}
