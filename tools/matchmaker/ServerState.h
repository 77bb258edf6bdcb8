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
#include <utility>
#include <vector>

#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/server-stream/Acceptor.h"
#include "tools/server-stream/Connections.h"

namespace matchmaker {

namespace asio = boost::asio;

class Session;

struct MatchmakerServer::Impl : std::enable_shared_from_this<Impl> {
  MatchmakerOptions options;
  server_stream::Acceptor acceptor;

  mutable std::mutex mu;
  mutable std::condition_variable changed;
  std::vector<RecordedHandshake> handshakes;
  std::vector<RecordedFrame> frames;
  int32_t connections = 0;
  int32_t open = 0;
  int32_t matchesAsked = 0;  // connections that asked for a match and play the options' answers
  server_stream::Connections<Session> sessions;

  // On the io thread: numbers and starts one accepted connection.
  void Connect(server_stream::ByteStream stream);
  void Notify() { changed.notify_all(); }
};

// The "type" of a frame, or -1.
int64_t TypeOf(const std::string& text);

// One connection on an accepted stream, and what the server does with it (on
// the io thread): start reading its opening request, send it a frame, drop it.
std::shared_ptr<Session> NewSession(std::shared_ptr<MatchmakerServer::Impl> server,
                                    server_stream::ByteStream stream, int32_t number);
void Start(Session& session);
void Send(Session& session, std::string frame);
void Cut(Session& session);

}  // namespace matchmaker
