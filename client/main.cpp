#include <iostream>
#include <string>
#include <vector>

#include "app/ClientMain.h"

#ifndef CORVANE_DEFAULT_STREAMING_ASSETS
#define CORVANE_DEFAULT_STREAMING_ASSETS "content"
#endif

int main(int argc, char** argv) {
  return Corvane::ClientMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                             CORVANE_DEFAULT_STREAMING_ASSETS);
}
