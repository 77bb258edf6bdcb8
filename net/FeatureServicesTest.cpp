#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "client/GameServices.h"
#include "net/FeatureConfigService.h"
#include "net/FeatureServiceBase.h"
#include "net/FeatureUnlockedRequest.h"
#include "net/FeatureUnlockedResponse.h"
#include "net/GatewayTestSupport.h"
#include "net/MirelleWebManager.h"

namespace Corvane {
namespace {

using gateway::ScriptedReply;

class FeatureServices : public Test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    StartManager(R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"Paths":{"features":")" +
                 server.Url("/features") + R"(","teams_feature_unlocked_v2.0":")" +
                 server.Url("/teams/unlocked") + R"("}})");
  }
};

// A feature service addressed by full URLs, as the teams and events services are.
class UnlockingService final : public Net::FeatureServiceBase {
 public:
  using FeatureServiceBase::FeatureServiceBase;
  std::string GetBaseUri(MirelleWebManager&) override { return ""; }
  auto TeamsUnlocked() {
    return MakeApiCall<Net::FeatureUnlockedResponse>(_config()->TeamsFeatureUnlocked(),
                                                     Net::FeatureUnlockedRequest{});
  }
};

TEST_F(FeatureServices, EachConfigurationCallPostsItsFeatureToConfigGetAndReadsItsRecord) {
  struct Case {
    const char* feature;
    std::function<Tolvar::WebManager::WebCallBasePtr(FeatureConfigService&)> make;
    const char* config;  // the entry's "config" as the gateway sends it
    std::function<void(const Tolvar::WebManager::WebCallBase&)> check;
  };
  using Tolvar::WebManager::WebCall;
  const Case cases[] = {
      {"teams", [](FeatureConfigService& s) { return s.GetTeamsConfig(); },
       R"({"createCost":500,"maxRosterSize":30,"availableBadges":["a","b"]})",
       [](const Tolvar::WebManager::WebCallBase& c) {
         const auto& r = dynamic_cast<const WebCall<ApiResponse<TeamsFeatureConfigsResponse>>&>(c).Response;
         ASSERT_EQ(r.Payload.FeatureConfigs.size(), 1u);
         const TeamsConfig& t = r.Payload.FeatureConfigs[0].Config;
         EXPECT_EQ(t.CreateTeamCost, 500);
         EXPECT_EQ(t.TeamRosterSizeMax, 30);
         EXPECT_EQ(t.AvailableTeamBadges, (std::vector<std::string>{"a", "b"}));
         EXPECT_EQ(t.ChatMessageLengthMax, 0) << "a member the entry lacks keeps its default";
       }},
      {"teams.crafting", [](FeatureConfigService& s) { return s.GetTeamsCraftingConfig(); },
       R"({"requestGoal":8,"goldGainedPerDonation":25})",
       [](const Tolvar::WebManager::WebCallBase& c) {
         const auto& r =
             dynamic_cast<const WebCall<ApiResponse<TeamsCraftingFeatureConfigsResponse>>&>(c).Response;
         ASSERT_EQ(r.Payload.FeatureConfigs.size(), 1u);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.RequestGoal, 8);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.RewardPerDonation, 25);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.DonationCost, 0);
       }},
      {"store", [](FeatureConfigService& s) { return s.GetStoreConfig(); },
       R"({"minimumRarity":3,"wayriderAltCurrencyAmount":40})",
       [](const Tolvar::WebManager::WebCallBase& c) {
         const auto& r = dynamic_cast<const WebCall<ApiResponse<StoreFeatureConfigsResponse>>&>(c).Response;
         ASSERT_EQ(r.Payload.FeatureConfigs.size(), 1u);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Id, "store");
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.FaceDownMinimumRarity, 3);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.WayriderAltCurrencyAmount, 40);
       }},
      {"events", [](FeatureConfigService& s) { return s.GetEventsConfig(); }, R"({"featureUnlockLevel":7})",
       [](const Tolvar::WebManager::WebCallBase& c) {
         const auto& r = dynamic_cast<const WebCall<ApiResponse<EventsFeatureConfigsResponse>>&>(c).Response;
         ASSERT_EQ(r.Payload.FeatureConfigs.size(), 1u);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.FeatureUnlockLevel, 7);
         EXPECT_EQ(r.Payload.FeatureConfigs[0].Config.CutoffTimeOffsetHours, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature);
    server.ClearRequests();
    server.Script("/features/config/get",
                  ScriptedReply::Json(std::string(R"({"success":true,"payload":{"featureConfigs":[{"id":")") +
                                      c.feature + R"(","config":)" + c.config + "}]}}"));
    auto call = c.make(*Services().FeatureConfigService);
    RunCall(call);
    ASSERT_FALSE(call->IsError) << call->ErrorText();
    const auto sent = server.RequestsTo("/features/config/get");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, std::string(R"({"features":[")") + c.feature + R"("]})");
    EXPECT_EQ(sent[0].Header("Content-Type").value_or(""), "application/json");
    c.check(*call);
  }
}

TEST_F(FeatureServices, AConfigurationWithoutTheFeaturesKeyFailsTheCallWhenItIsBuilt) {
  StartManager(R"({"Version":"v2","Timeout":5000,"MaxRetries":2,"Paths":{}})");
  auto call = Services().FeatureConfigService->GetStoreConfig();
  RunCall(call);
  EXPECT_TRUE(call->IsError);
  EXPECT_NE(call->ErrorText().find("features"), std::string::npos) << call->ErrorText();
  EXPECT_EQ(server.Requests().size(), 0u) << "nothing is sent";
}

TEST_F(FeatureServices, TheUnlockQuerySendsAnEmptyObjectAndReadsUnlocked) {
  server.Script("/teams/unlocked", ScriptedReply::Json(R"({"success":true,"payload":{"unlocked":true}})"));
  UnlockingService service(*manager);
  auto call = service.TeamsUnlocked();
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_TRUE(call->Response.Payload.Unlocked);
  const auto sent = server.RequestsTo("/teams/unlocked");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, "{}");
}

TEST(FeatureServicePaths, ARelativePathSplitsIntoSegmentsAtEachSlash) {
  EXPECT_EQ(Net::FeatureServiceBase::PathSegments("config/get"), (std::vector<std::string>{"config", "get"}));
  EXPECT_EQ(Net::FeatureServiceBase::PathSegments("/a//b/"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Net::FeatureServiceBase::PathSegments("").empty());
}

}  // namespace
}  // namespace Corvane
