#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"
#include "platform_sdk/Model/Profile.h"

namespace Brennic::Platform::Sdk::Model {

// A realtime notice that the receiver of the player's invite accepted it.
struct FriendInviteAcceptance {
  std::string ReceiverAccountID;
  std::string FriendChannelID;
  std::vector<std::string> RemovedInviteIDs;
};
BOOST_DESCRIBE_STRUCT(FriendInviteAcceptance, (), (ReceiverAccountID, FriendChannelID, RemovedInviteIDs))
CORVANE_JSON(FriendInviteAcceptance, CamelCase, (RemovedInviteIDs, Name("removedInviteIDs")))

struct Friend {
  Friend() = default;
  // The friend of an accepted invite, friends since now (milliseconds since
  // 1970 in decimal).
  explicit Friend(const FriendInviteAcceptance& acceptance);

  std::string AccountID;
  std::string ChannelID;
  std::string FriendsSinceEpochUTC;
  // Filled by the client.
  std::optional<Model::Profile> Profile;
};
BOOST_DESCRIBE_STRUCT(Friend, (), (AccountID, ChannelID, FriendsSinceEpochUTC, Profile))
CORVANE_JSON(Friend, AsIs, (AccountID, Name("friendAccountID")), (ChannelID, Name("channelID")),
             (FriendsSinceEpochUTC, Name("createdAt")), (Profile, Skip))

struct FriendInviteIncoming {
  std::string InviteID;
  std::string SenderAccountID;
  std::string CreatedAtEpochUTC;
  // The sender's profile, filled by the client.
  std::optional<Model::Profile> Profile;
};
BOOST_DESCRIBE_STRUCT(FriendInviteIncoming, (), (InviteID, SenderAccountID, CreatedAtEpochUTC, Profile))
CORVANE_JSON(FriendInviteIncoming, AsIs, (InviteID, Name("inviteID")), (SenderAccountID, Name("senderAccountID")),
             (CreatedAtEpochUTC, Name("createdAt")), (Profile, Skip))

struct FriendInviteOutgoing {
  std::string InviteID;
  std::string CreatedAtEpochUTC;
  std::string ReceiverAccountID;
  std::string ReceiverPersonaID;
  std::string ReceiverDisplayName;
  std::string ReceiverEmail;
};
BOOST_DESCRIBE_STRUCT(FriendInviteOutgoing, (),
                      (InviteID, CreatedAtEpochUTC, ReceiverAccountID, ReceiverPersonaID, ReceiverDisplayName,
                       ReceiverEmail))
CORVANE_JSON(FriendInviteOutgoing, CamelCase, (InviteID, Name("inviteID")), (CreatedAtEpochUTC, Name("createdAt")),
             (ReceiverAccountID, Name("receiverAccountID")), (ReceiverPersonaID, Name("receiverPersonaID")))

// Names the receiver of an invite by exactly one of its members.
struct FriendInviteRequest {
  std::optional<std::string> ReceiverAccountID;
  std::optional<std::string> RecieverPersonaID;
  std::optional<std::string> ReceiverDisplayName;
  std::optional<std::string> ReceiverEmail;
};
BOOST_DESCRIBE_STRUCT(FriendInviteRequest, (), (ReceiverAccountID, RecieverPersonaID, ReceiverDisplayName, ReceiverEmail))
CORVANE_JSON(FriendInviteRequest, CamelCase, (ReceiverAccountID, Name("receiverAccountID")),
             (RecieverPersonaID, Name("receiverPersonaID")))

struct FriendInviteResponse {
  std::optional<FriendInviteOutgoing> FriendInvite;
  std::optional<Model::Friend> Friend;
  std::vector<std::string> RemovedFriendInviteIDs;
};
BOOST_DESCRIBE_STRUCT(FriendInviteResponse, (), (FriendInvite, Friend, RemovedFriendInviteIDs))
CORVANE_JSON(FriendInviteResponse, AsIs, (FriendInvite, Name("invite")), (Friend, Name("friendship")),
             (RemovedFriendInviteIDs, Name("removedFriendInviteIDs")))

struct FriendsListResponse {
  std::vector<Friend> Friends;
};
BOOST_DESCRIBE_STRUCT(FriendsListResponse, (), (Friends))
CORVANE_JSON(FriendsListResponse, CamelCase)

struct FriendInvitesIncomingResponse {
  std::vector<FriendInviteIncoming> Invites;
};
BOOST_DESCRIBE_STRUCT(FriendInvitesIncomingResponse, (), (Invites))
CORVANE_JSON(FriendInvitesIncomingResponse, CamelCase)

struct FriendInvitesOutgoingResponse {
  std::vector<FriendInviteOutgoing> Invites;
};
BOOST_DESCRIBE_STRUCT(FriendInvitesOutgoingResponse, (), (Invites))
CORVANE_JSON(FriendInvitesOutgoingResponse, CamelCase)

struct AcceptFriendInviteRequest {
  std::string InviteID;
};
BOOST_DESCRIBE_STRUCT(AcceptFriendInviteRequest, (), (InviteID))
CORVANE_JSON(AcceptFriendInviteRequest, AsIs, (InviteID, Name("inviteID")))

struct AcceptFriendInviteResponse {
  std::optional<Model::Friend> Friend;
  std::vector<std::string> RemovedFriendInviteIDs;
};
BOOST_DESCRIBE_STRUCT(AcceptFriendInviteResponse, (), (Friend, RemovedFriendInviteIDs))
CORVANE_JSON(AcceptFriendInviteResponse, AsIs, (Friend, Name("friendship")),
             (RemovedFriendInviteIDs, Name("removedFriendInviteIDs")))

// Also the body of a revoke.
struct DeclineFriendInviteRequest {
  std::string InviteID;
};
BOOST_DESCRIBE_STRUCT(DeclineFriendInviteRequest, (), (InviteID))
CORVANE_JSON(DeclineFriendInviteRequest, AsIs, (InviteID, Name("inviteID")))

struct RemoveFriendRequest {
  std::string FriendAccountID;
};
BOOST_DESCRIBE_STRUCT(RemoveFriendRequest, (), (FriendAccountID))
CORVANE_JSON(RemoveFriendRequest, AsIs, (FriendAccountID, Name("removedAccountID")))

// Realtime notices about invites and friendships.
struct FriendInviteIncomingRevoked {
  std::string InviteId;
};
BOOST_DESCRIBE_STRUCT(FriendInviteIncomingRevoked, (), (InviteId))
CORVANE_JSON(FriendInviteIncomingRevoked, AsIs, (InviteId, Name("inviteID")))

struct FriendInviteOutgoingRevoked {
  std::string InviteId;
};
BOOST_DESCRIBE_STRUCT(FriendInviteOutgoingRevoked, (), (InviteId))
CORVANE_JSON(FriendInviteOutgoingRevoked, AsIs, (InviteId, Name("inviteID")))

struct FriendRemoved {
  std::string AccountId;
  std::string FriendAccountId;
};
BOOST_DESCRIBE_STRUCT(FriendRemoved, (), (AccountId, FriendAccountId))
CORVANE_JSON(FriendRemoved, AsIs, (AccountId, Name("accountID")), (FriendAccountId, Name("friendAccountID")))

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::FriendInviteIncoming);
PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::FriendInviteOutgoing);
