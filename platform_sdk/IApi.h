#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/promise/Promise.h"
#include "platform_sdk/Events/PlatformEvent.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Model/AppPresence.h"
#include "platform_sdk/Model/Block.h"
#include "platform_sdk/Model/Friend.h"
#include "platform_sdk/Model/GameChannel.h"
#include "platform_sdk/Model/LanguageIO.h"
#include "platform_sdk/Model/PresenceSettings.h"
#include "platform_sdk/Model/Profile.h"

namespace Brennic::Platform::Sdk {

using platform::promise::Promise;

// The host's notification sinks. Each starts with one handler that does
// nothing; handlers are added and removed from any thread (Add returns a
// token for Remove) and raised on the main thread. A handler that throws is
// logged and the others still run.
struct ApiCallbacks {
  engine::Event<const Exceptions::PlatformException&> PlatformExceptionCallback;
  engine::Event<const Events::GameSubscriptionAddedEvent&> GameSubscriptionAddedCallback;
  engine::Event<const Events::GameSubscriptionRemovedEvent&> GameSubscriptionRemovedCallback;
  engine::Event<const Events::GameChannelMessageReceivedEvent&> GameChannelMessageCallback;
  engine::Event<const Events::GameChannelPresenceEvent&> GameChannelPresenceCallback;
  engine::Event<const Events::FriendPresenceUpdateEvent&> FriendPresenceCallback;
  engine::Event<const Events::PrivateMessageReceivedEvent&> PrivateMessageReceivedCallback;
  engine::Event<const Events::OutgoingInviteAddedEvent&> OutgoingInviteAddedCallback;
  engine::Event<const Events::OutgoingInviteRemovedEvent&> OutgoingInviteRemovedCallback;
  engine::Event<const Events::IncomingInviteAddedEvent&> IncomingInviteAddedCallback;
  engine::Event<const Events::IncomingInviteRemovedEvent&> IncomingInviteRemovedCallback;
  engine::Event<const Events::FriendAddedEvent&> FriendAddedCallback;
  engine::Event<const Events::FriendRemovedEvent&> FriendRemovedCallback;
  engine::Event<const Events::BlockAddedEvent&> BlockAddedCallback;
  engine::Event<const Events::BlockRemovedEvent&> BlockRemovedCallback;
  engine::Event<const Events::PresenceSettingsEvent&> PresenceSettingsCallback;
};

// The platform SDK's single entry point, as hosts see it.
class IApi {
 public:
  virtual ~IApi() = default;

  virtual ApiCallbacks& Callbacks() = 0;

  virtual Promise<void> Connect() = 0;

  virtual Promise<std::vector<Model::ProfileWithPresence>> GetFriends(bool useCache) = 0;
  virtual Promise<std::vector<Model::FriendInviteIncoming>> GetIncomingInvites() = 0;
  virtual Promise<std::vector<Model::FriendInviteOutgoing>> GetOutgoingInvites() = 0;
  virtual Promise<void> InviteFriendByEmail(const std::string& email) = 0;
  virtual Promise<void> InviteFriendByDisplayName(const std::string& displayName) = 0;
  virtual Promise<void> InviteFriendByAccountID(const std::string& accountID) = 0;
  virtual Promise<void> InviteFriendByPersonaID(const std::string& personaID) = 0;
  virtual Promise<void> InviteFriendFreeform(const std::string& userText) = 0;
  virtual Promise<void> DeclineFriendInvite(const std::string& inviteID) = 0;
  virtual Promise<void> AcceptFriendInvite(const std::string& inviteID) = 0;
  virtual Promise<void> RevokeFriendInvite(const std::string& inviteID) = 0;
  virtual Promise<void> RemoveFriend(const std::string& friendAccountID) = 0;
  virtual Promise<Model::Block> BlockUser(const std::string& userAccountID) = 0;
  virtual Promise<Model::GetBlocksResponse> GetBlocks(int32_t maxCount, const std::string& since) = 0;
  virtual Promise<void> RemoveBlock(const std::string& blockID) = 0;
  virtual Promise<void> SendPrivateMessage(const std::string& recipientAccountID, Model::PrivateMessage message) = 0;

  // channelName is a channel id.
  virtual Promise<void> SendGameChannelMessage(const std::string& channelName, Model::GameChannelMessage message) = 0;
  virtual Promise<void> UpdatePresenceSettings(const Model::UpdatePresenceSettingsRequest& request) = 0;
  virtual Promise<Model::PrivateMessages> GetPrivateMessageHistory(const std::string& accountID, int32_t max) = 0;
  virtual Promise<Model::PrivateMessages> GetPrivateMessageHistory(const std::string& accountID, int32_t max,
                                                                   int64_t fromStartOffset) = 0;
  virtual Promise<std::vector<Model::ProfileWithPresence>> GetOnlineGameChannelMembers(
      const std::string& channelName) = 0;
  virtual Promise<Model::GameChannelMessages> GetGameChannelHistory(const std::string& channelName, int32_t max) = 0;
  virtual Promise<Model::GameChannelMessages> GetGameChannelHistory(const std::string& channelName, int32_t max,
                                                                    int64_t offset) = 0;
  virtual Promise<std::vector<Model::GameChannel>> GetGameChannelSubscriptions() = 0;

  virtual Promise<Model::Profile> GetProfileByDisplayName(const std::string& displayName) = 0;
  virtual Promise<Model::Profile> GetProfileByPersonaID(const std::string& personaID) = 0;
  virtual Promise<Model::Profile> GetProfileByAccountID(const std::string& accountID) = 0;
  virtual Promise<Model::PrivateProfile> GetOwnProfile() = 0;

  virtual Promise<Model::AppPresence> SetAppPresence(const Model::AppPresenceUpdate& state) = 0;
  virtual Promise<Model::AppPresence> ClearAppPresence() = 0;
  virtual Promise<std::optional<Model::AppPresence>> GetAppPresenceByAccountId(const std::string& accountId) = 0;
  virtual Promise<Model::AppPresencesResponse> GetAppPresencesByAccountIds(
      const std::vector<std::string>& accountIds) = 0;

  virtual Promise<void> Debug_DeleteSocialToken() = 0;

  virtual Promise<Model::LanguageIODetectResult> GetLanguageFromString(const std::string& textInput) = 0;
  virtual Promise<Model::LanguageIOTranslateResult> GetTranslatedString(const std::string& textInput, const std::string& fromLanguage,
                                                   const std::string& toLanguage) = 0;

  virtual void Dispose(bool isImmediate) = 0;
};

}  // namespace Brennic::Platform::Sdk
