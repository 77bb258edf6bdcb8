#include "net/ApiResponse.h"

namespace Corvane {

std::string ApiErrorCodeText(ApiErrorCode code) {
  std::string_view name = ApiErrorCodeName(code);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<int32_t>(code));
}

}  // namespace Corvane
