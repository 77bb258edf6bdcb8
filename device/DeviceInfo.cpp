#include "device/DeviceInfo.h"

#include <cstdlib>
#include <string_view>

namespace Corvane {

std::optional<std::string> DeviceInfo::Locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view v(value);
    v = v.substr(0, v.find_first_of(".@"));
    if (v.empty() || v == "C" || v == "POSIX") return std::nullopt;
    return std::string(v);
  }
  return std::nullopt;
}

}  // namespace Corvane
