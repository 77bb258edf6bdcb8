#pragma once

// The server's shared state and its connections (built in a source of their
// own to keep the WebSocket code's compile time apart).

#include <memory>
#include <optional>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "tools/realtime/RealtimeServer.h"
#include "tools/realtime/RealtimeService.h"
#include "tools/server-stream/Acceptor.h"
#include "tools/server-stream/Connections.h"

namespace realtime {

namespace asio = boost::asio;

struct RealtimeServer::Impl : std::enable_shared_from_this<Impl> {
  server_stream::Acceptor acceptor;
  asio::steady_timer sweep{acceptor.io()};
  Service service;
  server_stream::Connections<Link> links;
  bool stopped = false;  // on the server's thread

  // On the server's thread: starts one accepted connection.
  void Connect(server_stream::ByteStream stream);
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
std::shared_ptr<Link> StartSession(std::shared_ptr<RealtimeServer::Impl> server,
                                   server_stream::ByteStream stream);

}  // namespace realtime
