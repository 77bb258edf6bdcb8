// Session members that take the opening request and check its cookies.

#include <string_view>
#include <utility>
#include <vector>

#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "tools/matchmaker/Session.h"

namespace matchmaker {

namespace {

// A pair is split at its first '=', so a value may hold more of them: "a=1; b=x=y" gives {"a",
// "1"} and {"b", "x=y"}. Spaces are dropped in front of a name only, and empty parts between
// semicolons are skipped.
std::vector<std::pair<std::string, std::string>> SplitCookies(std::string_view header) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!header.empty()) {
    const auto semi = header.find(';');
    std::string_view part = header.substr(0, semi);
    header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.empty()) continue;
    const auto eq = part.find('=');
    // A part without '=' becomes a name with an empty value, which OnRequest counts as missing
    // when that cookie is required.
    out.emplace_back(std::string(part.substr(0, eq)),
                     eq == std::string_view::npos ? std::string() : std::string(part.substr(eq + 1)));
  }
  return out;
}

}  // namespace

void Session::Start() {
  http::async_read(ws_.next_layer(), buffer_, request_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
}

// Records the handshake before answering it, so refused requests are listed too, with accepted
// false.
void Session::OnRequest(beast::error_code ec) {
  if (ec) return End();
  RecordedHandshake rec;
  rec.connection = number_;
  rec.target = std::string(request_.target());
  if (auto it = request_.find(http::field::cookie); it != request_.end())
    rec.cookies = SplitCookies(it->value());
  bool ok = websocket::is_upgrade(request_);
  for (const auto& name : server_->options.requiredCookies) {
    bool found = false;
    for (const auto& [n, v] : rec.cookies) found = found || (n == name && !v.empty());
    ok = ok && found;
  }
  rec.accepted = ok;
  answers_ = &server_->options.answers;
  // Without a matching token the default answers stay. The loops don't stop at a match, so the
  // last matching entry wins. answers_ points into the server's options, which must therefore stay
  // in place while the session runs.
  for (const auto& [token, answers] : server_->options.answersByToken)
    for (const auto& [n, v] : rec.cookies)
      if (n == "X-ZhetAccessToken" && v == token) answers_ = &answers;
  {
    std::lock_guard lock(server_->mu);
    server_->handshakes.push_back(rec);
  }
  server_->Notify();
  if (!ok) return Refuse();
  Accept();
}

}  // namespace matchmaker
