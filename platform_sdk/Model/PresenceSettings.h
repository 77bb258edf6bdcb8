#pragma once

#include <string>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

// The player's social mode.
struct PresenceSettings {
  static constexpr const char* SocialMode_PUBLIC = "PUBLIC";
  static constexpr const char* SocialMode_PRIVATE = "PRIVATE";
  static constexpr const char* SocialMode_STREAM = "STREAM";

  std::string SocialMode;
  friend bool operator==(const PresenceSettings&, const PresenceSettings&) = default;
};
BOOST_DESCRIBE_STRUCT(PresenceSettings, (), (SocialMode))
CORVANE_JSON(PresenceSettings, CamelCase)

struct UpdatePresenceSettingsRequest {
  std::string SocialMode;
  UpdatePresenceSettingsRequest& WithSocialMode(const std::string& mode) {
    SocialMode = mode;
    return *this;
  }
};
BOOST_DESCRIBE_STRUCT(UpdatePresenceSettingsRequest, (), (SocialMode))
CORVANE_JSON(UpdatePresenceSettingsRequest, CamelCase)

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::PresenceSettings);
