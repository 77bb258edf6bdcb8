#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace matchmaker {

// The opening request of one connection, as received.
struct RecordedHandshake {
  int32_t connection = 0;  // 0 for the first connection, then 1, 2, ...
  std::string target;
  // The Cookie header split into (name, value) pairs, in the order sent.
  std::vector<std::pair<std::string, std::string>> cookies;
  bool accepted = false;
};

// One text frame the client sent.
struct RecordedFrame {
  int32_t connection = 0;
  std::string text;
};

// One step of the answer to a FindMatch: after `delay`, send `frame`, or drop
// the connection (no closing handshake) when `cut` is set.
struct Answer {
  std::chrono::milliseconds delay{0};
  std::string frame;
  bool cut = false;

  static Answer Send(std::string frame, std::chrono::milliseconds delay = {}) {
    return {delay, std::move(frame), false};
  }
  static Answer Cut(std::chrono::milliseconds delay = {}) { return {delay, {}, true}; }
};

struct MatchmakerOptions {
  // Cookies the opening request must carry; without one it is refused (401).
  std::vector<std::string> requiredCookies = {"X-ZhetAccessToken"};
  // Played on a connection once its first FindMatch ({"type":1000}) arrives.
  std::vector<Answer> answers;
  // A connection whose "X-ZhetAccessToken" cookie is one of these tokens
  // plays that token's answers instead (the gateway hands a token of its own
  // to the matches of some match types).
  std::vector<std::pair<std::string, std::vector<Answer>>> answersByToken;
  // The matches asked for after the first (of the connections that play
  // `answers`): the second plays laterAnswers[0], the third laterAnswers[1],
  // and so on, the last of them every match after. Empty: every match plays
  // `answers`.
  std::vector<std::vector<Answer>> laterAnswers;
};

// A scripted WebSocket matchmaker on 127.0.0.1 (plain ws) for tests and the
// demo: it records each opening request and every frame, answers a FindMatch
// with its script (delays, frames, cuts), and can be told to send a frame or
// drop every connection at any time. One thread serves every connection.
class MatchmakerServer {
 public:
  explicit MatchmakerServer(MatchmakerOptions options = {});
  ~MatchmakerServer();
  MatchmakerServer(const MatchmakerServer&) = delete;
  MatchmakerServer& operator=(const MatchmakerServer&) = delete;

  uint16_t Port() const;
  // "ws://127.0.0.1:<port>/".
  std::string Url() const;

  std::vector<RecordedHandshake> Handshakes() const;
  std::vector<RecordedFrame> Frames() const;
  // Frames whose "type" is the given number.
  std::vector<RecordedFrame> FramesOfType(int32_t type) const;
  int32_t ConnectionCount() const;
  int32_t OpenConnections() const;
  // Waits (up to timeout) until ready holds; checked after every event.
  bool WaitFor(const std::function<bool(const MatchmakerServer&)>& ready,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

  void Broadcast(const std::string& frame);
  void CutAll();
  void Stop();

  // Frames of the matchmaker's messages.
  static std::string PendingFrame(const std::string& playerId);
  // players: (player id, display name) of each side, keyed by player id.
  static std::string MatchMadeFrame(const std::string& matchId, const std::string& arenaId,
                                    const std::vector<std::pair<std::string, std::string>>& players);
  static std::string StartedFrame(const std::string& matchId, const std::string& dediUrl,
                                  const std::string& arenaId, const std::vector<std::string>& playerIds);
  static std::string DediFailedFrame();
  static std::string DuelExpiredFrame(const std::string& duelId, const std::string& playerId);
  // Pending, matched against a bot, then started on the battle server at battleUrl.
  static std::vector<Answer> MatchOn(const std::string& battleUrl, const std::string& playerId = "player-1",
                                     const std::string& matchId = "match-1");

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace matchmaker
