#pragma once

#include <memory>
#include <string>
#include <vector>

#include "social/IChatServiceProvider.h"
#include "social/IPresenceServiceProvider.h"
#include "social/MessageCoder.h"

namespace platform::realtime {
class RealtimeClient;
struct ListenerEvent;
}  // namespace platform::realtime

namespace Corvane::Test {

// The channel group every client of a two-client run hears: the team's chat
// and event channels, added by whoever runs the service once the team exists.
inline constexpr const char* kTeamGroup = "team";

// One client's team chat and presence over the local realtime service, for a
// run where clients meet through the servers only: lines are published on
// their channel in the team channel wire form under the client's player id;
// what the group kTeamGroup carries is decoded and raised on the main thread
// in arrival order, a message that names who acted only when that player
// published it (as the platform's own provider rules); history pages are the
// service's, newest first from a continuation token of 0; every teammate
// asked about is online. Online once the subscription is confirmed. Create
// it with Connect; it stops hearing when destroyed.
class RealtimeTeamChat final : public Net::IChatServiceProvider,
                               public Net::IPresenceServiceProvider,
                               public std::enable_shared_from_this<RealtimeTeamChat> {
 public:
  static std::shared_ptr<RealtimeTeamChat> Connect(const std::string& url, const std::string& playerId);
  ~RealtimeTeamChat() override;

  bool IsOnline() const override { return _online; }
  engine::Event<const Net::ChannelMessagePtr&>& ChannelMessageReceived() override { return _received; }
  engine::Event<const Net::MembershipArgsPtr&>& TeamMembershipChanged() override { return _membership; }
  engine::Event<bool>& PlatformConnected() override { return _connected; }
  engine::Event<const Net::PresenceStatus&>& PresenceUpdated() override { return _presence; }

  void SendChatMessage(Net::ChatMessage& message, Net::IChatServiceProvider::Callback callback) override;
  void SendDeckShareMessage(Net::DeckShareMessage& message,
                            Net::IChatServiceProvider::Callback callback) override;
  void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessages,
                      HistoryCallback callback) override;
  void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                   Net::IPresenceServiceProvider::Callback callback) override;

 private:
  RealtimeTeamChat() = default;
  void OnEvent(const platform::realtime::ListenerEvent& event);
  void Publish(const Net::PlayerMessage& message, Net::IChatServiceProvider::Callback callback);

  std::shared_ptr<platform::realtime::RealtimeClient> _client;
  Net::Coders::MessageCoder _coder;
  bool _online = false;
  engine::Event<const Net::ChannelMessagePtr&> _received;
  engine::Event<const Net::MembershipArgsPtr&> _membership;
  engine::Event<bool> _connected;
  engine::Event<const Net::PresenceStatus&> _presence;
};

// Who a team announcement names as the one who acted ("" when it names
// nobody or does not decode): the publisher under which the backend's word
// reaches the clients.
std::string AnnouncedActor(const Net::Coders::MessageCoder& coder, const std::string& channel,
                           const std::string& messageJson);

}  // namespace Corvane::Test
