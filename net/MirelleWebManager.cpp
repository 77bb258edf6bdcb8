/*
 * Builds the gateway client and guards what its calls share. The constructor sets the default
 * transport, then makes the configuration service, the session service and the handler chain, in
 * an order that matters because the chain takes the configuration service's handler. Configuration
 * and call context are shared pointers swapped under their own mutexes, so a reader keeps the one
 * it took after a replacement.
 */
#include "net/MirelleWebManager.h"

#include "Scripts/Account/SessionService.h"
#include "common/HandshakeKeys.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/BaseWebHandler.h"

namespace Corvane {

using namespace Tolvar::WebManager;

namespace {

// A GET of the public connectivity-check address: one attempt, 10 seconds.
class CheckInternetRequestDefinition final : public BaseRequestDefinition {
 public:
  WebRequest BuildRequest() override {
    WebRequest request;
    request.method = "GET";
    request.url = ServerPreferences::Settings().ConnectivityCheckUrl;
    request.timeout = std::chrono::milliseconds(10000);
    return request;
  }
  int32_t MaxRetries() const override { return 1; }
};

}  // namespace

std::string MirelleWebManager::AppVersion() {
  auto prefs = ServerPreferences::Current();
  // The flag wins over a configured version: with both set the answer is "latest".
  if (prefs->ForceLatestConfig) return "latest";
  if (!prefs->AppVersion.empty()) return prefs->AppVersion;
  return ApplicationVersion;
}

MirelleWebManager::MirelleWebManager(std::string configUri) {
  WebCall<>::SetTransport(
      std::make_shared<const platform::net::HttpClient>(ServerPreferences::TransportOptions()));
  _configService = std::make_unique<GatewayConfigService>(*this, _lifetime, std::move(configUri),
                                                          std::string(SharedConstants::ProtocolVersion),
                                                          AppVersion(), Platform(), "Android", "", "");
  _sessionService = std::make_unique<Mirelle::Session::SessionService>(*this);
  _mirelleWebHandler = std::make_shared<Corvane::MirelleWebHandler>(_lifetime);
  _mirelleHandlerChain = {_configService->ConfigHandler, _mirelleWebHandler};
}

// Runs before the members are destroyed, so no hook enters through the lifetime while the services
// are torn down.
MirelleWebManager::~MirelleWebManager() { _lifetime->End(); }

std::shared_ptr<const GatewayConfig> MirelleWebManager::GetConfig() const {
  std::lock_guard lock(_configMutex);
  return _config;
}

void MirelleWebManager::SetConfig(std::shared_ptr<const GatewayConfig> config) {
  std::lock_guard lock(_configMutex);
  _config = std::move(config);
}

MirelleWebManager::BaseUriGetter MirelleWebManager::PathKey(std::string (GatewayConfig::*accessor)() const) {
  // The getter looks the configuration up at each call, so a retry after a refetch uses the new
  // address.
  return [accessor](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
    auto config = manager.GetConfig();
    if (!config) throw std::runtime_error("no gateway configuration");
    return ((*config).*accessor)();
  };
}

std::shared_ptr<IWebCallContext> MirelleWebManager::GetDefaultContext() const {
  std::lock_guard lock(_contextMutex);
  return _defaultContext;
}

void MirelleWebManager::SetDefaultContext(std::shared_ptr<IWebCallContext> context) {
  std::lock_guard lock(_contextMutex);
  _defaultContext = std::move(context);
}

void MirelleWebManager::AddSessionHeader(WebRequest& request) { _sessionService->AddSessionHeader(request); }

std::shared_ptr<WebCall<GatewayConfig>> MirelleWebManager::CheckInternetConnection() {
  // No writer and the base handler instead of the game chain: the probe needs neither
  // configuration nor session.
  auto call = WebCall<GatewayConfig>::Create(std::make_shared<CheckInternetRequestDefinition>(), nullptr,
                                             std::make_shared<JsonResponseReader<GatewayConfig>>(),
                                             {std::make_shared<BaseWebHandler>()});
  call->Transport = _transport;
  return call;
}

}  // namespace Corvane
