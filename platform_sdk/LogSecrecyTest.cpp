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

}  // namespace
}  // namespace Brennic::Platform::Sdk
