#pragma once

// The matchmaker's messages. Both directions use WebSocket text frames, one
// compact JSON object per frame, its "type" a MatchMessageType number beside
// the message's own members in the same object. The client sends only
// {"type":1000} (find a match) and {"type":1004} (heartbeat). Inbound frames
// are read twice: once for "type", then whole as the class of that type;
// member names match without regard to case, missing members stay empty and
// unknown ones are ignored. Any type other than the five matchmaker-to-client
// ones is refused.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "platform/json/JsonSpec.h"

namespace Mirelle::Matchmaking {

enum class MatchMessageType : int32_t {
  FindMatch = 1000,          // client to matchmaker
  Pending = 1001,            // matchmaker to client
  MatchMade = 1002,          // matchmaker to client
  Started = 1003,            // matchmaker to client: the battle server to join
  Heartbeat = 1004,          // client to matchmaker
  DediFailedToStart = 2003,  // matchmaker to client
  FriendlyDuelExpired = 2006,
};
BOOST_DESCRIBE_ENUM(MatchMessageType, FindMatch, Pending, MatchMade, Started, Heartbeat, DediFailedToStart,
                    FriendlyDuelExpired)

struct MatchMakingMessage {
  MatchMessageType Type{};

  virtual ~MatchMakingMessage() = default;
  // The message's JSON text.
  virtual std::string ToString() const;

  // Decodes one inbound frame; throws std::logic_error for a type the
  // matchmaker does not send and platform::json::JsonError for text that is
  // not such a message.
  static std::shared_ptr<MatchMakingMessage> ProcessMessage(std::string_view text);
};
BOOST_DESCRIBE_STRUCT(MatchMakingMessage, (), (Type))
CORVANE_JSON(MatchMakingMessage, CamelCase | CaseInsensitive, (Type, AnyInteger))

struct FindMatchMessage : MatchMakingMessage {
  FindMatchMessage() { Type = MatchMessageType::FindMatch; }
};
BOOST_DESCRIBE_STRUCT(FindMatchMessage, (MatchMakingMessage), ())

struct MatchHeartbeatMessage : MatchMakingMessage {
  MatchHeartbeatMessage() { Type = MatchMessageType::Heartbeat; }
};
BOOST_DESCRIBE_STRUCT(MatchHeartbeatMessage, (MatchMakingMessage), ())

struct PendingMessage : MatchMakingMessage {
  std::string PlayerId;
  std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(PendingMessage, (MatchMakingMessage), (PlayerId))

struct MatchedMessage : MatchMakingMessage {
  struct MatchedPlayerInfo {
    std::string PlayerId;    // external player id
    std::string WayriderId;  // hero GUID
    std::string DisplayName;
    std::string League;
    bool IsDeveloper = false;
    bool IsBetaUser = false;
    std::string TeamDisplayName;
    std::string TeamUniqueName;
    std::string TeamBadgeId;
  };
  std::string MatchId;
  std::string ArenaId;  // arena scene name
  // One entry per player; only the values are read.
  std::map<std::string, MatchedPlayerInfo> PlayerInfo;
  std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(MatchedMessage::MatchedPlayerInfo, (),
                      (PlayerId, WayriderId, DisplayName, League, IsDeveloper, IsBetaUser, TeamDisplayName,
                       TeamUniqueName, TeamBadgeId))
CORVANE_JSON(MatchedMessage::MatchedPlayerInfo, CamelCase | CaseInsensitive, (IsDeveloper, Name("developer")),
             (IsBetaUser, Name("betaUser")))
BOOST_DESCRIBE_STRUCT(MatchedMessage, (MatchMakingMessage), (MatchId, ArenaId, PlayerInfo))

// The started-match record handed to the battle link unchanged.
struct StartingMatchMessage : MatchMakingMessage {
  std::string MatchId;
  std::vector<std::string> PlayerIds;
  std::string DediUrl;       // WebSocket URL of the battle server
  std::string DediHostname;  // battle server host name
  std::string ArenaId;
  std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(StartingMatchMessage, (MatchMakingMessage),
                      (MatchId, PlayerIds, DediUrl, DediHostname, ArenaId))

struct DediGameStartFailureError : MatchMakingMessage {};
BOOST_DESCRIBE_STRUCT(DediGameStartFailureError, (MatchMakingMessage), ())

struct FriendlyDuelExpiredMessage : MatchMakingMessage {
  std::string DuelID;
  std::string PlayerID;
  std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(FriendlyDuelExpiredMessage, (MatchMakingMessage), (DuelID, PlayerID))
CORVANE_JSON(FriendlyDuelExpiredMessage, CamelCase | CaseInsensitive, (DuelID, Name("duelId")),
             (PlayerID, Name("playerId")))

// The failure of a match request, with the localisation key of the text to show.
class MatchRequestException : public std::exception {
 public:
  enum class Cause : int32_t { Undefined = 0, InvalidDeck = 1 };
  explicit MatchRequestException(std::string key, Cause cause = Cause::Undefined)
      : ErrorLocsKey(std::move(key)), ErrorCause(cause) {}
  const char* what() const noexcept override {
    return "Exception of type 'MatchRequestException' was thrown.";
  }

  std::string ErrorLocsKey;
  Cause ErrorCause;
};

}  // namespace Mirelle::Matchmaking
