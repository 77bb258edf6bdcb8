/*
 * Turns error codes into text and instantiates the JSON conversions that the header declares
 * extern.
 */
#include "net/ApiResponse.h"
#include "platform/json/Json.h"

namespace Corvane {

std::string ApiErrorCodeText(ApiErrorCode code) {
  std::string_view name = ApiErrorCodeName(code);
  // An empty name marks a number outside the enum.
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<int32_t>(code));
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::ApiError);
PLATFORM_JSON_INSTANTIATE(std::optional<Corvane::ApiError>);
PLATFORM_JSON_INSTANTIATE(Corvane::ApiResponse<boost::json::value>);

PLATFORM_JSON_INSTANTIATE(Corvane::PayloadResponse);
