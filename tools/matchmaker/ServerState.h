#pragma once

// The matchmaker's shared state, seen by the public side (MatchmakerServer.cpp)
// and by the connections (Session*.cpp). It names no WebSocket type, so only
// the session units compile the protocol code.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "tools/matchmaker/MatchmakerServer.h"

namespace matchmaker {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class Session;

struct MatchmakerServer::Impl : std::enable_shared_from_this<Impl> {
  MatchmakerOptions options;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread thread;
  bool stopped = false;  // on the io thread

  mutable std::mutex mu;
  mutable std::condition_variable changed;
  std::vector<RecordedHandshake> handshakes;
  std::vector<RecordedFrame> frames;
  int32_t connections = 0;
  int32_t open = 0;
  std::vector<std::weak_ptr<Session>> sessions;

  void Accept();
  void Notify() { changed.notify_all(); }
};

// The "type" of a frame, or -1.
int64_t TypeOf(const std::string& text);

// One connection on an accepted socket, and what the server does with it (on
// the io thread): start reading its opening request, send it a frame, drop it.
std::shared_ptr<Session> NewSession(std::shared_ptr<MatchmakerServer::Impl> server, tcp::socket socket,
                                    int32_t number);
void Start(Session& session);
void Send(Session& session, std::string frame);
void Cut(Session& session);

}  // namespace matchmaker
