#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Brennic::Platform::Sdk::Model {

// The SDK's wall clock (UTC). Replaceable so that tests can set the time.
class UnixTime {
 public:
  using Source = std::function<std::chrono::system_clock::time_point()>;

  static std::chrono::system_clock::time_point Now();
  static int64_t NowSeconds();
  static int64_t NowMilliseconds();
  // An empty source puts the system clock back. Safe from any thread.
  static void SetSource(Source source);
};

}  // namespace Brennic::Platform::Sdk::Model
