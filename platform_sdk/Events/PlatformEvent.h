/*
 * Defines the records that carry social, challenge and channel changes to the host. They hold data
 * and almost no behavior; nearly all derive from one polymorphic base, so they can be passed by
 * base pointer and told apart by type. Many members bear the name of their own type, which works
 * because the type is written with its Model qualifier.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Model/AppPresence.h"
#include "platform_sdk/Model/Block.h"
#include "platform_sdk/Model/Channel.h"
#include "platform_sdk/Model/Friend.h"
#include "platform_sdk/Model/GameChannel.h"
#include "platform_sdk/Model/PresenceSettings.h"
#include "platform_sdk/Model/Profile.h"

namespace Brennic::Platform::Sdk::Events {

// The base of the SDK's event records.
struct PlatformEvent {
  // Virtual so that deleting an event through a base pointer also destroys the derived members,
  // and so that dynamic_cast works on the base.
  virtual ~PlatformEvent() = default;
};

struct FriendAddedEvent : PlatformEvent {
  Model::Friend Friend;
  Model::Presence Presence;
};
// Unlike the added event, this one carries no presence.
struct FriendRemovedEvent : PlatformEvent {
  Model::Friend Friend;
};
struct IncomingInviteAddedEvent : PlatformEvent {
  Model::FriendInviteIncoming Invite;
};
struct IncomingInviteRemovedEvent : PlatformEvent {
  Model::FriendInviteIncoming Invite;
};
struct OutgoingInviteAddedEvent : PlatformEvent {
  Model::FriendInviteOutgoing Invite;
};
struct OutgoingInviteRemovedEvent : PlatformEvent {
  Model::FriendInviteOutgoing Invite;
};
struct BlockAddedEvent : PlatformEvent {
  Model::Block BlockedUser;
};
struct BlockRemovedEvent : PlatformEvent {
  // Only the id is given here, whereas the added event holds the whole block; a receiver that
  // needs more must have kept it.
  std::string BlockId;
};

// Challenge notices between players (declared for hosts).
struct ChallengeEvent : PlatformEvent {
  std::string ID;
  Model::Profile Profile;
  std::string Game;
  std::vector<std::string> Tags;
};
// Adds no fields: the type alone tells the receiver what happened. Code that handles
// ChallengeEvent accepts all four kinds.
struct ChallengeReceivedEvent : ChallengeEvent {};
struct ChallengeAcceptedEvent : ChallengeEvent {};
struct ChallengeRejectedEvent : ChallengeEvent {
  std::string Reason;
};
struct ChallengeRescindedEvent : ChallengeEvent {
  std::string Reason;
};

struct FriendPresenceUpdateEvent : PlatformEvent {
  Model::Profile Profile;
  Model::Presence Presence;
};
struct PrivateMessageReceivedEvent : PlatformEvent {
  Model::PrivateMessage PrivateMessage;
  Model::Profile Profile;
  Model::Presence Presence;
};

struct GameSubscriptionAddedEvent : PlatformEvent {
  // With this constructor there is no default one, so the event cannot exist without a channel.
  explicit GameSubscriptionAddedEvent(Model::Channel channel) : GameChannel(std::move(channel)) {}
  // A Model::Channel despite the member's name; the message and presence events below hold a
  // Model::GameChannel instead.
  Model::Channel GameChannel;
};
struct GameSubscriptionRemovedEvent : PlatformEvent {
  explicit GameSubscriptionRemovedEvent(Model::Channel channel) : GameChannel(std::move(channel)) {}
  Model::Channel GameChannel;
};
struct GameChannelMessageReceivedEvent : PlatformEvent {
  Model::GameChannel Channel;
  Model::GameChannelMessage Message;
  // The realtime user id (a persona id) of the client that published it, as
  // the service saw it: receivers check claimed senders against it.
  std::string PublisherID;
};
struct GameChannelPresenceEvent : PlatformEvent {
  Model::GameChannel GameChannel;
  Model::Profile Profile;
  Model::Presence Presence;
};

// Stands alone, outside the PlatformEvent family.
struct PresenceSettingsEvent {
  Model::PresenceSettings Settings;
  std::string SocialMode() const { return Settings.SocialMode; }
};

}  // namespace Brennic::Platform::Sdk::Events
