#include "net/offline/WebCallSwitcher.h"

#include <gtest/gtest.h>

#include "net/GatewayTestSupport.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/RequestDefinition.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ResponseReaders.h"
#include "social/TeamRequests.h"

namespace Corvane {
namespace {

using gateway::ScriptedReply;
using Tolvar::WebManager::WebCall;
using Envelope = ApiResponse<Net::TeamsSearchResponse>;

// Switchers to the local gateway, whose paths the registry knows or not.
class WebCallSwitcherTest : public Corvane::Test::GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    context = std::make_shared<Corvane::Test::CountingContext>();
    WebCall<>::GetDefaultContext = [c = context] { return c; };
    teams = registry.GetFeature<OfflineEndpointRegistry::TeamsFeature>();
    ASSERT_NE(teams, nullptr);
  }

  template <class T = Envelope>
  std::shared_ptr<WebCallSwitcher<T>> Make(const std::string& path,
                                           const std::string& body = R"({"limit":2})") {
    auto definition = std::make_shared<Tolvar::WebManager::BaseRequestDefinition>();
    definition->UriBuilder = [url = server.Url(path)] { return url; };
    return std::make_shared<WebCallSwitcher<T>>(definition, &registry,
                                                std::make_shared<Tolvar::WebManager::Utf8StringWriter>(body),
                                                std::make_shared<Tolvar::WebManager::JsonResponseReader<T>>(),
                                                std::vector<Tolvar::WebManager::WebResponseHandlerPtr>{
                                                    std::make_shared<Tolvar::WebManager::BaseWebHandler>()});
  }
  // Counts the call's events.
  template <class T>
  void Count(WebCallSwitcher<T>& call) {
    call.OnComplete.Add([this](WebCall<T>&) { ++events; });
    call.OnError.Add([this](WebCall<T>&) { ++events; });
  }

  std::shared_ptr<Corvane::Test::CountingContext> context;
  OfflineEndpointRegistry registry;
  OfflineEndpointRegistry::TeamsFeature* teams = nullptr;
  int events = 0;
};

TEST_F(WebCallSwitcherTest, AnUnknownUrlOrADisabledFeatureGoesToTheNetwork) {
  server.Script("/store/items", ScriptedReply::Json(R"({"success":true,"payload":{"TeamSummaries":[]}})"));
  server.Script("/teams/search", ScriptedReply::Json(R"({"success":true,"payload":{"Offset":77}})"));
  teams->Settings->AttemptOnline = true;
  for (const char* path : {"/store/items", "/teams/search"}) {
    SCOPED_TRACE(path);
    auto call = Make(path);
    Count(*call);
    RunCall(call);
    EXPECT_FALSE(call->IsError) << call->ErrorText();
    EXPECT_TRUE(call->Response.Success);
    EXPECT_EQ(events, 1) << "a network call raises its event";
    events = 0;
    EXPECT_EQ(server.RequestsTo(path).size(), 1u);
  }
  EXPECT_EQ(Make("/teams/search")->Endpoint->Name(), "search");
  EXPECT_EQ(Make("/store/items")->Endpoint, nullptr);
}

TEST_F(WebCallSwitcherTest, TheEndpointAnswersWithoutARequestOrAnEvent) {
  auto call = Make("/teams/search", R"({"offset":5,"limit":3})");
  Count(*call);
  RunCall(call);
  EXPECT_FALSE(call->IsError);
  ASSERT_TRUE(call->Response.Success);
  ASSERT_EQ(call->Response.Payload.TeamSummaries.size(), 3u);
  EXPECT_EQ(call->Response.Payload.TeamSummaries[2].MemberCount, 7);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(server.RequestsTo("/teams/search").empty());

  // A call of the payload type gets the envelope's payload.
  auto bare = Make<Net::TeamsSearchResponse>("/teams/search", R"({"offset":1,"limit":1})");
  RunCall(bare);
  ASSERT_EQ(bare->Response.TeamSummaries.size(), 1u);
  EXPECT_EQ(bare->Response.TeamSummaries[0].TeamId, "1231");
}

TEST_F(WebCallSwitcherTest, InjectedErrorsKeepTheirKindAndCode) {
  const struct {
    const char* what;
    EndpointError::ErrorType type;
    ApiErrorCode code;
    bool isError;
  } cases[] = {
      {"an api error answers with its envelope", EndpointError::ErrorType::ApiError,
       ApiErrorCode::TEAM_IS_FULL, false},
      {"a web error fails the call", EndpointError::ErrorType::WebError, ApiErrorCode::TEAM_IS_FULL, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    teams->Settings->TeamsSearch.SetError(Maybe<EndpointError>::Just(EndpointError(c.type, c.code)));
    auto call = Make("/teams/search");
    Count(*call);
    RunCall(call);
    EXPECT_EQ(call->IsError, c.isError);
    EXPECT_FALSE(call->Error.has_value()) << "no error text";
    EXPECT_FALSE(call->Response.Success);
    if (!c.isError) {
      ASSERT_TRUE(call->Response.Error.has_value());
      EXPECT_EQ(call->Response.Error->ErrorCode, c.code);
    }
    EXPECT_EQ(events, 0);
  }
  // Switched off, the call answers again; the thrown refusal of an endpoint
  // is an envelope too.
  teams->Settings->TeamsSearch.SetError(Maybe<EndpointError>::Nothing());
  auto ok = Make("/teams/search");
  RunCall(ok);
  EXPECT_TRUE(ok->Response.Success);
  auto missing = Make<ApiResponse<Net::TeamInfo>>("/teams/getTeam", R"({"id":null})");
  RunCall(missing);
  EXPECT_FALSE(missing->IsError);
  ASSERT_TRUE(missing->Response.Error.has_value());
  EXPECT_EQ(missing->Response.Error->ErrorCode, ApiErrorCode::TEAM_NOT_FOUND);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebCallSwitcherTest, ADelayWaitsItsRealTimeBeforeAnswering) {
  teams->Settings->TeamsSearch.HasDelay = true;
  teams->Settings->TeamsSearch.DelaySeconds = 1.0f;
  auto call = Make("/teams/search");
  auto handle = StartCall(call);
  for (int i = 0; i < 9; ++i) StepFrame(0.1f);
  EXPECT_FALSE(call->Response.Success) << "still waiting after 0.9 s";
  for (int i = 0; i < 3; ++i) StepFrame(0.1f);
  EXPECT_TRUE(call->Response.Success);
}

}  // namespace
}  // namespace Corvane
