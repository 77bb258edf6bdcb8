#include "platform_sdk/Model/Friend.h"

#include "platform/json/Json.h"
#include "platform_sdk/Model/UnixTime.h"

namespace Brennic::Platform::Sdk::Model {

Friend::Friend(const FriendInviteAcceptance& acceptance)
    : AccountID(acceptance.ReceiverAccountID),
      ChannelID(acceptance.FriendChannelID),
      FriendsSinceEpochUTC(std::to_string(UnixTime::NowMilliseconds())) {}

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::FriendInviteIncoming);
PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::FriendInviteOutgoing);
