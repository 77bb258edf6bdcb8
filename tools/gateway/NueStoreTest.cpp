#include "tools/gateway/NueStore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/GatewayTestClient.h"
#include "tools/gateway/MetaStore.h"

namespace gateway {
namespace {

// The init-match of a tutorial match type gets the tutorial's token, by
// which the matchmaker sends it to the tutorial's battle server; every other
// call on the route keeps the match entry's own.
TEST(NueStoreTest, ATutorialMatchTypesInitMatchGetsTheTutorialsToken) {
  GatewayServer server;
  MetaStore store(server);
  const std::string url = store.ServeMatchEntry("entry-payload", "tutorial-payload");
  const struct {
    const char* body;
    const char* payload;
  } cases[] = {
      {R"({"gameMode":"TUTORIAL1","deckId":"d"})", "tutorial-payload"},
      {R"({"gameMode":"NUE2"})", "tutorial-payload"},
      {R"({"gameMode":"Default","deckId":"d"})", "entry-payload"},
      {R"({"gameMode":"FriendlyMatchByCode"})", "entry-payload"},
      {"", "entry-payload"},  // the running-match query
      {"not json", "entry-payload"},
      {R"({"gameMode":5})", "entry-payload"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const platform::net::HttpResponse r = Post(url, c.body);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(boost::json::parse(r.body).at("payload").as_string(), c.payload);
  }
}

// A won tutorial battle gives the player the tag of the match the due
// script proposes, and the next script comes due; a loss, a due script
// without a match, or a report that does not read tags nothing.
TEST(NueStoreTest, AWonTutorialBattleGivesTheTagOfTheMatchTheDueScriptProposes) {
  GatewayServer server;
  NueStore tutorial(server);
  tutorial.SetScripts(
      R"([{"nueId":"s1","start":"","end":"TUTORIAL1","gameModes":["TUTORIAL1"],"nueSteps":[]},)"
      R"({"nueId":"s2","start":"TUTORIAL1","end":"Done","gameModes":[],"nueSteps":[]}])");
  tutorial.TagTutorialWinsReportedAt("/dev/tutorial-over", 1);
  const std::string url = server.Url("/dev/tutorial-over");
  const std::string menu = server.Url(tutorial.Path("menu"));
  const auto due = [&] {
    return std::string(boost::json::parse(Post(menu, "", "GET").body).at("nueId").as_string());
  };

  const struct {
    const char* body;
    int status;
    const char* reply;  // empty: not looked at
  } refused[] = {
      {R"({"matchId":"tutorial-1","winnerIds":[2]})", 200, R"({"tag":null})"},  // lost
      {R"({"matchId":"tutorial-1"})", 400, ""},
      {R"({"matchId":"","winnerIds":[1]})", 400, ""},
      {"[", 400, ""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.body);
    const platform::net::HttpResponse r = Post(url, c.body);
    EXPECT_EQ(r.status, c.status);
    if (*c.reply) {
      EXPECT_EQ(r.body, c.reply);
    }
    EXPECT_TRUE(tutorial.Tags().empty());
  }
  EXPECT_EQ(due(), "s1");

  const platform::net::HttpResponse won = Post(url, R"({"matchId":"tutorial-1","winnerIds":[1]})");
  EXPECT_EQ(won.body, R"({"tag":"TUTORIAL1"})");
  EXPECT_EQ(tutorial.Tags(), std::vector<std::string>{"TUTORIAL1"});
  EXPECT_EQ(due(), "s2") << "the script after the battle comes due";
  EXPECT_EQ(Post(url, R"({"matchId":"tutorial-2","winnerIds":[1]})").body, R"({"tag":null})")
      << "the due script proposes no match";
  EXPECT_EQ(tutorial.Tags(), std::vector<std::string>{"TUTORIAL1"});
}

}  // namespace
}  // namespace gateway
