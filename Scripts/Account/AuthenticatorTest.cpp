// The sign-in flows, the stored session and the session remedies against
// the local identity model, through the real session service.
#include <sys/stat.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountTestSupport.h"
#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/RefreshTokenFile.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/AuthAndLogin.h"
#include "app/PlayerPreferences.h"
#include "client/GameServices.h"
#include "engine/Screen.h"
#include "net/ApiResponse.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/WebStream.h"
#include "platform/codec/Base64.h"
#include "platform/json/Json.h"
#include "telemetry/CrashReportManager.h"

namespace Corvane::Test {
namespace {

using Mirelle::Session::PasswordGrantResponse;
using Mirelle::Session::RefreshTokenFile;

class AuthenticatorTest : public AccountTest {
 protected:
  std::optional<PasswordGrantResponse> SignInAnonymously(const std::string& installId) {
    std::optional<PasswordGrantResponse> grant;
    Run(Auth().AuthenticateAnonymously(installId, [&](const PasswordGrantResponse& g) { grant = g; }));
    return grant;
  }
  // A gateway call that needs the session: the linked accounts.
  bool GatewayCallSucceeds() {
    auto call = Services().AccountsService->GetLinkedAccounts();
    RunCall(call);
    return !call->IsError && call->Response.Success;
  }
};

TEST_F(AuthenticatorTest, AnAnonymousSignInKeepsItsPersonaForAKeptDeviceIdAndMakesOneForANewOne) {
  const auto first = SignInAnonymously("device-1");
  ASSERT_TRUE(first) << Auth().errorInfo;
  EXPECT_TRUE(Auth().success);
  EXPECT_EQ(Auth().PersonaId(), first->PersonaId);
  EXPECT_EQ(Auth().SessionToken(), first->AccessToken);
  EXPECT_EQ(Auth().AuthType(), "zhet");
  EXPECT_TRUE(Auth().PlayerIsAnonymous());
  const auto sent = server.RequestsTo(identity::AccountIdentityService::kTokenPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"grant_type":"persona","install_id":"device-1"})");
  EXPECT_EQ(sent[0].Header("authorization"), "Basic " + model->ClientCredentials());
  EXPECT_EQ(sent[0].HeaderCount("X-ZhetAccessToken") + sent[0].HeaderCount("X-Session-ID"), 0u);
  EXPECT_EQ(sent[0].Header("Config-Version"), "v1") << "the configuration headers go first";

  const auto kept = SignInAnonymously("device-1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->PersonaId, first->PersonaId);
  EXPECT_NE(kept->AccessToken, first->AccessToken);
  const auto other = SignInAnonymously("device-2");
  ASSERT_TRUE(other);
  EXPECT_NE(other->PersonaId, first->PersonaId);
  ExpectNoSecretsLeaked();
}

TEST_F(AuthenticatorTest, APasswordSignInStoresOnlyWhenAskedAndAWrongPasswordFailsWithTheServersText) {
  model->AddPublisherAccount("ada@example.com", "correct horse");
  std::optional<PasswordGrantResponse> grant;
  Run(Auth().Authenticate(
      "ada@example.com", "correct horse", [&](const PasswordGrantResponse& g) { grant = g; }, false));
  ASSERT_TRUE(grant) << Auth().errorInfo;
  EXPECT_TRUE(Auth().success);
  EXPECT_TRUE(Auth().SessionToken().empty()) << "not stored";
  EXPECT_FALSE(std::filesystem::exists(RefreshTokenFile::Path()));

  Run(Auth().Authenticate("ada@example.com", "correct horse"));
  EXPECT_FALSE(Auth().SessionToken().empty()) << "the two-argument form stores";
  EXPECT_FALSE(Auth().PlayerIsAnonymous());
  EXPECT_EQ(PlayerPreferences::GetString("AuthType", ""), "zhet");

  bool called = false;
  Run(Auth().Authenticate(
      "ada@example.com", "wrong", [&](const PasswordGrantResponse&) { called = true; }, true));
  EXPECT_FALSE(called);
  EXPECT_FALSE(Auth().success);
  EXPECT_NE(Auth().errorInfo.find("INVALID CREDENTIALS"), std::string::npos) << Auth().errorInfo;
  ExpectNoSecretsLeaked({"correct horse", "ada@example.com"});
}

TEST_F(AuthenticatorTest, APlatformSignInTakesTheScriptedTokenAndTellsAnUnlinkedAccount) {
  model->AddSocialAccount("google-id-token-1");
  struct Case {
    const char* name;
    std::string token;
    bool signedIn;
    bool unlinked;
    bool anyCallback;
  };
  const Case cases[] = {
      {"a linked platform account signs in", "google-id-token-1", true, false, true},
      {"an unknown one is reported unlinked, with no grant", "google-id-token-2", false, true, true},
      {"an empty token makes no request and calls nothing", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    std::optional<bool> unlinked;
    std::optional<std::optional<PasswordGrantResponse>> result;
    Run(Auth().AuthenticateWithNativeAuth(
        Account::SocialToken(c.token), [&](bool u) { unlinked = u; },
        [&](const std::optional<PasswordGrantResponse>& g) { result = g; }));
    EXPECT_EQ(unlinked.has_value(), c.anyCallback);
    EXPECT_EQ(result.has_value(), c.anyCallback);
    if (!c.anyCallback) {
      EXPECT_EQ(server.Requests().size(), 0u);
      continue;
    }
    EXPECT_EQ(*unlinked, c.unlinked);
    EXPECT_EQ(result->has_value(), c.signedIn);
    if (c.signedIn) {
      EXPECT_EQ(Auth().AuthType(), "googletoken");
    }
    if (c.unlinked) {
      EXPECT_EQ(Auth().errorInfo, "UNLINKED SOCIAL CREDENTIALS");
    }
  }
  // Registration: a display-name refusal is kept apart; then an account is made.
  model->ScriptRegistrationError("DISPLAY NAME MODERATED");
  Run(Auth().CreateAccountWithGoogleIdToken("google-id-token-3", "", "Rude", {}));
  EXPECT_FALSE(Auth().success);
  EXPECT_EQ(Auth().displayNameError, "DISPLAY NAME MODERATED");
  const auto registration = server.RequestsTo(identity::AccountIdentityService::kRegisterPath);
  ASSERT_EQ(registration.size(), 1u);
  EXPECT_NE(registration[0].body.find(R"("installID":null,"acceptedTC":true)"), std::string::npos);
  std::optional<PasswordGrantResponse> created;
  Run(Auth().CreateAccountWithGoogleIdToken("google-id-token-3", "device-9", "Zed",
                                            [&](const PasswordGrantResponse& g) { created = g; }));
  ASSERT_TRUE(created) << Auth().errorInfo;
  EXPECT_TRUE(Auth().displayNameError.empty());
  ExpectNoSecretsLeaked({"google-id-token-1", "google-id-token-2", "google-id-token-3"});
}

TEST_F(AuthenticatorTest, ASessionIsSavedOwnerOnlyRestoredAtTheNextStartAndClearedAtLogout) {
  const auto grant = SignInAnonymously("device-1");
  ASSERT_TRUE(grant);
  const auto path = RefreshTokenFile::Path();
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(RefreshTokenFile::Load(), grant->RefreshToken);
  EXPECT_FALSE(PlayerPreferences::HasKey("RefreshToken")) << "the token is not a plain setting";
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  Restart();
  EXPECT_TRUE(Auth().SessionToken().empty());
  EXPECT_EQ(Auth().RefreshToken(), grant->RefreshToken);
  EXPECT_EQ(Auth().AuthType(), "zhet");
  std::optional<PasswordGrantResponse> restored;
  Auth().success = true;  // an earlier success of this run
  auto flow =
      Start(Auth().AuthenticateFromSavedSession([&](const PasswordGrantResponse& g) { restored = g; }));
  EXPECT_FALSE(flow.done());
  EXPECT_TRUE(Auth().success) << "the saved-session flow does not reset while it runs";
  ASSERT_TRUE(RunUntil([&] { return flow.done(); }));
  ASSERT_TRUE(restored) << Auth().errorInfo;
  EXPECT_EQ(restored->PersonaId, grant->PersonaId);
  EXPECT_EQ(RefreshTokenFile::Load(), restored->RefreshToken) << "the rotated token replaces the saved one";
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  AuthAndLogin::Logout();
  EXPECT_FALSE(std::filesystem::exists(path));
  Restart();
  EXPECT_TRUE(Auth().RefreshToken().empty());
  EXPECT_TRUE(Auth().AuthType().empty());
  Run(Auth().AuthenticateFromSavedSession({}));
  EXPECT_NE(Auth().errorInfo.find("INVALID REFRESH TOKEN"), std::string::npos)
      << "with nothing saved the refresh grant goes out empty and the server refuses it";
  ExpectNoSecretsLeaked();
}

TEST_F(AuthenticatorTest, AGrantWithoutAnAccessTokenIsNeverStored) {
  server.SetHandler(identity::AccountIdentityService::kTokenPath, [](const gateway::RecordedRequest&) {
    return gateway::ScriptedReply::Json(R"({"refresh_token":"eyJ.refresh-only.x","persona_id":"p"})");
  });
  bool called = false;
  Run(Auth().AuthenticateAnonymously("device-1", [&](const PasswordGrantResponse&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(Auth().success);
  EXPECT_EQ(Auth().errorInfo, "the identity service sent no access token");
  EXPECT_TRUE(Auth().RefreshToken().empty());
  EXPECT_FALSE(std::filesystem::exists(RefreshTokenFile::Path()));
}

TEST_F(AuthenticatorTest, ASavedGameServiceSessionWithoutATokenFailsWithoutARequest) {
  PlayerPreferences::SetString("AuthType", "apple");
  Run(Auth().AuthenticateFromSavedSession({}));
  EXPECT_EQ(Auth().errorInfo, "gameCenterAuthChanged");
  EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(AuthenticatorTest, A440MakesANewSessionAndA401RefreshesOnceThroughTheRealServices) {
  const auto grant = SignInAnonymously("device-1");
  ASSERT_TRUE(grant);
  EXPECT_TRUE(Auth().SessionId().empty()) << "no session before the gateway asks for one";
  ASSERT_TRUE(GatewayCallSucceeds());
  const auto linked = server.RequestsTo("/accounts/get_linked");
  ASSERT_EQ(linked.size(), 2u) << "440, then again with the new session";
  EXPECT_EQ(linked[0].method, "POST");
  EXPECT_EQ(linked[0].body, "") << "sent without a body";
  EXPECT_EQ(linked[0].HeaderCount("X-Session-ID"), 1u);
  EXPECT_EQ(linked[0].Header("X-Session-ID"), "") << "sent empty before the first session";
  EXPECT_EQ(model->SessionStarts(), 1);
  EXPECT_EQ(Auth().SessionId(), model->LiveSessionId());
  const auto start = server.RequestsTo(identity::AccountIdentityService::kSessionPath);
  ASSERT_EQ(start.size(), 1u);
  const auto metaData = platform::json::Parse(start[0].body).at("metaData").as_object();
  EXPECT_EQ(metaData.at("protocolVersion"), "1.9.23");
  EXPECT_EQ(metaData.at("platform"), "Android");

  model->ExpireAccessTokens();
  ASSERT_TRUE(GatewayCallSucceeds());
  EXPECT_EQ(model->GrantCount("refresh_token"), 1) << "one refresh";
  EXPECT_FALSE(manager->GetMirelleWebHandler()->ReAuthRequired);
  EXPECT_NE(Auth().SessionToken(), grant->AccessToken);
  EXPECT_EQ(RefreshTokenFile::Load(), grant->RefreshToken) << "a renewal stays in memory";

  model->ExpireSession();
  ASSERT_TRUE(GatewayCallSucceeds());
  EXPECT_EQ(model->SessionStarts(), 2);

  // A renewal the identity service refuses sends the player back to sign in.
  model->ExpireAccessTokens();
  Auth().SetState({Auth().SessionToken(), "refresh-unknown", Auth().PersonaId(), Auth().SessionId()});
  EXPECT_FALSE(GatewayCallSucceeds());
  EXPECT_TRUE(manager->GetMirelleWebHandler()->ReAuthRequired);
  ExpectNoSecretsLeaked();
  for (const auto& [key, value] : crash->Attributes()) {
    if (key == "quarn.sessionId") {
      EXPECT_EQ(value.size(), 12u) << "a short hash, not the id";
    }
  }
  EXPECT_TRUE(crash->Attributes().count("quarn.sessionId"));
}

TEST_F(AuthenticatorTest, LinkAndUnlinkCarryOnlyTheBearerTokenAndAFailedLinkForgetsTheSavedSession) {
  const auto grant = SignInAnonymously("device-1");
  ASSERT_TRUE(grant);
  server.ClearRequests();
  Run(Auth().UnlinkSocialAccount());
  const auto unlink = server.RequestsTo("/auth/social/steam/unlink");
  ASSERT_EQ(unlink.size(), 1u);
  EXPECT_EQ(unlink[0].body, "\"\"");
  EXPECT_EQ(unlink[0].Header("Authorization"), "Bearer " + grant->AccessToken);
  EXPECT_EQ(unlink[0].HeaderCount("authorization"), 1u) << "no Basic header beside it";

  Run(Auth().LinkGoogleIdToken("google-id-token-1"));
  EXPECT_TRUE(Auth().success);
  model->ExpireAccessTokens();
  Run(Auth().LinkGoogleIdToken("google-id-token-2"));
  EXPECT_FALSE(Auth().success);
  EXPECT_FALSE(std::filesystem::exists(RefreshTokenFile::Path()));
  EXPECT_FALSE(PlayerPreferences::HasKey("AuthType"));
  EXPECT_EQ(Auth().SessionToken(), grant->AccessToken) << "this run keeps its session";
}

// A restart mid-sign-in: the gateway client, which owns the authenticator,
// ends while the flow waits on its request. The flow then ends
// at its next step without touching the authenticator, storing nothing and
// handing on no grant.
TEST_F(AuthenticatorTest, AFlowWhoseGatewayClientEndsMidSignInEndsWithoutTouchingIt) {
  model->AddPublisherAccount("ada@example.com", "correct horse");
  const std::string idToken = "google-id-token-3";
  model->AddSocialAccount(idToken, "ada@example.com");
  using Authn = Mirelle::Session::Authenticator;
  using Grant = Authn::GrantCallback;
  struct Case {
    const char* flow;
    std::function<engine::Routine(Authn&, Grant)> start;
  };
  const Case cases[] = {
      {"anonymous", [](Authn& a, Grant g) { return a.AuthenticateAnonymously("device-9", std::move(g)); }},
      {"password, stored",
       [](Authn& a, Grant g) {
         return a.Authenticate("ada@example.com", "correct horse", std::move(g), true);
       }},
      {"password, stored by the short form",
       [](Authn& a, Grant) { return a.Authenticate("ada@example.com", "correct horse"); }},
      {"saved session", [](Authn& a, Grant g) { return a.AuthenticateFromSavedSession(std::move(g)); }},
      {"platform token",
       [idToken](Authn& a, Grant g) {
         return a.AuthenticateWithNativeAuth(
             Account::SocialToken(idToken), [](bool) {},
             [g](const std::optional<PasswordGrantResponse>& grant) {
               if (grant) g(*grant);
             });
       }},
      {"platform registration",
       [](Authn& a, Grant g) {
         return a.CreateAccountWithGoogleIdToken("google-id-token-new", "device-9", "Newcomer", std::move(g));
       }},
      {"platform link", [idToken](Authn& a, Grant) { return a.LinkGoogleIdToken(idToken); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow);
    StartManager(config);
    Auth().SetState({});
    RefreshTokenFile::Save("refresh-saved-before");
    PlayerPreferences::SetString(Authn::_authTypeKey, "zhet");
    server.ClearRequests();
    int granted = 0;
    engine::RoutineHandle flow =
        Start(c.start(Auth(), [&granted](const PasswordGrantResponse&) { ++granted; }));
    ASSERT_FALSE(flow.done()) << "the flow waits on its request";
    context->Destroy();
    context.reset();
    services.reset();  // the services hold their gateway client
    manager.reset();
    ASSERT_TRUE(RunUntil([&] { return flow.done(); })) << "the flow ends";
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(RefreshTokenFile::Load(), "refresh-saved-before") << "nothing stored, nothing deleted";
    bool said = false;
    for (const auto& line : LogLines())
      said = said || line.find("the gateway client is gone") != std::string::npos;
    EXPECT_TRUE(said);
  }
}

TEST_F(AuthenticatorTest, PlayerIsAnonymousReadsTheRefreshTokensIssuer) {
  auto token = [](const std::string& payload) {
    return "h." + platform::codec::Base64Encode(payload) + ".s";
  };
  struct Case {
    const char* name;
    std::string refresh;
    bool anonymous;
  };
  const Case cases[] = {
      {"no token at all", "", true},
      {"not three parts", "abc.def", true},
      {"the anonymous issuer", token(R"({"iss":")" + model->AnonymousIssuer() + R"("})"), true},
      {"another issuer ending in /anon", token(R"({"iss":"https://elsewhere/auth/oauth/anon"})"), false},
      {"no issuer", token(R"({"sub":"x"})"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Auth().SetState({"", c.refresh, "", ""});
    EXPECT_EQ(Auth().PlayerIsAnonymous(), c.anonymous);
  }
}

TEST_F(AuthenticatorTest, TheSessionMetaDataIsBuiltOnceAndKeepsWhatItSawThen) {
  Mirelle::Session::Authenticator::ResetSessionMetaDataForTesting();
  engine::Screen::SetResolution(800, 600, false);
  const auto& first = Mirelle::Session::Authenticator::SessionMetaData();
  EXPECT_EQ(first.screenResolution, "800x600");
  engine::Screen::SetResolution(1024, 768, false);
  const auto& again = Mirelle::Session::Authenticator::SessionMetaData();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.screenResolution, "800x600");
  EXPECT_EQ(again.protocolVersion, "1.9.23");
  Mirelle::Session::Authenticator::ResetSessionMetaDataForTesting();
}

// The readers of the social-token login and the registration, on replies
// made here.
TEST(SessionReaders, OnlyTheirOwnErrorStatusCarriesTheirErrorText) {
  using Tolvar::WebManager::MemoryStream;
  using Tolvar::WebManager::WebHandlerState;
  auto reply = [](int status) {
    Tolvar::WebManager::WebResponse r;
    r.status = status;
    return r;
  };
  struct Case {
    const char* name;
    int status;
    std::string body;
    WebHandlerState verdict;
    bool unlinked;
    std::string error;
  };
  const Case login[] = {
      {"unlinked", 401, R"({"error":"UNLINKED SOCIAL CREDENTIALS"})", WebHandlerState::FailDontRetry, true,
       "UNLINKED SOCIAL CREDENTIALS"},
      {"another letter case is another error", 401, R"({"error":"Unlinked Social Credentials"})",
       WebHandlerState::FailDontRetry, false, "Unlinked Social Credentials"},
      {"a 401 that is not JSON", 401, "nope", WebHandlerState::FailDontRetry, false,
       "could not parse result"},
      {"another refusal fails as a status", 403, "forbidden", WebHandlerState::FailDontRetry, false,
       "forbidden"},
      {"a grant", 200, R"({"access_token":"a"})", WebHandlerState::Success, false, ""},
  };
  for (const Case& c : login) {
    SCOPED_TRACE(c.name);
    Mirelle::Session::ExternalLoginResponseReader reader;
    PasswordGrantResponse grant;
    auto verdict = reader.ReadResponse(reply(c.status), std::make_shared<MemoryStream>(c.body), grant);
    EXPECT_EQ(verdict->State, c.verdict);
    EXPECT_EQ(reader.UnlinkedCredentials, c.unlinked);
    EXPECT_EQ(verdict->Error.value_or(""), c.error);
  }
  Mirelle::Session::RegistrationResponseReader registration;
  Mirelle::Session::RegisterResponse tokens;
  auto verdict = registration.ReadResponse(reply(400), std::make_shared<MemoryStream>("<html>"), tokens);
  EXPECT_EQ(verdict->Error.value_or(""), "could not parse result");
  EXPECT_TRUE(registration.DisplayNameError.empty());
  verdict = registration.ReadResponse(
      reply(400), std::make_shared<MemoryStream>(R"({"error":"DISPLAY NAME LENGTH"})"), tokens);
  EXPECT_EQ(verdict->State, WebHandlerState::FailDontRetry);
  EXPECT_EQ(registration.DisplayNameError, "DISPLAY NAME LENGTH");
}

}  // namespace
}  // namespace Corvane::Test
