#pragma once

// One connection of the service. The members that run the protocol are
// defined by role (Session.cpp, SessionAnswer.cpp, SessionRead.cpp,
// SessionWrite.cpp), one unit each, over a byte stream whose socket code is
// compiled apart.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "tools/realtime/ServerState.h"
#include "tools/server-stream/ByteStream.h"

namespace realtime {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

using Ws = websocket::stream<server_stream::ByteStream>;

// One connection; every operation runs on the server's thread.
class Session : public Link, public std::enable_shared_from_this<Session> {
 public:
  Session(std::shared_ptr<RealtimeServer::Impl> server, Ws ws)
      : server_(std::move(server)), ws_(std::move(ws)) {}

  void Start() { AcceptWs(); }

  void Send(std::string frame) override {
    asio::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      self->out_.push_back(std::move(frame));
      self->Flush();
    });
  }

  void Cut() override {
    asio::post(ws_.get_executor(), [self = shared_from_this()] { self->Close(); });
  }

  // On the server's thread.
  void Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  void AcceptWs();
  void Read();
  void Flush();
  void End();

  std::shared_ptr<RealtimeServer::Impl> server_;
  Ws ws_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  int32_t number_ = -1;
  bool open_ = false, writing_ = false, ended_ = false;
};

}  // namespace realtime
