/*
 * Sends web calls to a local gateway by changing process-wide state in the constructor and undoing
 * it in the destructor. Nothing is saved beforehand: the destructor restores defaults, not earlier
 * values, so ending an inner route would also end the effect of an outer one.
 */
#include "app/LocalGatewayRouteTestSupport.h"

#include <memory>

#include "engine/Application.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/WebCallRegistry.h"
#include "platform/net/HttpClient.h"

namespace Corvane::Test {

LocalGatewayRoute::LocalGatewayRoute(uint16_t port, Preferences preferences) {
  engine::Application::SetDevelopmentBuild(true);
  if (preferences == Preferences::Local) {
    engine::Ref<ServerPreferences> prefs = ServerPreferences::Current();
    prefs->Env = Tolvar::Environment::local;
    prefs->GatewayIP = "127.0.0.1";
  }
  ServerPreferences::Settings().LocalPort = port;
  platform::net::HttpClientOptions plain;
  plain.allowPlainHttp = true;
  Tolvar::WebManager::WebCall<>::SetTransport(std::make_shared<const platform::net::HttpClient>(plain));
}

LocalGatewayRoute::~LocalGatewayRoute() {
  // Null drops the plain-http client, and later calls get the default transport again.
  Tolvar::WebManager::WebCall<>::SetTransport(nullptr);
  ServerPreferences::ResetForTesting();
  ServerPreferences::Settings() = ServerPreferences::Deployment{};
  engine::Application::SetDevelopmentBuild(false);
}

}  // namespace Corvane::Test
