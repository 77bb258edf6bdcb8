#pragma once

namespace Brennic::Platform::Sdk::Model {

// The texts of the realtime protocol: message types, presence actions and
// member names.
struct Constants {
  static constexpr const char* EVENT_PRIVATE_MESSAGE = "accountPrivateMessage";
  static constexpr const char* EVENT_INVITE_RECEIVED = "friendInviteReceived";
  static constexpr const char* EVENT_INVITE_ACCEPTED = "friendInviteAccepted";
  static constexpr const char* EVENT_INVITE_SENT = "friendInviteSent";
  static constexpr const char* EVENT_INVITE_REVOKED_INCOMING = "friendInviteRevoked";
  static constexpr const char* EVENT_INVITE_REVOKED_OUTGOING = "friendInviteRemoved";
  static constexpr const char* EVENT_FRIEND_REMOVED = "friendshipRemoved";
  static constexpr const char* EVENT_BLOCK_ADDED = "addBlock";
  static constexpr const char* EVENT_BLOCK_REMOVED = "removeBlock";
  static constexpr const char* EVENT_PRESENCE_SETTING_UPDATED = "updatePresenceSettings";
  static constexpr const char* EVENT_CHALLENGE_MESSAGE = "gameChallengeMessage";
  static constexpr const char* EVENT_GAME_SUBSCRIPTION_ADDED = "gameSubscriptionAdded";
  static constexpr const char* EVENT_GAME_SUBSCRIPTION_REMOVED = "gameSubscriptionRemoved";
  static constexpr const char* EVENT_GAME_CHANNEL_EVENT = "gameChannelEvent";
  static constexpr const char* EVENT_APP_PRESENCE_RECEIVED = "appPresenceEventReceived";

  static constexpr const char* PRESENCE_ACTION_JOIN = "join";
  static constexpr const char* PRESENCE_ACTION_LEAVE = "leave";
  static constexpr const char* PRESENCE_ACTION_TIMEOUT = "timeout";
  static constexpr const char* PRESENCE_FIELD_ACTION = "action";
  static constexpr const char* PRESENCE_FIELD_CHANNEL = "actual_channel";
  static constexpr const char* MESSAGE_FIELD_TYPE = "type";
  static constexpr const char* MESSAGE_FIELD_PAYLOAD = "payload";
};

}  // namespace Brennic::Platform::Sdk::Model
