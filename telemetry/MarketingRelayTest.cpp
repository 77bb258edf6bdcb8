/*
 * Checks the marketing provider's relay posts at the HTTP level, against a scripted gateway
 * server. Each test starts a provider routine, runs the engine until the routine is done, then
 * inspects the requests the server recorded. Record contents are compared member by member,
 * including their order, while the failure cases are judged by request counts alone.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "engine/PlayerPrefs.h"
#include "net/GatewayTestSupport.h"
#include "net/MirelleWebManager.h"
#include "platform/analytics/HostedAnalytics.h"
#include "telemetry/AnalyticsProviders.h"

namespace Corvane {
namespace {

// The marketing provider's posts to the gateway's relay.
class MarketingRelay : public Test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    platform::analytics::HostedAnalytics::Instance().Reset();
    // The relay path comes from the served configuration, which here points back at the test
    // server. MaxRetries is 1, so the single request expected after a failed post is not merely
    // the result of a zero retry limit.
    StartManager(R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{"marketing":")" +
                 server.Url("/relay/marketing") + R"("}})");
    server.Script("/relay/marketing", gateway::ScriptedReply::Json("{}"));
  }
  // Runs the routine to its end and answers the one body posted.
  boost::json::object PostOf(engine::Routine routine) {
    engine::RoutineHandle handle = Start(std::move(routine));
    EXPECT_TRUE(RunUntil([&] { return handle.done(); }));
    const auto posts = server.RequestsTo("/relay/marketing");
    // Counts everything recorded since the last clear, so callers that post more than once must
    // clear the requests in between.
    EXPECT_EQ(posts.size(), 1u);
    // EXPECT_EQ does not stop the test, so this return keeps posts[0] from being read when nothing
    // arrived.
    if (posts.empty()) return {};
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
    for (const char* header : {"X-ZhetAccessToken", "X-Session-ID", "Config-Version", "Protocol-Version"})
      EXPECT_FALSE(posts[0].Header(header)) << header << ": neither session nor configuration set-up";
    return boost::json::parse(posts[0].body).as_object();
  }
  // The clock's value is unpredictable, so only the form is checked: exactly seven fractional
  // digits and a literal +00:00 offset.
  static void ExpectTime(const boost::json::value& time) {
    static const std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}\+00:00)");
    EXPECT_TRUE(std::regex_match(std::string(time.as_string()), form)) << time;
  }
};

TEST_F(MarketingRelay, LoginAndSceneRecordsArePostedWithTheirNamesInOrder) {
  MirelleMarketingService marketing(manager);
  struct Case {
    const char* what;
    // Stored as a function, so each routine is created only when its case runs, after the earlier
    // requests have been cleared.
    std::function<engine::Routine()> moment;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // The empty "time" values are never compared; the loop checks that member by its form. The
  // login's firstLogin flag has no member in the expected record.
  const Case cases[] = {
      {"login with an empty user name",
       [&] { return marketing.LogLoginEvent("p1", "", "install-1", true); },
       {{"app_id", AnalyticsSettings::AppId},
        {"external_id", "p1"},
        {"install_id", "install-1"},
        {"user_name", ""},
        {"time", ""},
        {"name", "PlayerLogin"}}},
      {"scene transition",
       [&] { return marketing.LogSceneTransition("p1", "HUD", "Teams"); },
       {{"app_id", AnalyticsSettings::AppId},
        {"external_id", "p1"},
        {"old_scene", "HUD"},
        {"new_scene", "Teams"},
        {"time", ""},
        {"name", "SceneTransistion"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearRequests();
    const boost::json::object body = PostOf(c.moment());
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body.begin()->key(), "app_group_id");
    EXPECT_EQ(body.at("app_group_id"), AnalyticsSettings::MarketingAppGroupId);
    const auto& events = body.at("events").as_array();
    ASSERT_EQ(events.size(), 1u);
    const auto& event = events[0].as_object();
    ASSERT_EQ(event.size(), c.expected.size());
    // A parsed Boost.JSON object iterates in the order of its text, so walking it beside the
    // expected list checks member order as well as content.
    auto member = event.begin();
    for (const auto& [key, value] : c.expected) {
      EXPECT_EQ(member->key(), key);
      if (key == "time")
        ExpectTime(member->value());
      else
        EXPECT_EQ(member->value(), value.c_str()) << key;
      ++member;
    }
  }
  EXPECT_TRUE(platform::analytics::HostedAnalytics::Instance().Events().empty())
      << "the relay posts reach the gateway only";
}

TEST_F(MarketingRelay, AFailedPostIsNotRetriedAndAGoneManagerSendsNothing) {
  server.Script("/relay/marketing", gateway::ScriptedReply::Text("no", 400));
  MirelleMarketingService marketing(manager);
  engine::RoutineHandle handle = Start(marketing.LogLoginEvent("p1", "u", "i", false));
  EXPECT_TRUE(RunUntil([&] { return handle.done(); }));
  // The routine ends despite the 400 reply, and one request shows that it did not try again.
  EXPECT_EQ(server.CountTo("/relay/marketing"), 1u);

  // An empty weak_ptr stands for a manager that has already been destroyed; the routine must still
  // finish.
  MirelleMarketingService orphan{std::weak_ptr<MirelleWebManager>{}};
  engine::RoutineHandle none = Start(orphan.LogSceneTransition("p1", "A", "B"));
  EXPECT_TRUE(RunUntil([&] { return none.done(); }));
  engine::RoutineHandle install = Start(marketing.LogInstallationEvent("i"));
  EXPECT_TRUE(RunUntil([&] { return install.done(); }));
  // Still the one failed login post: neither the orphan's scene change nor the installation
  // moment, which had a live manager, reached the relay.
  EXPECT_EQ(server.CountTo("/relay/marketing"), 1u);
}

}  // namespace
}  // namespace Corvane
