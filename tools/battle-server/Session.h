#pragma once

// One connection of the battle server, plain or TLS: the opening request,
// the scripted stream and its faults, the recorded frames. The members that
// run the protocol are defined by role (SessionOpen.cpp, SessionRefuse.cpp,
// SessionAnswer.cpp, SessionRead.cpp, SessionWrite.cpp), one unit each, over
// a byte stream whose socket and TLS code is compiled apart.

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/battle-server/ServerState.h"
#include "tools/server-stream/ByteStream.h"

namespace battle_server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;

using Ws = websocket::stream<server_stream::ByteStream>;

class Session : public SessionBase, public std::enable_shared_from_this<Session> {
 public:
  Session(std::shared_ptr<BattleServer::Impl> server, Ws ws, int32_t number, FaultPlan plan)
      : server_(std::move(server)),
        ws_(std::move(ws)),
        number_(number),
        plan_(plan),
        random_(plan.seed),
        timer_(ws_.get_executor()),
        resume_(ws_.get_executor()) {}

  void Start();
  void Cut() override {
    asio::post(ws_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
  }

  void Abort() override {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    timer_.cancel();
    resume_.cancel();
  }

  void Send(std::string frame) override {
    asio::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      self->Write(std::move(frame));
    });
  }

 private:
  void ReadRequest();
  void OnRequest();
  void Refuse();
  void Accept();
  void OnOpen();
  void Read();
  void OnRead(beast::error_code ec);
  void Freeze();

  // (Re)starts the scripted stream after stream index `last`.
  void StreamFrom(int32_t last) {
    std::size_t start = server_->frames.size();
    for (std::size_t i = 0; i < server_->frames.size(); ++i) {
      if (server_->frames[i].index > last) {
        start = i;
        break;
      }
    }
    if (last < 0) start = 0;
    // The gates just before the resumed frame still hold it back.
    while (start > 0 && start <= server_->frames.size() && !server_->frames[start - 1].awaitId.empty())
      --start;
    cursor_ = start;
    streaming_ = true;
    Pump();
  }

  // Sends the snapshot, then the script after the snapshot's point.
  void StreamSnapshot() {
    pending_.insert(pending_.end(), server_->snapshot.begin(), server_->snapshot.end());
    StreamFrom(server_->resumeAfter);
  }

  void Pump() {
    if (!streaming_ || writing_ || waiting_ || server_->Failed()) return;
    if (!pending_.empty()) return WriteNext();
    while (cursor_ < server_->frames.size()) {
      const ScriptFrame& gate = server_->frames[cursor_];
      if (!gate.awaitId.empty()) {
        // A later request pumps again. A gate that gives its request whole
        // opens only on that request, not on one of its class that differed.
        const bool open = gate.expected.empty() ? server_->Received(gate.awaitId) >= gate.awaitCount
                                                : server_->Met(cursor_);
        if (!open) return;
        ++cursor_;
        continue;
      }
      std::size_t at = cursor_++;
      if (LossShows(at) && Chance(plan_.dropChance)) continue;
      std::string text = server_->frames[at].text;
      if (cursor_ < server_->frames.size() && server_->frames[cursor_].awaitId.empty() &&
          Chance(plan_.reorderChance)) {
        pending_.push_back(server_->frames[cursor_++].text);
      }
      pending_.push_back(text);
      if (Chance(plan_.duplicateChance)) pending_.push_back(text);
      return WriteNext();
    }
  }

  // Whether the client can notice that the frame at `at` never came: a later
  // frame follows it at once. The match's first frame sets where the client's
  // stream starts, and a frame sent last before a gate or the end has nothing
  // after it that would show the gap.
  bool LossShows(std::size_t at) const {
    const auto& frames = server_->frames;
    if (at + 1 >= frames.size() || !frames[at + 1].awaitId.empty()) return false;
    for (std::size_t i = 0; i < at; ++i) {
      if (frames[i].index >= 0) return true;
    }
    return false;
  }

  bool Chance(double p) {
    if (p <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
  }

  void WriteNext() {
    if (plan_.frameDelay.count() > 0) {
      waiting_ = true;
      timer_.expires_after(plan_.frameDelay);
      timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        self->waiting_ = false;
        if (ec) return;
        self->WriteScripted();
      });
      return;
    }
    WriteScripted();
  }

  void WriteScripted() {
    if (pending_.empty()) return Pump();
    std::string text = std::move(pending_.front());
    pending_.pop_front();
    Write(std::move(text), true);
  }

  void Write(std::string text, bool scripted = false) {
    outgoing_.push_back({std::move(text), scripted});
    Flush();
  }

  void Flush();
  void End(uint16_t code) {
    if (ended_) return;
    ended_ = true;
    timer_.cancel();
    resume_.cancel();
    const bool wasOpen = opened_;
    server_->Record([&] {
      if (wasOpen) {
        --server_->open;
        server_->closeCodes.push_back(code);
      }
    });
  }

  std::shared_ptr<BattleServer::Impl> server_;
  Ws ws_;
  int32_t number_;
  FaultPlan plan_;
  std::mt19937 random_;
  asio::steady_timer timer_;
  asio::steady_timer resume_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  beast::flat_buffer in_;
  std::deque<std::pair<std::string, bool>> outgoing_;
  std::deque<std::string> pending_;
  std::size_t cursor_ = 0;
  int32_t sent_ = 0;
  bool streaming_ = false;
  bool writing_ = false;
  bool waiting_ = false;
  bool reading_ = false;
  bool opened_ = false;
  bool ended_ = false;
  bool frozen_ = false;
};

}  // namespace battle_server
