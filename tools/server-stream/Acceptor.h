#pragma once

// The accepting side the local servers share: a listening socket on
// 127.0.0.1 and the one thread that runs the server's io_context. Each
// accepted connection is handed to the server as a ByteStream, over TLS when
// the acceptor has a certificate (the session starts the handshake).
//
// Threads: construct it, Start and Stop on the owner's thread, never on the
// acceptor's own; Port, Url, Tls and io from any thread. The connection
// callback and the close that Stop is given run on the acceptor's thread.
//
// Stop closes the listening socket, then runs the server's close on the
// acceptor's thread, then waits until that thread has run out of work: the
// close must end every connection and cancel every timer the server keeps
// waiting. A connection accepted once Stop has begun is closed unserved.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "tools/server-stream/ByteStream.h"

namespace boost::asio::ssl {
class context;
}

namespace server_stream {

// The certificate a server speaks TLS with. An empty certificate: plain.
struct TlsIdentity {
  std::string certificatePem;  // PEM certificate chain
  std::string privateKeyPem;   // PEM private key of its first certificate
};

class Acceptor {
 public:
  // Takes one accepted connection, on the acceptor's thread.
  using Connection = std::function<void(ByteStream stream)>;

  // Listens at once on 127.0.0.1 at `port` (0: a free port the system
  // chooses). Throws boost::system::system_error when the port cannot be had
  // or the certificate or key cannot be read.
  explicit Acceptor(std::uint16_t port = 0, const TlsIdentity& tls = {});
  // Stops (with no close of the server's).
  ~Acceptor();
  Acceptor(const Acceptor&) = delete;
  Acceptor& operator=(const Acceptor&) = delete;

  // The server's io_context: its connections, timers and posted work run on
  // the acceptor's thread.
  boost::asio::io_context& io() { return io_; }

  // How long the accept loop waits after an accept that failed before it
  // accepts again.
  static constexpr std::chrono::milliseconds kAcceptRetryPause{50};

  // Starts the accept loop and the thread that runs the io_context. Once.
  void Start(Connection onConnection);
  // As the promise above says. Calls after the first do nothing.
  void Stop(const std::function<void()>& closeServer = {});

  std::uint16_t Port() const { return port_; }
  bool Tls() const { return tls_ != nullptr; }
  // "ws://127.0.0.1:<port>/", or "wss://..." with TLS.
  std::string Url() const;

 private:
  void Accept();

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;                 // the pause after a failed accept
  std::unique_ptr<boost::asio::ssl::context> tls_;  // set: connections speak TLS
  std::uint16_t port_ = 0;
  Connection onConnection_;
  bool stopping_ = false;  // on the acceptor's thread
  std::thread thread_;
};

}  // namespace server_stream
