/*
 * Runs real reports against an in-process gateway and compares both the answer and the lockers its
 * store holds afterwards. A second test feeds the sender URLs it has to turn down.
 */
#include "tools/battle-server/GameOverReport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"

namespace battle_server {
namespace {

constexpr int32_t kLocalPlayer = 1;
constexpr const char* kPath = "/dev/game-over";

std::size_t Lockers(const gateway::MetaStore& store) { return store.Get("lockers").as_array().size(); }

// The standalone servers' link: the battle server reports each game over to
// the gateway, which pays a match the local player won, once.
TEST(GameOverReportTest, AWonMatchReportedToTheGatewayIsPaidOnceAndNothingElseIs) {
  gateway::GatewayServer server;
  gateway::MetaStore store(server);
  store.PayWinsReportedAt(kPath, kLocalPlayer);
  const std::string url = server.Url(kPath);
  // The expected counts are relative to this, so they do not depend on what the store starts with.
  const std::size_t before = Lockers(store);

  struct Case {
    const char* name;
    std::string body;
    bool accepted;        // a 2xx answer
    std::size_t lockers;  // lockers the gateway holds afterwards, above the start
  } cases[] = {
      {"won", GameOverReportBody("match-1", {kLocalPlayer}), true, 5},
      {"reported twice", GameOverReportBody("match-1", {kLocalPlayer}), true, 5},
      {"lost", GameOverReportBody("match-2", {2}), true, 5},
      {"a draw the player shares", GameOverReportBody("match-3", {2, kLocalPlayer}), true, 10},
      {"no match id", GameOverReportBody("", {kLocalPlayer}), false, 10},
      {"not JSON", "{winnerIds", false, 10},
      {"winners of the wrong type", R"({"matchId":"match-4","winnerIds":["1"]})", false, 10},
      {"too large", std::string(5000, ' '), false, 10},
  };
  // The cases share one store and their order matters, because each count is a running total. The
  // first win adds 5, its repeat and the loss leave 5, the shared draw brings 10, and the
  // malformed reports leave it there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string why = PostGameOverReport(url, c.body);
    // An empty reason is the sender's sign of a 2xx answer, so a lost match is still accepted
    // although it pays nothing.
    EXPECT_EQ(why.empty(), c.accepted) << why;
    EXPECT_EQ(Lockers(store), before + c.lockers);
  }
  EXPECT_TRUE(store.Get("matches").as_object().contains("match-1")) << "the win's post-match record";
  EXPECT_FALSE(store.Get("matches").as_object().contains("match-2"));
}

TEST(GameOverReportTest, ReportsGoOnlyToPlainHttpOnThisMachine) {
  // Each entry breaks one rule: the scheme, the host, or a port that is missing, empty, zero,
  // above 65535 or not all digits ("8o" ends in a letter).
  for (const char* url :
       {"https://127.0.0.1:1/x", "http://example.com:80/x", "http://10.0.0.1:80/x", "http://127.0.0.1/x",
        "ws://127.0.0.1:1/x", "http://127.0.0.1:99999/x", "http://127.0.0.1:0/x", "http://127.0.0.1:8o/x",
        "http://127.0.0.1:/x", "http://localhost.example.com:80/x", "http://user@127.0.0.1:80/x"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(PostGameOverReport(url, GameOverReportBody("m", {1})).empty());
  }
}

}  // namespace
}  // namespace battle_server
