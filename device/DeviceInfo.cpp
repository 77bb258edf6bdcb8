/*
 * Answers each question directly from the system: the locale from environment variables, the id
 * from a small file and the network state from the interface list. The functions do not call one
 * another and keep no results between calls.
 */
#include "device/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace Corvane {

std::optional<std::string> DeviceInfo::Locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view v(value);
    v = v.substr(0, v.find_first_of(".@"));
    // The first variable with a value decides: LC_ALL=C gives none even when LANG holds pt_PT.
    if (v.empty() || v == "C" || v == "POSIX") return std::nullopt;
    return std::string(v);
  }
  return std::nullopt;
}

std::optional<std::string> DeviceInfo::DeviceID() {
  constexpr std::streamsize kMaxId = 128;
  std::ifstream file(MachineIdPath, std::ios::binary);
  if (!file) return std::nullopt;
  // One byte beyond the limit is read, so an overlong first line shows up as 129 characters and is
  // refused, not cut.
  std::string id(kMaxId + 1, '\0');
  file.read(id.data(), kMaxId + 1);
  id.resize(static_cast<size_t>(file.gcount()));
  id = id.substr(0, id.find('\n'));
  const bool valid = !id.empty() && std::ssize(id) <= kMaxId &&
                     std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
  if (!valid) return std::nullopt;
  return id;
}

bool DeviceInfo::IsOnline() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool online = false;
  for (const ifaddrs* entry = list; entry && !online; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    online = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return online;
}

}  // namespace Corvane
