#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk::PresenceManagement {

// The answer of the realtime service to "who is present on these channels".
struct HereNowResult {
  bool Error = false;
  int32_t StatusCode = 200;
  std::string ErrorText;
  // Member ids per channel.
  std::map<std::string, std::vector<std::string>> Members;
};

// The part of the realtime client that presence start-up uses.
class RealtimePresence {
 public:
  virtual ~RealtimePresence() = default;
  // Who is present on the channels, with member ids; settled on the main
  // thread.
  virtual platform::promise::Promise<HereNowResult> HereNow(const std::vector<std::string>& channels) = 0;
};

}  // namespace Brennic::Platform::Sdk::PresenceManagement
