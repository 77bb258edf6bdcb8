// The local publish/subscribe service for development and demos: serves on
// 127.0.0.1 (plain ws) until stopped, with the channel groups given as
// group=channel arguments.
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tools/realtime/RealtimeServer.h"
#include "tools/server-stream/ListenFailure.h"

namespace {
volatile std::sig_atomic_t stop = 0;
}

int main(int argc, char** argv) {
  // Filled inside the try block, so a constructor failure becomes exit status 2 while the server
  // itself outlives the block.
  std::optional<realtime::RealtimeServer> listening;
  try {
    listening.emplace();
  } catch (const std::exception& e) {
    std::cerr << "realtime: " << server_stream::ListenFailure(e, 0, "free one and start again") << "\n";
    return 2;
  }
  realtime::RealtimeServer& server = *listening;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    // The first '=' splits the argument: a=b=c adds channel b=c to group a.
    if (eq == std::string::npos) {
      std::cerr << "usage: corvane-realtime [group=channel ...]\n";
      return 2;
    }
    server.AddChannelToGroup(arg.substr(0, eq), arg.substr(eq + 1));
  }
  // The handlers only set a flag; the loop below sees it within about 100 ms, and Stop then runs
  // on the main thread.
  std::signal(SIGINT, [](int) { stop = 1; });
  std::signal(SIGTERM, [](int) { stop = 1; });
  std::cout << server.Url() << std::endl;
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
