#include "platform_sdk/AuthManagement/InternalAuth.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "platform_sdk/AuthManagement/Login.h"
#include "platform_sdk/AuthManagement/LoginRequestBuilder.h"
#include "platform_sdk/AuthManagement/RegisterUserRequestBuilder.h"
#include "platform_sdk/AuthManagement/Registration.h"
#include "platform_sdk/AuthManagement/RemoteAuth.h"
#include "platform_sdk/AuthManagement/TicketAuth.h"
#include "platform_sdk/HttpUtilities/RequestException.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::AuthManagement {
namespace {

using gateway::ScriptedReply;
using Testing::kFirstRefreshToken;
using Testing::kStartTime;
using Testing::SdkTest;

class InternalAuthTest : public SdkTest {};

TEST_F(InternalAuthTest, TokenIsReusedUpToItsExpirySecondAndRefreshedAfter) {
  InternalAuth auth(MakeConfiguration(), kFirstRefreshToken);
  EXPECT_EQ(Await(auth.GetUnexpiredJwt()), "access-1");
  ASSERT_TRUE(auth.Credentials().has_value());
  EXPECT_EQ(auth.Credentials()->ExpiresAt, kStartTime + 3600);

  SetUnixTime(kStartTime + 3600);
  EXPECT_EQ(Await(auth.GetUnexpiredJwt()), "access-1") << "still used at ExpiresAt itself";
  EXPECT_EQ(server_->GrantCount("refresh_token"), 1);

  SetUnixTime(kStartTime + 3601);
  EXPECT_EQ(Await(auth.GetUnexpiredJwt()), "access-2");
  EXPECT_EQ(server_->GrantCount("refresh_token"), 2);
}

TEST_F(InternalAuthTest, EachRefreshSendsTheRotatedRefreshToken) {
  InternalAuth auth(MakeConfiguration(), kFirstRefreshToken);
  EXPECT_EQ(Await(auth.GetRefreshToken()), "refresh-1");
  SetUnixTime(kStartTime + 4000);
  EXPECT_EQ(Await(auth.GetRefreshToken()), "refresh-2");
  EXPECT_EQ(server_->RefreshTokensSent(), (std::vector<std::string>{kFirstRefreshToken, "refresh-1"}));
  EXPECT_EQ(auth.RefreshToken(), "refresh-2");

  auto sent = gw().RequestsTo("/auth/oauth/token");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"grant_type":"refresh_token","refresh_token":"refresh-initial"})");
  EXPECT_EQ(sent[0].Header("Authorization"), "Basic " + MakeConfiguration().BasicAuthBase64);
}

TEST_F(InternalAuthTest, ConcurrentCallersShareOneRefresh) {
  InternalAuth auth(MakeConfiguration(), kFirstRefreshToken);
  constexpr int kCallers = 5;
  std::vector<platform::promise::Promise<std::string>> tokens(kCallers);
  std::barrier start(kCallers);
  std::vector<std::thread> callers;
  for (int i = 0; i < kCallers; ++i) {
    callers.emplace_back([&, i] {
      start.arrive_and_wait();
      tokens[i] = auth.GetUnexpiredJwt();
    });
  }
  for (auto& t : callers) t.join();
  for (const auto& t : tokens) EXPECT_EQ(Await(t), "access-1");
  EXPECT_EQ(server_->GrantCount("refresh_token"), 1);
  EXPECT_EQ(gw().CountTo("/auth/oauth/token"), 1u);
}

TEST_F(InternalAuthTest, WorksWithContinuationsRunAtOnceOnTheSettlingThread) {
  platform::promise::ScopedDispatcher inline_(nullptr);
  InternalAuth auth(MakeConfiguration(), kFirstRefreshToken);
  std::vector<platform::promise::Promise<std::string>> tokens;
  for (int i = 0; i < 3; ++i) tokens.push_back(auth.GetUnexpiredJwt());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (const auto& t : tokens) {
    while (t.IsPending() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(t.IsResolved());
    EXPECT_EQ(t.Value(), "access-1");
  }
  auto again = auth.GetUnexpiredJwt();
  ASSERT_TRUE(again.IsResolved()) << "held credentials resolve at once";
  EXPECT_EQ(server_->GrantCount("refresh_token"), 1);
}

TEST_F(InternalAuthTest, FailedRefreshRejectsEveryWaiterAndKeepsTheState) {
  InternalAuth auth(MakeConfiguration(), "stale-token");
  auto a = auth.GetUnexpiredJwt();
  auto b = auth.GetRefreshToken();
  auto error = AwaitError(a);
  AwaitError(b);
  try {
    std::rethrow_exception(error);
  } catch (const HttpUtilities::RequestException& e) {
    EXPECT_EQ(e.StatusCode, 401);
  }
  EXPECT_EQ(gw().CountTo("/auth/oauth/token"), 4u) << "one refresh, with its retries";
  EXPECT_EQ(auth.RefreshToken(), "stale-token");
  EXPECT_FALSE(auth.Credentials().has_value());
  // The next call refreshes again rather than waiting on the failed one.
  AwaitError(auth.GetUnexpiredJwt());
  EXPECT_EQ(gw().CountTo("/auth/oauth/token"), 8u);
}

TEST_F(InternalAuthTest, LoginGrantsAndRegistration) {
  auto config = MakeConfiguration();
  auto byPassword =
      Await(Login::Do(config, LoginRequestBuilder().Email("ann@example.com").Password("correct horse battery").Result()));
  EXPECT_EQ(byPassword.Credentials.Jwt, "access-1");
  EXPECT_EQ(byPassword.Credentials.ExpiresAt, kStartTime + 3600);
  EXPECT_EQ(byPassword.AccountId, "account-self");
  EXPECT_EQ(byPassword.PersonaId, "persona-self");
  EXPECT_EQ(byPassword.DisplayName, "Self");

  auto byTicket = Await(Login::Do(config, LoginRequestBuilder().Ticket("launcher-ticket-1").Result()));
  EXPECT_EQ(byTicket.Credentials.RefreshToken, "refresh-2");
  AwaitError(Login::Do(config, LoginRequestBuilder().Email("ann@example.com").Password("wrong").Result()));
  EXPECT_EQ(server_->GrantCount("password"), 1);
  EXPECT_EQ(server_->GrantCount("exchange"), 1);

  gw().Script("//accounts/register",
              ScriptedReply::Json(R"({"accountID":"a9","email":"e@x","tokens":{"access_token":"t","expires_in":60},)"
                                  R"("persona":{"personaID":"p9","roles":[{"roleID":"r","tag":"x"}]}})"));
  auto registered = Await(Registration::Register(config, RegisterUserRequestBuilder().Email("e@x").Password("pw").Result()));
  EXPECT_EQ(registered.AccountID, "a9");
  EXPECT_EQ(registered.Tokens.ExpiresIn, 60);
  ASSERT_EQ(registered.Persona.roles.size(), 1u);
  EXPECT_EQ(registered.Persona.roles[0].Tag, "x");
  auto sent = gw().RequestsTo("//accounts/register");
  ASSERT_EQ(sent.size(), 1u) << "the registration path begins with a slash, so the URL has two";
  EXPECT_EQ(sent[0].Header("Authorization"), "Basic " + config.BasicAuthBase64);
}

class FakeTicketSource : public AuthTicketSource {
 public:
  Promise<Orrin::IPC_Response> GetAuthTicket(const std::string& gameID) override {
    games.push_back(gameID);
    return Promise<Orrin::IPC_Response>::Resolved(Orrin::IPC_Response("OK", "launcher-ticket-1", ""));
  }
  std::vector<std::string> games;
};

TEST_F(InternalAuthTest, TicketAuthExchangesATicketWhenNothingCanBeRefreshed) {
  auto source = std::make_shared<FakeTicketSource>();
  TicketAuth fresh("game-1", MakeConfiguration(), source);
  EXPECT_EQ(Await(fresh.GetUnexpiredJwt()), "access-1");
  EXPECT_EQ(source->games, std::vector<std::string>{"game-1"});
  EXPECT_EQ(server_->GrantCount("refresh_token"), 0) << "straight to the ticket";
  EXPECT_EQ(Await(fresh.GetUnexpiredJwt()), "access-1") << "held until expiry";

  // Expired credentials with a refresh token the platform refuses: refresh,
  // then fall back to the ticket.
  Model::Credentials old("old-jwt", "not-current", -10, "bearer");
  TicketAuth expired("game-1", MakeConfiguration(), source, old);
  EXPECT_EQ(Await(expired.GetRefreshToken()), "refresh-2");
  EXPECT_EQ(server_->GrantCount("exchange"), 2);

  RemoteAuth remote([n = std::make_shared<int>(0)] {
    ++*n;
    return Promise<Model::Credentials>::Resolved(Model::Credentials("jwt-" + std::to_string(*n), "r", 60, "bearer"));
  });
  EXPECT_EQ(Await(remote.GetUnexpiredJwt()), "jwt-1");
  EXPECT_EQ(Await(remote.GetUnexpiredJwt()), "jwt-2") << "nothing cached";
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::AuthManagement
