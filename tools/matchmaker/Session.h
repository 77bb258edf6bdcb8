#pragma once

// One connection of the matchmaker: the opening request, the script's answer
// to a FindMatch, the recorded frames. The members that run the protocol are
// defined by role (Session.cpp, SessionOpen.cpp, SessionRefuse.cpp,
// SessionAnswer.cpp, SessionRead.cpp), one unit each, over a byte stream whose
// socket code is compiled apart.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "tools/matchmaker/ServerState.h"
#include "tools/server-stream/ByteStream.h"

namespace matchmaker {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(std::shared_ptr<MatchmakerServer::Impl> server, server_stream::ByteStream stream, int32_t number)
      : server_(std::move(server)), ws_(std::move(stream)), timer_(ws_.get_executor()), number_(number) {}

  void Start();

  // On the io thread.
  void Send(std::string frame) {
    out_.push_back(std::move(frame));
    Flush();
  }
  void Cut() {
    beast::error_code ignored;
    ws_.next_layer().socket().close(ignored);
    timer_.cancel();
  }

 private:
  void OnRequest(beast::error_code ec);
  void Refuse();
  void Accept();
  void Read();
  void Play(std::size_t step);
  void Flush();
  void End();

  std::shared_ptr<MatchmakerServer::Impl> server_;
  websocket::stream<server_stream::ByteStream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  beast::flat_buffer in_;
  http::request<http::string_body> request_;
  std::deque<std::string> out_;
  int32_t number_;
  // The script this connection plays: the options' answers, or those of its token.
  const std::vector<Answer>* answers_ = nullptr;
  bool open_ = false, writing_ = false, ended_ = false, answering_ = false;
};

}  // namespace matchmaker
