#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the device says about itself: plain settable state, since the game
// runs headless. Defaults: the model "Linux PC" and the machine's physical
// memory in mebibytes (0 when the system does not tell). Main thread only.
class SystemInfo {
 public:
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);

  // Mebibytes of system memory; never below 0.
  static int32_t systemMemorySize();
  // Throws std::invalid_argument for a negative size.
  static void SetSystemMemorySize(int32_t mebibytes);

  // Tests: every value back to its default.
  static void Reset();
};

}  // namespace engine
