/*
 * Sets the private ready flag on the application's gateway component, adding that component first
 * if needed, without running any fetch.
 */
#include "net/GatewayReadinessTestSupport.h"

#include "client/CorvaneApp.h"
#include "net/GatewayConfiguration.h"

namespace Corvane::Test {

void GatewayReadiness::MarkReady() {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app) return;
  if (!app->GatewayConfig) app->GatewayConfig = app->gameObject().AddComponent<GatewayConfiguration>();
  app->GatewayConfig->_isReady = true;
}

}  // namespace Corvane::Test
