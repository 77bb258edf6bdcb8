#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Config/Configuration.h"
#include "social/ISocialConnection.h"

namespace Corvane::Net::Brennic {

// The social connection over the publisher's platform SDK. Stand-in until the
// team social services land: it keeps its configuration and refresh token
// and refuses to connect, as with no realtime service reachable.
class QzpSocialConnection final : public ISocialConnection,
                                  public std::enable_shared_from_this<QzpSocialConnection> {
 public:
  QzpSocialConnection(::Brennic::Platform::Sdk::Config::Configuration configuration, std::string refreshToken);

  platform::promise::Promise<std::shared_ptr<ISocialConnection>> Connect() override;
  void Disconnect() override {}

  const ::Brennic::Platform::Sdk::Config::Configuration& configuration() const { return _configuration; }
  bool HasRefreshToken() const { return !_refreshToken.empty(); }

 private:
  ::Brennic::Platform::Sdk::Config::Configuration _configuration;
  std::string _refreshToken;
};

}  // namespace Corvane::Net::Brennic
