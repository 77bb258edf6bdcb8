#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/IChatServiceProvider.h"
#include "social/OfflineProviderLink.h"
#include "social/SystemMessages.h"

namespace Corvane {
class ChatDevelopmentSettings;
struct UserData;
}  // namespace Corvane

namespace Corvane::Net {

// Team chat of a development build without the social platform: sends go
// to an in-memory history, history pages come from a fake history of 33
// messages made at the first history request, and the settings can inject
// errors and push fake messages (each trigger once per edit). Every
// callback runs on the caller's thread before the call returns.
//
// Paging runs backwards through the fake history only: a token of 0 starts
// from the newest message, each later token hands out the next older page;
// messages added after the fake history was made are never paged.
//
// Threads: main thread only.
class OfflineChatServiceProvider final : public IChatServiceProvider {
 public:
  static constexpr const char* kChatChannel = "test-teams-offline-channel";
  static constexpr const char* kEventChannel = "test-teams-offline-event-channel";

  OfflineChatServiceProvider();
  ~OfflineChatServiceProvider() override;

  void Init(std::shared_ptr<ChatDevelopmentSettings> settings);
  void Disconnect() {}
  bool IsOnline() const override { return true; }

  engine::Event<const ChannelMessagePtr&>& ChannelMessageReceived() override {
    return _channelMessageReceived;
  }
  engine::Event<const MembershipArgsPtr&>& TeamMembershipChanged() override { return _teamMembershipChanged; }
  engine::Event<bool>& PlatformConnected() override { return _platformConnected; }

  void SendChatMessage(ChatMessage& message, Callback callback) override;
  // Not supported: throws std::logic_error and never calls back.
  void SendDeckShareMessage(DeckShareMessage& message, Callback callback) override;
  void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessagesRequested,
                      HistoryCallback callback) override;

  void DebugFakeReceiveChannelMessage(ChannelMessagePtr message);
  void DebugFakeReceiveEventChannelMessage(ChannelMessagePtr message);
  void DebugFakeReceiveSendChat(bool fromLocalPlayer);
  void DebugFakeReceivePlayerJoinedPrivateTeam();
  void DebugFakeReceivePlayerJoinedPublicTeam();
  void DebugFakeReceivePlayerLeft();
  void DebugFakeReceivePlayerKicked();
  void DebugFakeReceivePlayerPromoted();
  void DebugFakeReceivePlayerDemoted();
  void DebugFakeReceiveDonationCreated();
  void DebugFakeReceiveDonationUpdated();
  void DebugFakeReceiveDonationFinished();
  void DebugFakeReceiveAllChannelMessages();

  const std::vector<ChannelMessagePtr>& History() const { return _chatHistory; }
  std::string LocalPlayerId;

 private:
  void OnSettingChanged();
  void BuildFakeHistory();

  OfflineProviderLink<ChatDevelopmentSettings> _link;
  std::vector<ChannelMessagePtr> _chatHistory;
  int32_t _numInitialMessages = 0;
  int32_t _numMessagesFetched = 0;
  engine::Event<const ChannelMessagePtr&> _channelMessageReceived;
  engine::Event<const MembershipArgsPtr&> _teamMembershipChanged;
  engine::Event<bool> _platformConnected;
};

}  // namespace Corvane::Net
