#include "platform_sdk/ApiTestSupport.h"

#include "platform/realtime/WsRealtimeClient.h"
#include "platform_sdk/PlatformCoroutineRunner.h"

namespace Brennic::Platform::Sdk::Testing {

using gateway::RecordedRequest;
using gateway::ScriptedReply;

ApiTest::ApiTest() : realtime_(std::make_unique<::realtime::RealtimeServer>()) {
  realtime_->AddChannelToGroup("egress", kTeamChannel);
  realtime_->AddChannelToGroup("egress", std::string(kTeamChannel) + ".presence");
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
  gw().Script("/presence/app-presence", ScriptedReply::Json(R"({"accountId":"me"})"));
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
  queue_.RunPending();
  realtime_.reset();
}

std::shared_ptr<Api> ApiTest::MakeApi() {
  auto config = MakeConfiguration();
  config.EnableVerboseLogs = true;
  config.RealtimeURL = realtime_->Url();
  api_ = std::make_shared<Api>(config, server_->CurrentRefreshToken());
  api_->RealtimeClientFactory = [](const platform::realtime::RealtimeSettings& s) {
    auto local = s;
    local.socket.allowInsecure = true;  // the local service speaks plain ws
    local.reconnectDelay = std::chrono::milliseconds(20);
    return platform::realtime::CreateRealtimeClient(local);
  };
  return api_;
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
