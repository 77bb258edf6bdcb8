#include "net/GatewayConfigService.h"

#include "common/Log.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/ResponseReaders.h"

namespace Corvane {

using namespace Tolvar::WebManager;

GatewayConfigService::ConfigRequestDefinition::ConfigRequestDefinition(std::string configUri,
                                                                       std::string protocolVersion,
                                                                       std::string appVersion,
                                                                       GatewayConfig::ClientPlatform platform)
    : _configUri(std::move(configUri)),
      _protocolVersion(std::move(protocolVersion)),
      _appVersion(std::move(appVersion)),
      _platform(platform) {}

WebRequest GatewayConfigService::ConfigRequestDefinition::BuildRequest() {
  WebRequest request;
  request.method = "GET";
  request.url = _configUri;
  request.headers.Add("Protocol-Version", _protocolVersion);
  request.headers.Add("App-Version", _appVersion);
  request.headers.Add("Platform", ClientPlatformName(_platform));
  request.timeout = std::chrono::milliseconds(10000);
  return request;
}

GatewayConfigService::GatewayConfigService(IWebManager<GatewayConfig>& webManager,
                                           std::shared_ptr<const GatewayClientLifetime> lifetime,
                                           std::string configUri, std::string protocolVersion,
                                           std::string appVersion, GatewayConfig::ClientPlatform platform,
                                           std::string operatingSystem, std::string operatingSystemVersion,
                                           std::string deviceModel)
    : ConfigHandler(std::make_shared<CheckConfigHandler<GatewayConfig>>([lifetime]() -> WebCallBasePtr {
        return lifetime->With(
            [](IWebManager<GatewayConfig>& manager) { return manager.ConfigService().UpdateConfig(); });
      })),
      _webManager(&webManager),
      _lifetime(std::move(lifetime)),
      _configUri(std::move(configUri)),
      _appVersion(std::move(appVersion)),
      _protocolVersion(std::move(protocolVersion)),
      _platform(platform),
      _operatingSystem(std::move(operatingSystem)),
      _operatingSystemVersion(std::move(operatingSystemVersion)),
      _deviceModel(std::move(deviceModel)) {}

void GatewayConfigService::AddConfigHeaders(WebRequest& request) {
  auto config = _webManager->GetConfig();
  request.headers.Add("Config-Version", config ? config->Version : std::string());
  request.headers.Add("Protocol-Version", _protocolVersion);
  request.headers.Add("App-Version", _appVersion);
  request.headers.Add("Platform", ClientPlatformName(_platform));
  request.headers.Set("Accept", "application/json");
}

std::shared_ptr<WebCall<GatewayConfig>> GatewayConfigService::UpdateConfig() {
  auto call = WebCall<GatewayConfig>::Create(
      std::make_shared<ConfigRequestDefinition>(_configUri, _protocolVersion, _appVersion, _platform),
      nullptr, std::make_shared<JsonResponseReader<GatewayConfig>>(), {std::make_shared<BaseWebHandler>()});
  call->Transport = _webManager->Transport();
  call->OnComplete.Add([lifetime = _lifetime](WebCall<GatewayConfig>& done) {
    if (!lifetime->Alive()) {
      Tolvar::Log::Warn("GatewayConfigService", "A configuration arrived after the gateway client was gone");
      return;
    }
    lifetime->With([&](IWebManager<GatewayConfig>& manager) {
      manager.SetConfig(std::make_shared<const GatewayConfig>(done.Response));
    });
  });
  return call;
}

}  // namespace Corvane
