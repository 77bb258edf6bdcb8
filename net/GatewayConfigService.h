#pragma once

#include <memory>
#include <string>

#include "net/GatewayConfig.h"
#include "net/webmanager/CheckConfigHandler.h"
#include "net/webmanager/RequestDefinition.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {

// Fetches the gateway configuration and adds the configuration headers to
// every attempt of every gateway call.
class GatewayConfigService final : public Tolvar::WebManager::IConfigService<GatewayConfig> {
 public:
  // The configuration request: a GET with its own header set, one attempt,
  // 10-second time-outs.
  class ConfigRequestDefinition final : public Tolvar::WebManager::BaseRequestDefinition {
   public:
    ConfigRequestDefinition(std::string configUri, std::string protocolVersion, std::string appVersion,
                            GatewayConfig::ClientPlatform platform);
    Tolvar::WebManager::WebRequest BuildRequest() override;
    int32_t MaxRetries() const override { return 1; }

   private:
    std::string _configUri;
    std::string _protocolVersion;
    std::string _appVersion;
    GatewayConfig::ClientPlatform _platform;
  };

  GatewayConfigService(Tolvar::WebManager::IWebManager<GatewayConfig>& webManager, std::string configUri,
                       std::string protocolVersion, std::string appVersion, GatewayConfig::ClientPlatform platform,
                       std::string operatingSystem, std::string operatingSystemVersion, std::string deviceModel);

  void AddConfigHeaders(Tolvar::WebManager::WebRequest& request) override;
  std::shared_ptr<Tolvar::WebManager::WebCall<GatewayConfig>> UpdateConfig() override;

  std::shared_ptr<Tolvar::WebManager::CheckConfigHandler<GatewayConfig>> ConfigHandler;

 private:
  Tolvar::WebManager::IWebManager<GatewayConfig>* _webManager;
  std::string _configUri;
  std::string _appVersion;
  std::string _protocolVersion;
  GatewayConfig::ClientPlatform _platform;
  std::string _operatingSystem;
  std::string _operatingSystemVersion;
  std::string _deviceModel;
};

}  // namespace Corvane
