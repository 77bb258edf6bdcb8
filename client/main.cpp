/*
 * Runs the client: the command line, the standard streams, two build-time content settings and the
 * player, picture and road tools go into ClientMain, and its result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "client/ClientMain.h"
#include "platform/executor/Executor.h"
#include "tools/pictures/RoadPictures.h"
#include "tools/player/ScriptedPlayer.h"
#include "tools/road/RoadRunner.h"

#ifndef CORVANE_OFFLINE_CONTENT
// Used only where the build has not already defined the macro, as with the next one.
#define CORVANE_OFFLINE_CONTENT ""
#endif
#ifndef CORVANE_DEFAULT_STREAMING_ASSETS
#define CORVANE_DEFAULT_STREAMING_ASSETS "content"
#endif

// The program name at argv[0] is dropped, so ClientMain sees just the arguments.
int main(int argc, char** argv) {
  const int code = Corvane::ClientMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                       CORVANE_DEFAULT_STREAMING_ASSETS, CORVANE_OFFLINE_CONTENT,
                                       Corvane::SeededBattlePlayers(), pictures::RoadPictures(),
                                       Corvane::MainRoadRunner());
  // The worker threads end before the static objects they may read do.
  platform::executor::ShutdownOrEndProcess(code);
  return code;
}
