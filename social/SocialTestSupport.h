#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/IApi.h"

namespace Corvane::Test {

// An SDK facade scripted by the test: connects, subscriptions, publishes,
// history pages and online members answer from queues of outcomes (an empty
// queue answers with the defaults below), and every call is traced
// ("connect", "dispose", "send <id>", "history <name> <max> [offset]",
// "members <name>", "subscriptions"). Callbacks are raised by the test.
// Operations the social layer does not use reject.
class FakeApi final : public ::Brennic::Platform::Sdk::IApi {
 public:
  template <class T>
  using Promise = platform::promise::Promise<T>;

  // Next outcomes; a null error means success.
  std::deque<std::exception_ptr> connectOutcomes;
  // Pending connects handed out while holdConnect is set (settled by the test).
  bool holdConnect = false;
  std::vector<Promise<void>> heldConnects;
  std::vector<::Brennic::Platform::Sdk::Model::GameChannel> subscriptions;
  std::deque<std::exception_ptr> sendOutcomes;
  std::vector<std::pair<std::string, ::Brennic::Platform::Sdk::Model::GameChannelMessage>> sent;
  std::deque<std::exception_ptr> historyOutcomes;
  ::Brennic::Platform::Sdk::Model::GameChannelMessages historyPage;
  std::deque<std::exception_ptr> membersOutcomes;
  std::vector<::Brennic::Platform::Sdk::Model::ProfileWithPresence> onlineMembers;
  // Runs before each subscription read (a test changes the subscriptions there).
  std::function<void()> onAssay;
  std::vector<std::string> trace;

  ::Brennic::Platform::Sdk::ApiCallbacks& Callbacks() override { return callbacks_; }
  Promise<void> Connect() override;
  Promise<std::vector<::Brennic::Platform::Sdk::Model::GameChannel>> GetGameChannelSubscriptions() override;
  Promise<void> SendGameChannelMessage(const std::string& channelName,
                                       ::Brennic::Platform::Sdk::Model::GameChannelMessage message) override;
  Promise<::Brennic::Platform::Sdk::Model::GameChannelMessages> GetGameChannelHistory(
      const std::string& channelName, int32_t max) override;
  Promise<::Brennic::Platform::Sdk::Model::GameChannelMessages> GetGameChannelHistory(
      const std::string& channelName, int32_t max, int64_t offset) override;
  Promise<std::vector<::Brennic::Platform::Sdk::Model::ProfileWithPresence>> GetOnlineGameChannelMembers(
      const std::string& channelName) override;
  void Dispose(bool isImmediate) override;

  // Unused by the social layer.
  Promise<std::vector<::Brennic::Platform::Sdk::Model::ProfileWithPresence>> GetFriends(bool) override;
  Promise<std::vector<::Brennic::Platform::Sdk::Model::FriendInviteIncoming>> GetIncomingInvites() override;
  Promise<std::vector<::Brennic::Platform::Sdk::Model::FriendInviteOutgoing>> GetOutgoingInvites() override;
  Promise<void> InviteFriendByEmail(const std::string&) override;
  Promise<void> InviteFriendByDisplayName(const std::string&) override;
  Promise<void> InviteFriendByAccountID(const std::string&) override;
  Promise<void> InviteFriendByPersonaID(const std::string&) override;
  Promise<void> InviteFriendFreeform(const std::string&) override;
  Promise<void> DeclineFriendInvite(const std::string&) override;
  Promise<void> AcceptFriendInvite(const std::string&) override;
  Promise<void> RevokeFriendInvite(const std::string&) override;
  Promise<void> RemoveFriend(const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::Block> BlockUser(const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::GetBlocksResponse> GetBlocks(int32_t, const std::string&) override;
  Promise<void> RemoveBlock(const std::string&) override;
  Promise<void> SendPrivateMessage(const std::string&,
                                   ::Brennic::Platform::Sdk::Model::PrivateMessage) override;
  Promise<void> UpdatePresenceSettings(
      const ::Brennic::Platform::Sdk::Model::UpdatePresenceSettingsRequest&) override;
  Promise<::Brennic::Platform::Sdk::Model::PrivateMessages> GetPrivateMessageHistory(const std::string&,
                                                                                     int32_t) override;
  Promise<::Brennic::Platform::Sdk::Model::PrivateMessages> GetPrivateMessageHistory(const std::string&,
                                                                                     int32_t,
                                                                                     int64_t) override;
  Promise<::Brennic::Platform::Sdk::Model::Profile> GetProfileByDisplayName(const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::Profile> GetProfileByPersonaID(const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::Profile> GetProfileByAccountID(const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::PrivateProfile> GetOwnProfile() override;
  Promise<::Brennic::Platform::Sdk::Model::AppPresence> SetAppPresence(
      const ::Brennic::Platform::Sdk::Model::AppPresenceUpdate&) override;
  Promise<::Brennic::Platform::Sdk::Model::AppPresence> ClearAppPresence() override;
  Promise<std::optional<::Brennic::Platform::Sdk::Model::AppPresence>> GetAppPresenceByAccountId(
      const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::AppPresencesResponse> GetAppPresencesByAccountIds(
      const std::vector<std::string>&) override;
  Promise<void> Debug_DeleteSocialToken() override;
  Promise<::Brennic::Platform::Sdk::Model::LanguageIODetectResult> GetLanguageFromString(
      const std::string&) override;
  Promise<::Brennic::Platform::Sdk::Model::LanguageIOTranslateResult> GetTranslatedString(
      const std::string&, const std::string&, const std::string&) override;

 private:
  ::Brennic::Platform::Sdk::ApiCallbacks callbacks_;
};

// The SDK's error for an unauthorised realtime call (retriable) and a plain one.
std::exception_ptr RetriableError(const std::string& what = "PUBSUB UNAUTHORIZED");
std::exception_ptr FatalError(const std::string& what = "broken");

}  // namespace Corvane::Test
