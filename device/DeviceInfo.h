#pragma once

#include <optional>
#include <string>

namespace Corvane {

// What the device tells about itself.
class DeviceInfo {
 public:
  // The device's locale as the platform reports it ("pt_PT", "en-US"); absent
  // when it gives none. On this platform: the locale of the process's
  // environment (LC_ALL, else LC_MESSAGES, else LANG) without its encoding
  // and modifier ("pt_PT.UTF-8@euro" gives "pt_PT"); "C", "POSIX" and empty
  // values give none.
  static std::optional<std::string> Locale();
};

}  // namespace Corvane
