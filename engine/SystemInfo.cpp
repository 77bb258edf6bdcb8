/*
 * Answers from one process-wide state, made on first use with the machine's own memory size and
 * open to change by the setters.
 */
#include "engine/SystemInfo.h"

#include <unistd.h>

#include <limits>
#include <stdexcept>

namespace engine {

namespace {

int32_t MachineMemoryMiB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before the product, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes give
  // 16384.
  const long long mib = static_cast<long long>(pages) * pageSize / (1024 * 1024);
  return mib > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(mib);
}

struct SystemInfoState {
  std::string deviceModel = "Linux PC";
  // Measured anew for each state, so Reset() asks the machine again.
  int32_t memory = MachineMemoryMiB();
};

SystemInfoState& systemInfoState() {
  static SystemInfoState s;
  return s;
}

}  // namespace

// Refers to the live string, so a later SetDeviceModel or Reset changes what the caller reads.
const std::string& SystemInfo::deviceModel() { return systemInfoState().deviceModel; }
void SystemInfo::SetDeviceModel(std::string model) { systemInfoState().deviceModel = std::move(model); }

int32_t SystemInfo::systemMemorySize() { return systemInfoState().memory; }
void SystemInfo::SetSystemMemorySize(int32_t mebibytes) {
  if (mebibytes < 0)
    throw std::invalid_argument("system memory size " + std::to_string(mebibytes) + " is negative");
  systemInfoState().memory = mebibytes;
}

void SystemInfo::Reset() { systemInfoState() = SystemInfoState{}; }

}  // namespace engine
