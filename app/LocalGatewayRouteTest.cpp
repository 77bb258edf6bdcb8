/*
 * Tests that LocalGatewayRoute switches the process-wide network settings when built and puts them
 * back when destroyed. Each test keeps the route in an inner block, so the checks after the block
 * see what its destructor leaves. One sends a request to a scripted gateway, the other checks that
 * preferences set beforehand survive the route's construction.
 */
#include "app/LocalGatewayRouteTestSupport.h"

#include <optional>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/Application.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebTransport.h"
#include "platform/net/HttpClient.h"
#include "tools/gateway/GatewayServer.h"

namespace Corvane::Test {
namespace {

using Tolvar::WebManager::WebCall;

// The route takes calls to the gateway while it lives and leaves nothing
// behind for the next test: the https-only transport, default preferences and
// deployment settings, a release build.
TEST(LocalGatewayRouteTest, CallsReachTheLocalGatewayUntilTheRouteEnds) {
  Stage stage;
  gateway::GatewayServer server;
  server.Script("/ping", gateway::ScriptedReply::Text("pong", 200));
  {
    LocalGatewayRoute route(server.port());
    EXPECT_TRUE(engine::Application::isDevelopmentBuild());
    const std::string uri = ServerPreferences::GetGatewayUri("/ping");
    EXPECT_EQ(uri, server.Url("/ping"));
    ASSERT_TRUE(WebCall<>::Transport());
    // The request is handed straight to the installed transport, so the reply shows that plain
    // http reaches the gateway without a WebCall being built.
    platform::net::HttpRequest request;
    request.url = uri;
    const platform::net::HttpResponse reply = WebCall<>::Transport()->Send(request);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "pong");
  }
  // Once the route has taken its transport away, Transport() answers with an HttpTransport whose
  // client options can be read; the cast gives null for another type.
  const auto* http = dynamic_cast<const Tolvar::WebManager::HttpTransport*>(WebCall<>::Transport().get());
  ASSERT_TRUE(http) << "back to the network's client";
  EXPECT_FALSE(http->Client().options().allowPlainHttp) << "back to the https-only client";
  EXPECT_FALSE(engine::Application::isDevelopmentBuild());
  EXPECT_EQ(ServerPreferences::Settings().LocalPort, ServerPreferences::Deployment{}.LocalPort);
  EXPECT_EQ(ServerPreferences::Current()->GatewayIP, "");
  server.Stop();
}

TEST(LocalGatewayRouteTest, LoadedPreferencesAreLeftAsTheyAre) {
  Stage stage;
  ServerPreferences::Current()->GatewayIP = "10.1.2.3";
  {
    // The port is only stored as a setting here. No request is sent, so nothing has to listen on
    // it.
    LocalGatewayRoute route(4321, LocalGatewayRoute::Preferences::AsLoaded);
    EXPECT_EQ(ServerPreferences::Current()->GatewayIP, "10.1.2.3");
    EXPECT_EQ(ServerPreferences::Settings().LocalPort, 4321);
  }
  // The destructor resets the preferences in both modes, so the address set before the route is
  // gone as well.
  EXPECT_EQ(ServerPreferences::Current()->GatewayIP, "") << "the stand-alone preferences are forgotten";
}

}  // namespace
}  // namespace Corvane::Test
