/*
 * Runs one WebSocket connection for the service as a chain of asynchronous steps: handshake,
 * registration, then a read loop beside a queue of writes. Each pending handler holds a shared
 * pointer to the session, which keeps it alive until the last one returns. A failed step leads to
 * End, which deregisters the connection once.
 */
#pragma once

#include <deque>
#include <string>

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/realtime/ServerState.h"

namespace realtime {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

// One connection; every operation runs on the server's thread.
template <class Ws>
class WsSession : public Link, public std::enable_shared_from_this<WsSession<Ws>> {
 public:
  WsSession(std::shared_ptr<RealtimeServer::Impl> server, Ws ws) : server_(std::move(server)), ws_(std::move(ws)) {}

  void Start() {
    AcceptWs();
  }

  void Send(std::string frame) override {
    // Posting keeps out_ on the connection's executor and lets the service call this while it
    // holds its lock.
    asio::post(ws_.get_executor(), [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
      self->out_.push_back(std::move(frame));
      self->Flush();
    });
  }

  void Cut() override {
    // Closing the socket makes the pending read fail, and that failure reaches End, which tells
    // the service.
    asio::post(ws_.get_executor(), [self = this->shared_from_this()] { self->Close(); });
  }

  // On the server's thread.
  void Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  void AcceptWs() {
    ws_.async_accept([self = this->shared_from_this()](beast::error_code ec) {
      if (ec) return self->End();
      self->ws_.text(true);
      self->ws_.read_message_max(1 << 20);
      self->number_ = self->server_->service.Open(self);
      self->open_ = true;
      self->Flush();
      self->Read();
    });
  }

  void Read() {
    ws_.async_read(in_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->End();
      const std::string text = beast::buffers_to_string(self->in_.data());
      self->in_.consume(self->in_.size());
      self->server_->service.OnFrame(self->number_, text);
      self->Read();
    });
  }

  void Flush() {
    if (writing_ || out_.empty() || !open_ || ended_) return;
    writing_ = true;
    // One write runs at a time; the buffer points into the front string, which must stay queued
    // until completion.
    ws_.async_write(asio::buffer(out_.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->writing_ = false;
      self->out_.pop_front();
      if (ec) return self->End();
      self->Flush();
    });
  }

  void End() {
    if (ended_) return;
    ended_ = true;
    // A failed handshake never got a number, so there is nothing to deregister.
    if (open_) server_->service.Close(number_);
    Close();
  }

  std::shared_ptr<RealtimeServer::Impl> server_;
  Ws ws_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  int32_t number_ = -1;
  bool open_ = false, writing_ = false, ended_ = false;
};


}  // namespace realtime
