// Local gateway for development and demos: serves a configuration document
// at /config on 127.0.0.1 and prints the address it listens on.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/gateway/GatewayServer.h"

int main(int argc, char** argv) {
  std::string config = R"({"Version":"local","Timeout":10000,"MaxRetries":3,"Paths":{}})";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--config" && i + 1 < argc) {
      std::ifstream in(argv[++i]);
      if (!in) {
        std::cerr << "gateway: cannot read " << argv[i] << "\n";
        return 2;
      }
      std::stringstream text;
      text << in.rdbuf();
      config = text.str();
    } else {
      std::cerr << "usage: gateway [--config file.json]\n";
      return 2;
    }
  }
  gateway::GatewayServer server;
  server.SetConfig(config);
  std::cout << "gateway listening on " << server.baseUrl() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
