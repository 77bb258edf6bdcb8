#pragma once

#include <optional>
#include <string>

namespace Corvane {

// What the device tells about itself. Any thread may call these.
class DeviceInfo {
 public:
  static constexpr const char* Tag = "DeviceInfo";

  // The device's locale as the platform reports it ("pt_PT", "en-US"); absent
  // when it gives none. On this platform: the locale of the process's
  // environment (LC_ALL, else LC_MESSAGES, else LANG) without its encoding
  // and modifier ("pt_PT.UTF-8@euro" gives "pt_PT"); "C", "POSIX" and empty
  // values give none.
  static std::optional<std::string> Locale();
  // The device's id; absent when the platform gives none. On this platform:
  // the machine id (the first line of MachineIdPath, 1 to 128 letters and
  // digits, else none).
  static std::optional<std::string> DeviceID();
  // Whether the device has a network: on this platform, whether a network
  // interface other than the loopback is up and running.
  static bool IsOnline();

  // Where this platform keeps the machine id (tests point it elsewhere).
  static inline std::string MachineIdPath = "/etc/machine-id";
};

}  // namespace Corvane
