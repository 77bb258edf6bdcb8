#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gateway {

// A 127.0.0.1 port that refuses every connection for as long as this object
// lives: the socket is bound but never listens, so the kernel answers each
// connection attempt with a reset and no other server can take the port
// meanwhile (a stopped server's port can be handed to a test running beside
// it). Not copyable.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const;

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace gateway
