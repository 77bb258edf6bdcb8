#pragma once

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "social/IChatServiceProvider.h"
#include "social/OnlineServiceBase.h"

namespace Corvane::Net {

class IUserConnectionSource;

// The long-lived facade of team chat, owned by the gateway client: it raises
// every received channel message, raises system messages a second time for
// the team model, passes on membership and connection changes, and forwards
// sends and history reads to the provider of the latest connection (kept
// after going offline, when it reports IsOnline false). The forwarding calls
// need a provider: callers check IsOnline (or wait for it) first; without one
// they answer UNKNOWN_ERROR. Main thread only.
class ChatService final : public OnlineServiceBase {
 public:
  // Follows the connections of the source that lookup finds (the
  // application object), which may go first; none for an empty lookup.
  explicit ChatService(std::function<IUserConnectionSource*()> lookup);
  explicit ChatService(IUserConnectionSource* source);
  explicit ChatService(std::shared_ptr<IChatServiceProvider> provider);
  ~ChatService() override;

  const std::shared_ptr<IChatServiceProvider>& Provider() const { return _provider; }
  void SetProvider(std::shared_ptr<IChatServiceProvider> provider);

  void SendChatMessage(ChatMessage& message, IChatServiceProvider::Callback callback);
  void SendDeckShareMessage(DeckShareMessage& message, IChatServiceProvider::Callback callback);
  void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessages,
                      IChatServiceProvider::HistoryCallback callback);

  engine::Event<const ChannelMessagePtr&> ChannelMessageReceived;
  engine::Event<const ChannelMessagePtr&> SystemMessageReceived;
  engine::Event<const MembershipArgsPtr&> TeamMembershipChanged;
  engine::Event<bool> PlatformConnected;

 protected:
  void HandleHasGoneOnline(std::shared_ptr<ISocialConnection> connection) override;

 private:
  std::shared_ptr<IChatServiceProvider> _provider;
  engine::EventToken _messageToken, _membershipToken, _connectedToken;
};

}  // namespace Corvane::Net
