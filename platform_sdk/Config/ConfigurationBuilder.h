/*
 * Assembles a configuration by chained calls, starting from the default endpoint paths. Settings
 * without a method here can be assigned on the finished object, whose fields are public.
 */
#pragma once

#include <string>

#include "platform_sdk/Config/Configuration.h"

namespace Brennic::Platform::Sdk::Config {

// Fills a fresh Configuration step by step.
class ConfigurationBuilder {
 public:
  // Sets both and recomputes BasicAuthBase64 from them.
  ConfigurationBuilder& WithClientCredentials(const std::string& clientID, const std::string& clientSecret) {
    configuration_.ClientID = clientID;
    configuration_.ClientSecret = clientSecret;
    // The constructor encoded the credentials it started with, so the encoded form must be rebuilt
    // here or requests would carry the old pair.
    configuration_.BasicAuthBase64 = Configuration::Base64(clientID + ":" + clientSecret);
    return *this;
  }
  ConfigurationBuilder& WithPlatformURL(const std::string& url) {
    configuration_.PlatformURL = url;
    return *this;
  }
  ConfigurationBuilder& WithInstallID(const std::string& installID) {
    configuration_.InstallID = installID;
    return *this;
  }
  ConfigurationBuilder& WithLanguageTranslationToken(const std::string& token) {
    configuration_.TranslationKey = token;
    return *this;
  }
  // A copy: later calls on the builder do not reach configurations already handed out.
  Configuration Result() const { return configuration_; }

 private:
  Configuration configuration_;
};

}  // namespace Brennic::Platform::Sdk::Config
