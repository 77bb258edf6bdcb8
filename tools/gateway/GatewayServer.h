#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gateway {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct RecordedRequest {
  std::string method;
  std::string target;  // path and query exactly as sent (still escaped)
  std::string path;    // the target up to "?"
  std::string query;   // after "?", still escaped; empty when none
  HeaderList headers;  // in the order received
  std::string body;

  // First header of that name (ASCII case ignored).
  std::optional<std::string> Header(std::string_view name) const;
  std::size_t HeaderCount(std::string_view name) const;
};

// What the server does with one request.
struct ScriptedReply {
  int status = 200;
  HeaderList headers;
  std::string body;
  bool gzip = false;                   // compress the body, add Content-Encoding
  std::chrono::milliseconds delay{0};  // wait before answering
  bool cut = false;                    // close the connection without a reply

  static ScriptedReply Json(std::string body, int status = 200);
  static ScriptedReply Text(std::string body, int status);
  static ScriptedReply Cut();
};

struct GatewayServerOptions {
  // PEM certificate chain and key: the server speaks TLS. Empty: plain http.
  std::string certificatePem;
  std::string privateKeyPem;
  // The port to listen on; 0: one the system chooses (tests always do).
  uint16_t port = 0;
  // False: no socket at all; requests reach the server only through Answer
  // (an in-memory transport's), and its URLs name port 0.
  bool listen = true;
};

// A scripted HTTP server on 127.0.0.1, on a port chosen by the system. Each
// path has a queue of replies: a request takes the front one, and the last
// one stays and answers every later request. A path with a handler asks it
// instead. "/config" is served like any other path (SetConfig). Unscripted
// paths answer 404. Every request is recorded before it is answered. A reply
// that cannot be sent is answered with 500 and kept in ScriptErrors.
class GatewayServer {
 public:
  using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

  explicit GatewayServer(GatewayServerOptions options = {});
  ~GatewayServer();
  GatewayServer(const GatewayServer&) = delete;
  GatewayServer& operator=(const GatewayServer&) = delete;

  uint16_t port() const;
  // "http://127.0.0.1:<port>" (or https when serving TLS).
  std::string baseUrl() const;
  std::string Url(std::string_view path) const { return baseUrl() + std::string(path); }

  // Serves body as the reply to "/config".
  void SetConfig(std::string body);
  // Replaces the replies of path by this one.
  void Script(const std::string& path, ScriptedReply reply);
  // Queues one more reply for path.
  void Then(const std::string& path, ScriptedReply reply);
  void SetHandler(const std::string& path, Handler handler);
  // Asks handler for every path below prefix ("<prefix>/...") that has no
  // script or handler of its own; the longest prefix wins.
  void SetPrefixHandler(const std::string& prefix, Handler handler);

  // Records request and picks its reply as a connection would, without
  // sending it (the reply's delay and cut are the caller's to play).
  ScriptedReply Answer(const RecordedRequest& request);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
  std::size_t CountTo(std::string_view path) const;
  void ClearRequests();
  // Replies the test scripted that could not be sent (a status that is not
  // three digits, a body HTTP forbids such as one on a 304, a header holding
  // a line break or NUL) and handlers that threw, as "<method> <path>:
  // <why>", in order. Each was answered with 500.
  std::vector<std::string> ScriptErrors() const;
  // Connections accepted so far (also those that sent nothing).
  std::size_t ConnectionCount() const;

  // Stops accepting and closes every connection (the destructor does too).
  void Stop();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Gzip (RFC 1952) of text.
std::string GzipCompress(std::string_view text);

}  // namespace gateway
