/*
 * Checks that callers arriving together cause a single renewal. Four threads ask one TicketAuth
 * for a token at the same moment, once with expired credentials and once with none. Grant counts
 * from the test server and a counting ticket source then show which path ran and how often.
 */
#include "platform_sdk/AuthManagement/TicketAuth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::AuthManagement {
namespace {

using Testing::kFirstRefreshToken;
using Testing::SdkTest;

class CountingTicketSource : public AuthTicketSource {
 public:
  Promise<Orrin::IPC_Response> GetAuthTicket(const std::string&) override {
    ++calls;
    return Promise<Orrin::IPC_Response>::Resolved(Orrin::IPC_Response("OK", "launcher-ticket-1", ""));
  }
  // Atomic because the source is called from whichever caller thread starts the exchange.
  std::atomic<int> calls{0};
};

class TicketAuthTest : public SdkTest {};

// Callers that meet expired credentials (or none) at once share one refresh
// (or one ticket exchange) and get the same access token.
TEST_F(TicketAuthTest, ConcurrentCallersShareOneRefresh) {
  struct Case {
    const char* name;
    bool expiredCredentials;
    // Expected increases for one case: expired credentials cost one refresh grant and no ticket,
    // while missing credentials cost one ticket and one exchange grant.
    int refreshGrants, exchangeGrants, tickets;
  };
  const Case cases[] = {
      {"expired credentials: one refresh", true, 1, 0, 0},
      {"no credentials: one ticket exchange", false, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server keeps counting across both cases, so each case compares differences and not
    // totals.
    const int refreshesBefore = server_->GrantCount("refresh_token");
    const int exchangesBefore = server_->GrantCount("exchange");
    auto config = MakeConfiguration();
    auto source = std::make_shared<CountingTicketSource>();
    // The lifetime of -10 makes these credentials expired from the start, which forces the first
    // call to renew.
    auto auth = c.expiredCredentials ? std::make_shared<TicketAuth>(
                                           "game-1", config, source,
                                           Model::Credentials("old-jwt", kFirstRefreshToken, -10, "bearer"))
                                     : std::make_shared<TicketAuth>("game-1", config, source);
    constexpr int kCallers = 4;
    // Sized up front, so each thread writes only its own element and no lock is needed.
    std::vector<Promise<std::string>> tokens(kCallers);
    std::barrier start(kCallers);
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i) {
      callers.emplace_back([&, i] {
        start.arrive_and_wait();
        tokens[i] = auth->GetUnexpiredJwt();
      });
    }
    // Joining comes first: tokens may be read here only once the threads have stored their
    // promises.
    for (auto& t : callers) t.join();
    const std::string first = Await(tokens[0]);
    EXPECT_EQ(first.rfind("access-", 0), 0u);
    for (const auto& t : tokens) EXPECT_EQ(Await(t), first);
    EXPECT_EQ(server_->GrantCount("refresh_token") - refreshesBefore, c.refreshGrants);
    EXPECT_EQ(server_->GrantCount("exchange") - exchangesBefore, c.exchangeGrants);
    EXPECT_EQ(source->calls.load(), c.tickets);
    EXPECT_EQ(Await(auth->GetUnexpiredJwt()), first) << "held until expiry";
  }
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::AuthManagement
