#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/UnixTimeConverter.h"

namespace Corvane::Net {

// Anything shown in the team chat list: chat lines sort together with
// material and duel requests by this time.
class ITimestamped {
 public:
  virtual ~ITimestamped() = default;
  virtual DateTime Timestamp() const = 0;
};

// One message of a team's realtime channels (chat or event channel). The
// client writes chat lines and deck shares; the backend writes every other
// kind. MessageCoder turns the channel's maps into these records and back.
//
// Text fields read from the wire as null (or as another type than text) hold
// the empty string.
//
// Any client on a team channel can publish any kind, so a message that names
// the player who acted (RequiredPublisherId) counts only when that player is
// its realtime publisher; the chat provider drops the others.
class ChannelMessage : public ITimestamped {
 public:
  DateTime Timestamp() const override { return _timestamp; }
  void SetTimestamp(DateTime value) { _timestamp = value; }
  // The player whose mute hides the message: the sender of a player's line,
  // the empty string for everything else.
  virtual std::string MuteTargetPlayerId() const { return {}; }
  // The one player whose client may publish the message: the sender of a
  // player's line, the initiator of a kick, demotion or promotion, the owner
  // of a new material request, the requestor of a duel (the empty string when
  // the message leaves that player out). None for the kinds that name nobody
  // as their actor, whose publisher is not checked.
  virtual std::optional<std::string> RequiredPublisherId() const { return std::nullopt; }

  // True unless the message is a chat line, a deck share or a consolidated run.
  bool IsSystemMessage() const;
  bool IsConsolidatedMessage() const;
  // ChannelName is set and equals channelName exactly (an empty name never matches).
  bool IsOwnedChannelMessage(const std::string& channelName) const {
    return !ChannelName.empty() && ChannelName == channelName;
  }

  // The game channel it came from or is addressed to (its name, not its id).
  std::string ChannelName;
  // The realtime user id that published a live message ("" for the
  // service); empty for history pages, which carry no publisher, and for
  // lines the client builds.
  std::string PublisherId;

 private:
  DateTime _timestamp{};
};

using ChannelMessagePtr = std::shared_ptr<ChannelMessage>;

class PlayerMessage : public ChannelMessage {
 public:
  std::string MuteTargetPlayerId() const override { return SenderExternalPlayerId; }
  std::optional<std::string> RequiredPublisherId() const override { return SenderExternalPlayerId; }

  std::string SenderExternalPlayerId;  // persona id the sender claims
  std::string Message;
};

// A chat line: Message is its text.
class ChatMessage : public PlayerMessage {};

// A shared deck: Message is the share-deck chat command text.
class DeckShareMessage : public PlayerMessage {};

// A run of like system messages shown as one line; built by the chat screen,
// never sent.
class ConsolidatedMessage : public ChannelMessage {
 public:
  bool IsValid() const { return !Messages.empty(); }
  bool IsJoinType() const;
  bool IsLeaveType() const;
  bool IsKickType() const;
  bool IsPromoteType() const;
  bool IsDemoteType() const;
  bool IsAdminKickType() const;
  bool IsAdminPromoteType() const;
  bool IsAdminDemoteType() const;

  std::vector<ChannelMessagePtr> Messages;

 private:
  template <class T>
  bool FirstIs() const;
};

}  // namespace Corvane::Net
