#pragma once

#include <optional>
#include <string>

#include "engine/DataAsset.h"
#include "net/ApiErrorCodeMap.h"

namespace Corvane {

// The error-dialog settings: the texts to show for the gateway's error codes.
class ErrorSettings : public engine::DataAsset {
 public:
  ApiErrorCodeMap ApiErrorCodeMapping;

  // The entry for `code`; none when the code is not mapped. The request type
  // does not change the answer.
  std::optional<ErrorSettingsEntry> GetError(const std::string& requestType, ApiErrorCode code) const;
};

}  // namespace Corvane
