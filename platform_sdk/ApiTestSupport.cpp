#include "platform_sdk/ApiTestSupport.h"

#include <boost/json.hpp>

#include "platform/realtime/WsRealtimeClient.h"
#include "platform_sdk/PromiseTimer.h"
#include "platform_sdk/Tasks/Background.h"

namespace Brennic::Platform::Sdk::Testing {

using gateway::RecordedRequest;
using gateway::ScriptedReply;

ApiTest::ApiTest() : realtime_(std::make_unique<::realtime::RealtimeServer>()) {
  realtime_->AddChannelToGroup("egress", kTeamChannel);
  realtime_->AddChannelToGroup("egress", kTeamPresenceChannel);
  realtime_->AddChannelToGroup("intake", kIntakeChannel);
  realtime_->AddChannelToGroup("intake", kFriendChannel);

  gw().Script("/profile", ScriptedReply::Json(R"({"accountID":"me","personaID":"pme","displayName":"Me"})"));
  gw().Script("/profile/f1", ScriptedReply::Json(R"({"accountID":"f1","personaID":"pf1","displayName":"Fay"})"));
  gw().Script("/profile/persona/pf1", ScriptedReply::Json(R"({"accountID":"f1","personaID":"pf1","displayName":"Fay"})"));
  gw().Script("/profile/persona/px", ScriptedReply::Json(R"({"accountID":"x","personaID":"px","displayName":"Xan"})"));
  gw().Script("/profile/multi/accounts",
              ScriptedReply::Json(R"({"profiles":[{"accountID":"f1","personaID":"pf1","displayName":"Fay"}]})"));
  gw().Script("/presence/friendship/all",
              ScriptedReply::Json(R"({"friends":[{"friendAccountID":"f1","channelID":"friend.f1"}]})"));
  gw().Script("/presence/invite/incoming", ScriptedReply::Json(R"({"invites":[]})"));
  gw().Script("/presence/invite/outgoing", ScriptedReply::Json(R"({"invites":[]})"));
  // App presences that last: the expiry loop reports only what a test makes stale.
  gw().Script("/presence/app-presence", ScriptedReply::Json(R"({"accountId":"me","expiry":4000000000})"));
  gw().Script("/pubsub/subscription",
              ScriptedReply::Json(std::string(R"({"subscriptions":[null,{"channelID":")") + kTeamChannel +
                                  R"(","channelName":"team","withPresence":true}]})"));
  auto sessions = sessions_;
  auto revokes = revokes_;
  gw().SetHandler("/pubsub/token", [sessions, revokes](const RecordedRequest& r) {
    if (r.method == "DELETE") {
      ++*revokes;
      return ScriptedReply::Json("");
    }
    ++*sessions;
    return ScriptedReply::Json(std::string(R"({"authKey":")") + kAuthKey + R"(","publishKey":")" + kPublishKey +
                               R"(","subscribeKey":")" + kSubscribeKey +
                               R"(","expiresAt":1,"presenceInitChannels":[")" + kTeamChannel +
                               R"(.presence"],"presenceEgressChannelGroups":["egress"],)"
                               R"("eventIntakeChannelGroups":["intake"]})");
  });
}

ApiTest::~ApiTest() {
  if (api_) api_->Dispose(true);
  api_.reset();
  // Requests still running settle (and their continuations run) before the
  // servers and the queue go, so no chain is left pending.
  for (int i = 0; i < 100; ++i) {
    const bool idle = Tasks::WaitForIdle(std::chrono::milliseconds(20));
    if (queue_.RunPending() == 0 && idle) break;
  }
  realtime_.reset();
}

std::shared_ptr<Api> ApiTest::NewApi(bool verboseLogs) const {
  auto config = MakeConfiguration();
  config.EnableVerboseLogs = verboseLogs;
  config.RealtimeURL = realtime_->Url();
  auto api = std::make_shared<Api>(config, server_->CurrentRefreshToken());
  api->RealtimeClientFactory = [](const platform::realtime::RealtimeSettings& s) {
    auto local = s;
    local.socket.allowInsecure = true;  // the local service speaks plain ws
    local.reconnectDelay = std::chrono::milliseconds(20);
    return platform::realtime::CreateRealtimeClient(local);
  };
  return api;
}

std::shared_ptr<Api> ApiTest::MakeApi() {
  api_ = NewApi(true);
  return api_;
}

std::shared_ptr<Api> ApiTest::Connected() {
  auto api = MakeApi();
  auto connected = api->Connect();
  Pump(connected);
  EXPECT_TRUE(connected.IsResolved()) << (connected.IsRejected() ? What(connected.Error()) : "");
  auto& cb = api->Callbacks();
  auto* t = &trace_;
  cb.PlatformExceptionCallback.Add([t](const Exceptions::PlatformException& e) { t->push_back(std::string("exception ") + e.what()); });
  cb.GameSubscriptionAddedCallback.Add([t](const Events::GameSubscriptionAddedEvent& e) {
    const auto& c = e.GameChannel;
    t->push_back("subscriptionAdded " + c.DomainID + " " + c.GameID + " " + c.UserID + " " + c.Name +
                 (c.WithPresence ? " presence" : ""));
  });
  cb.GameSubscriptionRemovedCallback.Add([t](const Events::GameSubscriptionRemovedEvent& e) {
    t->push_back("subscriptionRemoved " + e.GameChannel.FullyQualifiedChannelName);
  });
  cb.GameChannelMessageCallback.Add([t](const Events::GameChannelMessageReceivedEvent& e) {
    t->push_back("channelMessage " + e.Channel.ChannelName + " " + boost::json::serialize(e.Message) + " from " +
                 e.PublisherID);
  });
  cb.GameChannelPresenceCallback.Add([t](const Events::GameChannelPresenceEvent& e) {
    t->push_back("channelPresence " + e.GameChannel.ChannelID + " " + e.Profile.DisplayName + " " +
                 e.Presence.ConnectionState);
  });
  cb.FriendPresenceCallback.Add([t](const Events::FriendPresenceUpdateEvent& e) {
    t->push_back("friendPresence " + e.Profile.AccountID + " " + e.Presence.ConnectionState);
  });
  cb.PrivateMessageReceivedCallback.Add([t](const Events::PrivateMessageReceivedEvent& e) {
    t->push_back("privateMessage " + e.PrivateMessage.Text + " from " + e.Profile.AccountID);
  });
  cb.OutgoingInviteAddedCallback.Add([t](const Events::OutgoingInviteAddedEvent& e) { t->push_back("outgoingAdded " + e.Invite.InviteID); });
  cb.OutgoingInviteRemovedCallback.Add([t](const Events::OutgoingInviteRemovedEvent& e) { t->push_back("outgoingRemoved " + e.Invite.InviteID); });
  cb.IncomingInviteAddedCallback.Add([t](const Events::IncomingInviteAddedEvent& e) {
    t->push_back("incomingAdded " + e.Invite.InviteID + " " + (e.Invite.Profile ? e.Invite.Profile->DisplayName : "?"));
  });
  cb.IncomingInviteRemovedCallback.Add([t](const Events::IncomingInviteRemovedEvent& e) { t->push_back("incomingRemoved " + e.Invite.InviteID); });
  cb.FriendAddedCallback.Add([t](const Events::FriendAddedEvent& e) { t->push_back("friendAdded " + e.Friend.AccountID); });
  cb.FriendRemovedCallback.Add([t](const Events::FriendRemovedEvent& e) { t->push_back("friendRemoved " + e.Friend.AccountID); });
  cb.BlockAddedCallback.Add([t](const Events::BlockAddedEvent& e) {
    t->push_back("blockAdded " + e.BlockedUser.BlockedAccountID + " " + e.BlockedUser.BlockedDisplayName + " " + e.BlockedUser.BlockID);
  });
  cb.BlockRemovedCallback.Add([t](const Events::BlockRemovedEvent& e) { t->push_back("blockRemoved " + e.BlockId); });
  cb.PresenceSettingsCallback.Add([t](const Events::PresenceSettingsEvent& e) { t->push_back("settings " + e.SocialMode()); });
  return api;
}

std::vector<std::string> ApiTest::LogLinesWith(const std::string& text) const {
  std::vector<std::string> out;
  for (const auto& line : log_->Lines()) {
    if (line.find(text) != std::string::npos) out.push_back(line);
  }
  return out;
}

void ApiTest::Drain() {
  for (int i = 0; i < 5; ++i) {
    if (queue_.RunPending() == 0) queue_.WaitForTask(std::chrono::milliseconds(10));
  }
}

void ApiTest::Turn(double tick) {
  if (queue_.RunPending() == 0) queue_.WaitForTask(std::chrono::milliseconds(5));
  if (api_ && api_->HasRunner()) api_->Runner()->Update(tick);
}

}  // namespace Brennic::Platform::Sdk::Testing
