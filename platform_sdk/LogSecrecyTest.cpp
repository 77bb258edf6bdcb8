// A full login, refresh, profile and friends sequence with every log switch
// on writes no secret into any log line.
#include <gtest/gtest.h>

#include "platform_sdk/AuthManagement/InternalAuth.h"
#include "platform_sdk/AuthManagement/Login.h"
#include "platform_sdk/AuthManagement/LoginRequestBuilder.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/LanguageManagement/LanguageManager.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"
#include "platform_sdk/ApiTestSupport.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk {
namespace {

using gateway::ScriptedReply;
using Testing::SdkTest;

class LogSecrecyTest : public SdkTest {};

TEST_F(LogSecrecyTest, NoSecretReachesTheLog) {
  HttpUtilities::Http::EnableVerboseLogs = true;
  auto config = MakeConfiguration();
  config.EnableVerboseLogs = true;
  config.TranslationKey = "translation-key-shh";
  const std::string password = "correct horse battery";

  auto login = Await(AuthManagement::Login::Do(
      config, AuthManagement::LoginRequestBuilder().Email("ann@example.com").Password(password).Result()));
  // A failed login logs its request too.
  AwaitError(AuthManagement::Login::Do(
      config, AuthManagement::LoginRequestBuilder().Email("ann@example.com").Password("wrong-" + password).Result()));

  auto auth = std::make_shared<AuthManagement::InternalAuth>(config, login.Credentials.RefreshToken);
  auto profiles = std::make_shared<ProfileManagement::ProfileManager>(config, auth, Sink());
  FriendManagement::FriendManager friends(auth, config, profiles, Sink());
  PresenceManagement::PresenceManager presence(config, auth, std::make_shared<FriendManagement::FriendManager>(friends),
                                               Sink());
  LanguageManagement::LanguageManager language(config, Sink());

  gw().Script("/profile", ScriptedReply::Json(R"({"accountID":"me","personaID":"pme"})"));
  gw().Script("/presence/friendship/all", ScriptedReply::Json(R"({"friends":[{"friendAccountID":"f1"}]})"));
  gw().Script("/profile/multi/accounts", ScriptedReply::Json(R"({"profiles":[{"accountID":"f1","personaID":"p1"}]})"));
  gw().Script("/pubsub/token",
              ScriptedReply::Json(R"({"authKey":"auth-key-shh","publishKey":"pub-key-shh","subscribeKey":"sub-key-shh"})"));
  gw().Script("/linguistnow/resources/locale/detectLocale/", ScriptedReply::Json(R"({"detectedLanguage":"en"})"));

  Await(profiles->GetOwnProfile());
  SetUnixTime(Testing::kStartTime + 7200);  // the access token has expired: refresh
  Await(friends.RetrieveFriendList());
  Await(presence.GetSession());
  Await(language.GetLanguageFromString("hello"));
  EXPECT_GE(server_->GrantCount("refresh_token"), 2);

  std::vector<std::string> secrets = {password, Testing::kClientSecret, config.BasicAuthBase64,
                                      "translation-key-shh", Config::Configuration::Base64("translation-key-shh"),
                                      "auth-key-shh", "pub-key-shh", "sub-key-shh", Testing::kFirstRefreshToken};
  for (const auto& token : server_->AccessTokensIssued()) secrets.push_back(token);
  for (int i = 1; i <= 10; ++i) secrets.push_back("refresh-" + std::to_string(i));

  const auto lines = log_->Lines();
  std::size_t requestLines = 0;
  for (const auto& line : lines) {
    if (line.find("Request POST") != std::string::npos) ++requestLines;
    for (const auto& secret : secrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "secret " << secret << " in: " << line;
    }
  }
  EXPECT_GE(requestLines, 4u) << "the request logging did run";
}

class RealtimeLogSecrecyTest : public Testing::ApiTest {};

// Connect (with a refused first subscription), messages, presence, history
// and a refused request that replaces the client, every log on: neither the
// session's realtime keys nor any token reaches a log line.
TEST_F(RealtimeLogSecrecyTest, RealtimeFlowsLogNoSecret) {
  HttpUtilities::Http::EnableVerboseLogs = true;
  realtime_->Refuse("subscribe", 403);
  auto api = Connected();
  ASSERT_EQ(api->RealtimeConnectRetries(), 1);
  Pump(api->SendGameChannelMessage(Testing::kTeamChannel, {{"text", "gg"}}));
  Pump(api->GetGameChannelHistory("team", 10));
  Pump(api->SendPrivateMessage("f1", Model::PrivateMessage{"hi", 1, {}, ""}));
  realtime_->Presence("join", Testing::kTeamPresenceChannel, "pf1");
  realtime_->Publish(Testing::kIntakeChannel, R"({"type":"updatePresenceSettings","payload":{"socialMode":"busy"}})",
                     "platform");
  ASSERT_TRUE(PumpUntil([&] { return trace_.size() >= 4; }));
  realtime_->Refuse("publish", 403);
  Pump(api->SendGameChannelMessage(Testing::kTeamChannel, {{"text", "again"}}));
  realtime_->CutAll();
  ASSERT_TRUE(PumpUntil([&] { return sessions_->load() >= 3; }));

  std::vector<std::string> secrets = {kAuthKey, kPublishKey, kSubscribeKey, Testing::kClientSecret,
                                      MakeConfiguration().BasicAuthBase64};
  for (const auto& token : server_->AccessTokensIssued()) secrets.push_back(token);
  for (int i = 1; i <= 10; ++i) secrets.push_back("refresh-" + std::to_string(i));
  const auto lines = log_->Lines();
  EXPECT_FALSE(LogLinesWith("realtime send").empty()) << "the client's own logging ran";
  EXPECT_FALSE(LogLinesWith("Received Pubsub status update: subscribe:403").empty());
  for (const auto& line : lines) {
    for (const auto& secret : secrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "secret " << secret << " in: " << line;
    }
  }
}

}  // namespace
}  // namespace Brennic::Platform::Sdk
