#include <iostream>
#include <string>
#include <vector>

#include "app/ClientOptions.h"

#ifndef CORVANE_DEFAULT_STREAMING_ASSETS
#define CORVANE_DEFAULT_STREAMING_ASSETS "content"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = Corvane::ParseClientOptions(args, Corvane::DefaultDataDir(), CORVANE_DEFAULT_STREAMING_ASSETS);
  if (!parsed.error.empty()) {
    std::cerr << "corvane-client: " << parsed.error << "\n" << Corvane::ClientUsage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << Corvane::ClientUsage();
    return 0;
  }
  return 0;
}
