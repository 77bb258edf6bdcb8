#pragma once

// The server's shared state and its connections (built in a source of their
// own to keep the WebSocket code's compile time apart).

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "tools/realtime/RealtimeServer.h"
#include "tools/realtime/RealtimeService.h"

namespace realtime {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

struct RealtimeServer::Impl : std::enable_shared_from_this<Impl> {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  asio::steady_timer sweep{io};
  std::thread thread;
  Service service;
  std::mutex mu;
  std::vector<std::weak_ptr<Link>> links;
  bool stopped = false;  // on the server's thread

  void Accept();
  void Sweep() {
    sweep.expires_after(std::chrono::milliseconds(100));
    sweep.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
      // A wait that had already ended when Stop cancelled it must not start
      // another: the thread ends only when no work is left.
      if (ec || self->stopped) return;
      self->service.Sweep();
      self->Sweep();
    });
  }
};

// Starts one connection on the server's thread; the link it returns is the
// service's handle on it.
std::shared_ptr<Link> StartSession(std::shared_ptr<RealtimeServer::Impl> server, tcp::socket socket);

}  // namespace realtime
