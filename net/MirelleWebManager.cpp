#include "net/MirelleWebManager.h"

#include "Scripts/Account/SessionService.h"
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
  if (prefs->ForceLatestConfig) return "latest";
  if (!prefs->AppVersion.empty()) return prefs->AppVersion;
  return ApplicationVersion;
}

MirelleWebManager::MirelleWebManager(std::string configUri) {
  WebCall<>::SetTransport(std::make_shared<const platform::net::HttpClient>(ServerPreferences::TransportOptions()));
  ConfigService_ = std::make_unique<GatewayConfigService>(*this, std::move(configUri), kProtocolVersion, AppVersion(),
                                                          Platform(), "Android", "", "");
  SessionService_ = std::make_unique<Mirelle::Session::SessionService>(*this);
  MirelleWebHandler_ = std::make_shared<Corvane::MirelleWebHandler>(*SessionService_);
  MirelleHandlerChain_ = {ConfigService_->ConfigHandler, MirelleWebHandler_};
}

MirelleWebManager::~MirelleWebManager() = default;

std::shared_ptr<const GatewayConfig> MirelleWebManager::GetConfig() const {
  std::lock_guard lock(configMutex_);
  return Config_;
}

void MirelleWebManager::SetConfig(std::shared_ptr<const GatewayConfig> config) {
  std::lock_guard lock(configMutex_);
  Config_ = std::move(config);
}

MirelleWebManager::BaseUriGetter MirelleWebManager::PathKey(std::string (GatewayConfig::*accessor)() const) {
  return [accessor](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
    auto config = manager.GetConfig();
    if (!config) throw std::runtime_error("no gateway configuration");
    return ((*config).*accessor)();
  };
}

std::shared_ptr<IWebCallContext> MirelleWebManager::GetDefaultContext() const {
  std::lock_guard lock(contextMutex_);
  return DefaultContext_;
}

void MirelleWebManager::SetDefaultContext(std::shared_ptr<IWebCallContext> context) {
  std::lock_guard lock(contextMutex_);
  DefaultContext_ = std::move(context);
}

void MirelleWebManager::AddSessionHeader(WebRequest& request) { SessionService_->AddSessionHeader(request); }

std::shared_ptr<WebCall<GatewayConfig>> MirelleWebManager::CheckInternetConnection() {
  return WebCall<GatewayConfig>::Create(std::make_shared<CheckInternetRequestDefinition>(), nullptr,
                                        std::make_shared<JsonResponseReader<GatewayConfig>>(),
                                        {std::make_shared<BaseWebHandler>()});
}

}  // namespace Corvane
