#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform_sdk/Model/GameChannel.h"
#include "social/ChannelMessage.h"

namespace Corvane::Net {

// The "type" tokens of team channel messages, and the rank words of "newRank".
struct JsonMessageToken {
  static constexpr std::string_view Chat = "CHAT_MESSAGE";
  static constexpr std::string_view DeckShare = "DECK_SHARE_MESSAGE";
  static constexpr std::string_view Joined = "PLAYER_JOINED";
  static constexpr std::string_view Left = "PLAYER_LEFT";
  static constexpr std::string_view Kicked = "PLAYER_KICKED";
  static constexpr std::string_view AdminKicked = "PLAYER_KICKED_BY_ADMIN";
  static constexpr std::string_view Demoted = "PLAYER_DEMOTED";
  static constexpr std::string_view AdminDemoted = "PLAYER_DEMOTED_BY_ADMIN";
  static constexpr std::string_view Promoted = "PLAYER_PROMOTED";
  static constexpr std::string_view AdminPromoted = "PLAYER_PROMOTED_BY_ADMIN";
  static constexpr std::string_view InviteUpdated = "INVITES_UPDATED";
  static constexpr std::string_view DonationCreated = "DONATION_REQUEST_CREATED";
  static constexpr std::string_view DonationUpdated = "DONATION_REQUEST_UPDATED";
  static constexpr std::string_view DonationFinished = "DONATION_REQUEST_FINISHED";
  static constexpr std::string_view DuelRequest = "DUEL_REQUESTED";
  static constexpr std::string_view DuelExpired = "DUEL_EXPIRED";
  static constexpr std::string_view DuelCompleted = "DUEL_COMPLETED";
  static constexpr std::string_view SessionDeprecated = "SESSION_DEPRECATED";
  static constexpr std::string_view Undefined = "UNDEFINED";
  static constexpr std::string_view Member = "MEMBER";
  static constexpr std::string_view Officer = "OFFICER";
  static constexpr std::string_view Leader = "LEADER";
};

struct JsonMessageMetaKeys {
  static constexpr std::string_view MessageTypeKey = "type";
};

}  // namespace Corvane::Net

namespace Corvane::Net::Coders {

// A map that cannot be read as the kind asked for.
class MessageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns the maps of team channels into ChannelMessage records and back. The
// format is shared with the backend and every other client:
//
//   {"type": "PLAYER_PROMOTED", "player": {"externalPlayerId": "p1",
//    "displayName": "Ann"}, "initiator": {...}, "newRank": "officer",
//    "timeStamp": 1577836800000}
//
// Rules of decoding (maps come from other players and the backend):
// - "type" picks the kind by exact token; a missing, non-text or unknown
//   token, or a kind whose keys do not read, is read again as a chat line;
//   when that fails too the decoding fails (MessageDecodeError) and the
//   caller drops the message. Nothing partial is returned.
// - A required key must be present (any value); text keys take text values
//   and read anything else as the empty string; a "player" value that is not
//   an object names nobody, one without "externalPlayerId" or "displayName"
//   fails its kind.
// - Chat and deck-share times are 100-ns ticks since 0001-01-01 UTC, system
//   message times epoch milliseconds; both are read from integers, numbers
//   (rounded to nearest) or numeric text, null reading as 0, and must lie in
//   0001-01-01 .. 9999-12-31. Material request messages take the server clock
//   at decoding, whatever they carry; session messages are dated 0001-01-01.
// - Encoding writes chat lines and deck shares ("timeStamp" as ticks,
//   "externalPlayerId", "chatText", "type" last); anything else is
//   {"type": "UNDEFINED"}.
class MessageCoder {
 public:
  using Map = ::Brennic::Platform::Sdk::Model::GameChannelMessage;

  // One kind's reader.
  class CoderBase {
   public:
    virtual ~CoderBase() = default;
    virtual ChannelMessagePtr Build(const Map& map, const std::string& channelName) const = 0;

    static constexpr std::string_view TimeStampKey = "timeStamp";
    static constexpr std::string_view ChatTextKey = "chatText";
    static constexpr std::string_view ExternalPlayerIdKey = "externalPlayerId";
    static constexpr std::string_view DisplayNameKey = "displayName";
    static constexpr std::string_view PlayerKey = "player";
    static constexpr std::string_view InitiatorKey = "initiator";
    static constexpr std::string_view NewRankKey = "newRank";
    static constexpr std::string_view RequestIdKey = "requestId";
    static constexpr std::string_view FulfilledKey = "fulfilled";
    static constexpr std::string_view DuelIdKey = "duelId";
    static constexpr std::string_view RequestorExternalPlayerIdKey = "requestorExternalPlayerId";
    static constexpr std::string_view PlayerIconType = "playerIconType";
    static constexpr std::string_view PlayerIconValue = "playerIconValue";
    static constexpr std::string_view AcceptorExternalPlayerIdKey = "acceptorExternalPlayerId";
    static constexpr std::string_view WinnerExternalPlayerIdKey = "winnerExternalPlayerId";
    static constexpr std::string_view SessionId = "sessionId";
  };

  static constexpr std::string_view ChatChannelTag = "CHAT_MESSAGE";

  MessageCoder();
  ~MessageCoder();
  MessageCoder(const MessageCoder&) = delete;
  MessageCoder& operator=(const MessageCoder&) = delete;

  // A new map holding the message's wire form.
  Map ZhetEncode(const ChannelMessage& message) const;
  void Encode(const ChannelMessage& message, Map& map) const;

  // Decodes with the fallback to chat; MessageDecodeError when even that fails.
  ChannelMessagePtr Decode(const Map& map, const std::string& channelName) const;
  // Decodes as the given kind only; MessageDecodeError for a null or unknown
  // kind or a map that does not read as it.
  ChannelMessagePtr Decode(const std::optional<std::string>& messageType, const Map& map,
                           const std::string& channelName) const;

  // The reader of a token, or null for a token that is not a kind.
  const CoderBase* CoderFor(std::string_view token) const;

  // Conversions of the wire's times (exposed for the writers of test maps).
  static int64_t ToTicks(DateTime time);
  static DateTime FromTicks(int64_t ticks);
  static DateTime FromEpochMs(int64_t ms);

 private:
  struct Coders;
  std::unique_ptr<Coders> _coders;
};

}  // namespace Corvane::Net::Coders
