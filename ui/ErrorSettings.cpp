/*
 * Looks an error code up in the mapping and returns a copy of its entry, or nullopt when absent.
 */
#include "ui/ErrorSettings.h"

namespace Corvane {

std::optional<ErrorSettingsEntry> ErrorSettings::GetError(const std::string& /*requestType*/, ApiErrorCode code) const {
  const auto it = ApiErrorCodeMapping.find(code);
  if (it == ApiErrorCodeMapping.end()) return std::nullopt;
  return it->second;
}

}  // namespace Corvane
