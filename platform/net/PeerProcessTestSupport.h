#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace platform::net::test {

// A peer of another implementation, for tests that must not have our own
// library on both ends: independent_peer.py (beside this file) run by Debian's
// Python in one of its modes ("websocket", "raw-http", "nginx"; the script
// says what each serves). It listens on 127.0.0.1 on a port it chooses.
//
// The constructor returns once the peer accepts connections, or throws
// std::runtime_error after `ready` at most. The destructor ends the peer:
// it closes the peer's input (the peer stops what it started and exits),
// waits up to two seconds, then kills the peer's process group. The peer
// also exits by itself when the test process dies, since its input ends.
class PeerProcess {
 public:
  explicit PeerProcess(const std::string& mode, std::chrono::milliseconds ready = std::chrono::seconds(20));
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  uint16_t port() const { return port_; }
  // "<scheme>://127.0.0.1:<port><path>".
  std::string Url(const std::string& scheme, const std::string& path) const;

 private:
  void Stop();

  pid_t pid_ = -1;
  int input_ = -1;   // the peer's standard input, written end
  int output_ = -1;  // the peer's standard output, read end
  uint16_t port_ = 0;
};

}  // namespace platform::net::test
