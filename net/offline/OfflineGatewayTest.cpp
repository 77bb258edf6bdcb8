#include "net/offline/OfflineGateway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "client/CorvaneApp.h"
#include "engine/Application.h"
#include "net/GatewayConfig.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "platform/net/HttpClient.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Tolvar::WebManager::WebRequest;

class OfflineGatewayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wasDevelopment = engine::Application::isDevelopmentBuild();
    fs::create_directories(folder / "AssetBundles");
    std::ofstream(folder / "AssetBundles" / "cards", std::ios::binary) << std::string("bun\0dle", 7);
    std::ofstream(outside) << "secret";
  }
  void TearDown() override {
    OfflineGateway::Uninstall();
    engine::Application::SetDevelopmentBuild(wasDevelopment);
    fs::remove(outside);
    fs::remove_all(folder);
  }
  Tolvar::WebManager::WebResponse Get(const std::string& path, std::string body = {}) {
    WebRequest request;
    request.method = body.empty() ? "GET" : "POST";
    request.url = std::string(OfflineGateway::kBaseUrl) + path;
    request.body = std::move(body);
    return gateway.Send(request);
  }

  fs::path folder = fs::temp_directory_path() / ("offline-gateway-" + std::to_string(::getpid()));
  fs::path outside = folder.string() + "-outside.txt";
  OfflineEndpointRegistry registry;
  OfflineGateway gateway{folder, CorvaneApp::ExecuteOnMainThread, &registry};
  bool wasDevelopment = false;
};

TEST_F(OfflineGatewayTest, TheConfigurationNamesTheGatewayForEveryPathItServes) {
  const auto config = platform::json::Read<GatewayConfig>(Get("/config").body);
  EXPECT_FALSE(config.MaintenanceMode);
  for (const std::string& url : {config.TeamsGet(), config.Heartbeat(), config.Features() + "/config/get",
                                 config.TeamsCraftingGetDonationRequest(), config.LockerGetLockersByType()}) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(url.starts_with(OfflineGateway::kBaseUrl));
    EXPECT_NE(Get(url.substr(std::string(OfflineGateway::kBaseUrl).size())).status, 404)
        << "every configured path has an answer";
  }
  EXPECT_EQ(Get("/generate_204").status, 204);
  EXPECT_NE(Get("/heartbeat").body.find("epochMilliseconds"), std::string::npos);
}

TEST_F(OfflineGatewayTest, ContentFilesAreServedOnlyFromInsideTheirFolder) {
  const auto file = Get("/content/AssetBundles/cards?hash=1");
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.body, std::string("bun\0dle", 7));
  const std::string escape = "../" + outside.filename().string();
  const std::vector<std::string> refused = {"/content/" + escape,
                                            "/content/AssetBundles/../../" + outside.filename().string(),
                                            "/content/" + outside.string(),
                                            "/content/AssetBundles\\..\\x",
                                            std::string("/content/AssetBundles/cards\0x", 29),
                                            "/content/AssetBundles",
                                            "/content/AssetBundles/%2e%2e/x",
                                            "/content/AssetBundles/missing",
                                            "/content/"};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    const auto reply = Get(path);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body.find("secret"), std::string::npos);
  }
}

TEST_F(OfflineGatewayTest, EndpointsAnswerWithTheirEnvelopeOrTheirInjectedError) {
  const auto search = Get("/teams/search", R"({"limit":1})");
  EXPECT_EQ(search.status, 200);
  EXPECT_EQ(boost::json::parse(search.body).at("payload").at("TeamSummaries").as_array().size(), 1u);

  auto* teams = registry.GetFeature<OfflineEndpointRegistry::TeamsFeature>();
  ASSERT_NE(teams, nullptr);
  teams->Settings->TeamsSearch.SetError(Maybe<EndpointError>::Just(
      EndpointError(EndpointError::ErrorType::ApiError, ApiErrorCode::TEAM_IS_FULL)));
  const auto refused = Get("/teams/search", R"({"limit":1})");
  EXPECT_EQ(refused.status, 200);
  const auto envelope = platform::json::Read<ApiResponse<boost::json::value>>(refused.body);
  EXPECT_FALSE(envelope.Success);
  ASSERT_TRUE(envelope.Error.has_value());
  EXPECT_EQ(envelope.Error->ErrorCode, ApiErrorCode::TEAM_IS_FULL);
  teams->Settings->TeamsSearch.OverrideError.Type = EndpointError::ErrorType::WebError;
  EXPECT_EQ(Get("/teams/search", R"({"limit":1})").status, 500) << "a transport failure carries no envelope";

  EXPECT_EQ(Get("/teams/changeRank", "{not json").status, 400) << "a request that does not parse is refused";
  EXPECT_EQ(Get("/store/items").status, 404);
  teams->Settings->AttemptOnline = true;
  EXPECT_EQ(Get("/teams/getTeam", R"({"id":"x"})").status, 404) << "a disabled feature answers nothing";
}

TEST_F(OfflineGatewayTest, AttemptThreadsGetTheirAnswerFromTheMainThreadAfterTheDelay) {
  auto* teams = registry.GetFeature<OfflineEndpointRegistry::TeamsFeature>();
  ASSERT_NE(teams, nullptr);
  teams->Settings->TeamsSearch.HasDelay = true;
  teams->Settings->TeamsSearch.DelaySeconds = 0.05f;
  auto ask = [this](std::chrono::milliseconds timeout) {
    WebRequest request;
    request.url = std::string(OfflineGateway::kBaseUrl) + "/teams/search";
    request.body = R"({"limit":2})";
    request.timeout = timeout;
    return std::async(std::launch::async, [this, request] { return gateway.Send(request); });
  };
  auto answered = ask(std::chrono::seconds(10));
  const auto started = std::chrono::steady_clock::now();
  while (answered.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
    CorvaneApp::DispatchQueue().Drain();  // the frame loop's turn
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
  EXPECT_EQ(answered.get().status, 200);

  // A main thread that never gets to it: the exchange times out.
  teams->Settings->TeamsSearch.HasDelay = false;
  auto stuck = ask(std::chrono::milliseconds(50));
  try {
    stuck.get();
    ADD_FAILURE() << "answered without the main thread";
  } catch (const platform::net::HttpError& e) {
    EXPECT_EQ(e.failure(), platform::net::HttpFailure::Timeout);
  }
  CorvaneApp::DispatchQueue().Drain();
}

TEST_F(OfflineGatewayTest, APlayersBuildHasNoOfflineMode) {
  auto shared = std::make_shared<const OfflineGateway>(folder, CorvaneApp::ExecuteOnMainThread, &registry);
  engine::Application::SetDevelopmentBuild(false);
  EXPECT_FALSE(OfflineGateway::Install(shared));
  EXPECT_EQ(OfflineGateway::Installed(), nullptr);
  EXPECT_EQ(OfflineEndpointRegistry::Inst(), nullptr);
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_TRUE(OfflineGateway::Install(shared));
  EXPECT_EQ(OfflineGateway::Installed(), shared);
  engine::Application::SetDevelopmentBuild(false);
  EXPECT_EQ(OfflineGateway::Installed(), nullptr) << "not even one installed before";
}

}  // namespace
}  // namespace Corvane
