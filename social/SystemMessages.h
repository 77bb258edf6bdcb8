#pragma once

#include <optional>
#include <string>

#include "common/GameConstants.h"
#include "social/ChannelMessage.h"
#include "social/PlayerIcon.h"

namespace Corvane::Net {

// The backend's messages on a team's channels: member changes, invitations,
// material requests (donations on the wire), friendly duels and session
// replacement. Their wire forms are in MessageCoder.

// One player a system message names; both texts empty when the message
// names nobody.
struct ChannelMessagePlayerData {
  std::string ExternalPlayerId;
  std::string DisplayName;
};

class SystemMessage : public ChannelMessage {};

class PlayerJoinedMessage : public SystemMessage {
 public:
  ChannelMessagePlayerData Player;
  ChannelMessagePlayerData Initiator;
};

class PlayerLeftMessage : public SystemMessage {
 public:
  ChannelMessagePlayerData Player;
};

class PlayerKickedMessage : public SystemMessage {
 public:
  std::optional<std::string> RequiredPublisherId() const override { return Initiator.ExternalPlayerId; }

  ChannelMessagePlayerData Player;
  ChannelMessagePlayerData Initiator;
};

class AdminPlayerKickedMessage : public SystemMessage {
 public:
  ChannelMessagePlayerData Player;
};

class PlayerDemotedMessage : public SystemMessage {
 public:
  std::optional<std::string> RequiredPublisherId() const override { return Initiator.ExternalPlayerId; }

  ChannelMessagePlayerData Player;
  ChannelMessagePlayerData Initiator;
  GameConstants::TeamRank NewRank = GameConstants::TeamRank::None;
};

class AdminPlayerDemotedMessage : public SystemMessage {
 public:
  ChannelMessagePlayerData Player;
  GameConstants::TeamRank NewRank = GameConstants::TeamRank::None;
};

class PlayerPromotedMessage : public SystemMessage {
 public:
  std::optional<std::string> RequiredPublisherId() const override { return Initiator.ExternalPlayerId; }

  ChannelMessagePlayerData Player;
  ChannelMessagePlayerData Initiator;
  GameConstants::TeamRank NewRank = GameConstants::TeamRank::None;
};

class AdminPlayerPromotedMessage : public SystemMessage {
 public:
  ChannelMessagePlayerData Player;
  GameConstants::TeamRank NewRank = GameConstants::TeamRank::None;
};

class InviteUpdatedMessage : public SystemMessage {};

// A local line the chat screen adds when chat cannot be reached; never sent
// or decoded.
class ChatOfflineMessage : public SystemMessage {};

// A material request changed: its owner and its id.
class DonationMessage : public SystemMessage {
 public:
  std::string SenderExternalPlayerId;
  std::string RequestId;
};

class DonationCreatedMessage : public DonationMessage {
 public:
  std::optional<std::string> RequiredPublisherId() const override { return SenderExternalPlayerId; }
};
class DonationUpdatedMessage : public DonationMessage {};
class DonationFinishedMessage : public DonationMessage {
 public:
  bool Fulfilled = false;
};

class DuelMessage : public SystemMessage {
 public:
  std::string DuelId;
};

class DuelRequestMessage : public DuelMessage {
 public:
  std::optional<std::string> RequiredPublisherId() const override { return RequestorExternalPlayerId; }

  std::string RequestorExternalPlayerId;
  ::Corvane::PlayerIcon PlayerIcon;
};

class DuelExpiredMessage : public DuelMessage {};

class DuelCompletedMessage : public DuelMessage {
 public:
  std::string RequestorExternalPlayerId;
  std::string AcceptorExternalPlayerId;
  std::string WinnerExternalPlayerId;
};

class SessionDeprecatedMessage : public SystemMessage {
 public:
  std::string SessionId;
};

}  // namespace Corvane::Net
