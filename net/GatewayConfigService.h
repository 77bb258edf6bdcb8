#pragma once

#include <memory>
#include <string>

#include "net/GatewayClientLifetime.h"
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

  // lifetime is the gateway client's (webManager's): the configuration fetch
  // that a stale-configuration reply asks for is made only while it lives, and
  // a fetch that ends after the client is gone installs nothing.
  GatewayConfigService(Tolvar::WebManager::IWebManager<GatewayConfig>& webManager,
                       std::shared_ptr<const GatewayClientLifetime> lifetime, std::string configUri,
                       std::string protocolVersion, std::string appVersion,
                       GatewayConfig::ClientPlatform platform, std::string operatingSystem,
                       std::string operatingSystemVersion, std::string deviceModel);

  // Reads the client: call it within the client's lifetime.
  void AddConfigHeaders(Tolvar::WebManager::WebRequest& request) override;
  std::shared_ptr<Tolvar::WebManager::WebCall<GatewayConfig>> UpdateConfig() override;

  std::shared_ptr<Tolvar::WebManager::CheckConfigHandler<GatewayConfig>> ConfigHandler;

 private:
  Tolvar::WebManager::IWebManager<GatewayConfig>* _webManager;
  std::shared_ptr<const GatewayClientLifetime> _lifetime;
  std::string _configUri;
  std::string _appVersion;
  std::string _protocolVersion;
  GatewayConfig::ClientPlatform _platform;
  std::string _operatingSystem;
  std::string _operatingSystemVersion;
  std::string _deviceModel;
};

}  // namespace Corvane
