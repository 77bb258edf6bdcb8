#pragma once

#include <string>
#include <string_view>

#include "platform_sdk/Config/Configuration.h"

namespace Brennic::Platform::Sdk::HttpUtilities {

// "https://" + the platform host + "/" + path (path already escaped).
inline std::string PlatformUrl(const Config::Configuration& configuration, std::string_view path) {
  return "https://" + configuration.PlatformURL + "/" + std::string(path);
}

inline std::string Bearer(std::string_view token) { return "Bearer " + std::string(token); }
inline std::string BasicClientAuth(const Config::Configuration& configuration) {
  return "Basic " + configuration.BasicAuthBase64;
}

}  // namespace Brennic::Platform::Sdk::HttpUtilities
