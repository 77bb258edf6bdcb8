#pragma once

#include "engine/Event.h"
#include "social/IChatServiceProvider.h"
#include "social/QzpOnlineServiceProviderBase.h"

namespace Corvane::Net::Brennic {

// Team chat on the platform SDK's game channels: filters and encodes
// outgoing lines, checks the subscription, publishes, reads and decodes
// history pages, and turns the SDK's channel events into its own. Every call
// runs through RunWithRetry and answers once.
//
// Live lines come from other players: a map that does not decode is dropped,
// and a message that names the player who acted (a chat line or deck share
// its sender, a kick, demotion or promotion its initiator, a new material
// request its owner, a duel request its requestor) is dropped and logged
// (without its text) unless that player is its realtime publisher. Every
// live message carries its publisher on. History pages carry no publisher
// and are decoded as they stand.
//
// Main thread only; events are raised from inside the SDK's callbacks.
class QzpChatServiceProvider final : public QzpOnlineServiceProviderBase, public IChatServiceProvider {
 public:
  QzpChatServiceProvider(IQzpSocialProvider& platform, PlatformRef keepAlive);
  ~QzpChatServiceProvider() override;

  bool IsOnline() const override { return QzpOnlineServiceProviderBase::IsOnline(); }
  engine::Event<const ChannelMessagePtr&>& ChannelMessageReceived() override {
    return _channelMessageReceived;
  }
  engine::Event<const MembershipArgsPtr&>& TeamMembershipChanged() override { return _teamMembershipChanged; }
  engine::Event<bool>& PlatformConnected() override { return _platformConnected; }

  void SendChatMessage(ChatMessage& message, Callback callback) override;
  void SendDeckShareMessage(DeckShareMessage& message, Callback callback) override;
  void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessages,
                      HistoryCallback callback) override;

 private:
  void Publish(const PlayerMessage& message, Callback callback, const std::string& debugName);

  engine::Event<const ChannelMessagePtr&> _channelMessageReceived;
  engine::Event<const MembershipArgsPtr&> _teamMembershipChanged;
  engine::Event<bool> _platformConnected;
  engine::EventToken _messageToken, _addedToken, _removedToken, _connectedToken;
};

}  // namespace Corvane::Net::Brennic
