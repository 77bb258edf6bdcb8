#include "social/QzpSocialConnection.h"

#include <stdexcept>

namespace Corvane::Net::Brennic {

QzpSocialConnection::QzpSocialConnection(::Brennic::Platform::Sdk::Config::Configuration configuration,
                                         std::string refreshToken)
    : _configuration(std::move(configuration)), _refreshToken(std::move(refreshToken)) {}

platform::promise::Promise<std::shared_ptr<ISocialConnection>> QzpSocialConnection::Connect() {
  return platform::promise::Promise<std::shared_ptr<ISocialConnection>>::Rejected(
      std::runtime_error("the realtime service is not available in this build"));
}

}  // namespace Corvane::Net::Brennic
