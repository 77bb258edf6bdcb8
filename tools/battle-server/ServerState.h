#pragma once

// The server's shared state, seen by the public side (BattleServer.cpp) and by
// the connections (Session*.cpp). It names no WebSocket or TLS type, so only
// the session units compile the protocol code.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/json/object.hpp>

#include "tools/battle-server/BattleServer.h"
#include "tools/server-stream/Acceptor.h"
#include "tools/server-stream/Connections.h"

namespace battle_server {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

struct ScriptFrame {
  int32_t index = -1;  // -1: no index
  std::string text;
  // A gate ("$await"): the stream goes on once the client has sent
  // awaitCount requests (distinct indices, any connection) with this "ID".
  std::string awaitId;
  int32_t awaitCount = 0;
  // The request the gate expects, as the script gives it (a JSON object with
  // its "ID" and members); empty when the gate names only the class.
  std::string expected;
};

// The Cookie header split into (name, value) pairs, in the order sent.
std::vector<std::pair<std::string, std::string>> SplitCookies(std::string_view header);
int64_t NowMillis();

class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual void Cut() = 0;
  virtual void Send(std::string frame) = 0;
  // On the server's thread: closes the connection and cancels its timers.
  virtual void Abort() = 0;
};

struct BattleServer::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(BattleServerOptions o);

  BattleServerOptions options;
  std::vector<ScriptFrame> frames;
  // The snapshot a ReJoinGame gets ("$snapshot"): these frames, then the
  // script from the first frame whose index is above resumeAfter.
  std::vector<std::string> snapshot;
  int32_t resumeAfter = -1;
  bool hasSnapshot = false;
  // Frames sent first on every JoinGame or ReJoinGame ("$onJoin").
  std::vector<std::string> onJoin;
  // The player the script's first AssignLocalPlayer (in the stream or the
  // snapshot) gives the client; -1 without one.
  int32_t scriptedLocalPlayer = -1;
  // The player the acknowledgements name, if any are sent.
  std::optional<int32_t> AcknowledgedPlayer() const {
    if (options.acknowledgeFor == BattleServerOptions::kScriptedLocalPlayer) return scriptedLocalPlayer;
    return options.acknowledgeFor;
  }
  server_stream::Acceptor acceptor;  // TLS when the options give a certificate

  mutable std::mutex lock;
  mutable std::condition_variable changed;
  std::vector<RecordedHandshake> handshakes;
  std::vector<RecordedRequest> requests;
  std::vector<uint16_t> closeCodes;
  int32_t connections = 0;
  int32_t open = 0;
  server_stream::Connections<SessionBase> sessions;
  std::vector<std::shared_ptr<SessionBase>> held;  // connections whose opening request is never answered

  void Notify() { changed.notify_all(); }
  // The script's GameOver frame as sent, and its winners.
  std::string gameOverFrame;
  MatchEnd matchEnd;
  bool gameOverReported = false;
  // After a scripted frame was written: the first GameOver reports the end.
  void FrameWritten(const std::string& text);
  // Requests received with this "ID", counted once per message index.
  int32_t Received(const std::string& id) const;

  // The script's gates in order, by position in frames, and how many of them
  // the client's requests have met so far.
  std::vector<std::size_t> gates;
  std::size_t gatesMet = 0;
  std::set<std::pair<std::string, int32_t>> checked;  // (client, message index)
  // The refused requests, by (client, message index): a resend is refused
  // again, answered as the match stands when it comes.
  std::set<std::pair<std::string, int32_t>> refusals;
  // Why the match failed; once set, no connection streams further.
  std::string failure;
  // Checks a new request against the gate it meets next: a gate that gives
  // the request expects exactly its class and members (besides "ID",
  // "Timestamp" and "MessageIndex"); a gate that only names a class lets
  // other requests pass. Returns the failure line of a request that differs.
  // Under refuseUnscripted a differing request gives no failure: it is
  // recorded in `refused` and `answers` are the frames to send back (none
  // when its class has no refusal).
  struct Verdict {
    std::string failure;
    std::vector<std::string> answers;
    bool refused = false;  // refused requests are not acknowledged
  };
  Verdict CheckRequest(const RecordedRequest& r);
  std::vector<RecordedRequest> refused;
  // The answer of a refused request, from the script before the gate at
  // position `gate` and the request `sent`.
  std::vector<std::string> RefusalOf(const std::string& id, const boost::json::object& sent,
                                     std::size_t gate) const;
  bool Failed() const;
  // Whether the client's requests have met the gate at this position of frames.
  bool Met(std::size_t position) const;

  template <class F>
  void Record(F&& f) {
    {
      std::lock_guard<std::mutex> guard(lock);
      f();
    }
    Notify();
  }

  // On the server's thread: numbers and starts one accepted connection.
  void Connect(server_stream::ByteStream stream);
};

// Starts one connection on an accepted stream (TLS or plain, as the acceptor
// made it).
std::shared_ptr<SessionBase> StartSession(std::shared_ptr<BattleServer::Impl> server,
                                          server_stream::ByteStream stream, int32_t number, FaultPlan plan);

}  // namespace battle_server
