#pragma once

#include <map>
#include <optional>

#include "engine/DataAsset.h"
#include "net/ErrorSettingsEntry.h"
#include "social/SocialSdkResponse.h"

using SocialSdkErrorCodeMap = std::map<Corvane::Net::SocialSdkErrorCode, Corvane::ErrorSettingsEntry>;

// The error dialogs of social calls: the texts to show per social error code.
// Placed in the scene and read by the social view models' popups.
class SocialSdkErrorSettings : public engine::DataAsset {
 public:
  SocialSdkErrorCodeMap SocialSdkErrorCodeMapping;

  // The entry for the code; none when the map has none.
  std::optional<Corvane::ErrorSettingsEntry> GetError(Corvane::Net::SocialSdkErrorCode code) const {
    auto it = SocialSdkErrorCodeMapping.find(code);
    if (it == SocialSdkErrorCodeMapping.end()) return std::nullopt;
    return it->second;
  }
};
