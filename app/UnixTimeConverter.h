#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

#include <boost/json/value.hpp>

namespace Corvane {

// A UTC date and time in 100-nanosecond ticks.
using DateTimeTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTimeTicks>;

// The JSON form of date-time fields carried as Unix epoch milliseconds.
class UnixTimeConverter {
 public:
  static constexpr DateTime _epoch{};

  // Milliseconds since the epoch, with a fraction for sub-millisecond ticks,
  // as a raw JSON number (whole values as integers); an absent value as null.
  static boost::json::value WriteJson(const std::optional<DateTime>& value);
  // Null gives no value; otherwise the token must be a JSON integer of
  // milliseconds (platform::json::JsonError for anything else, a fraction
  // included).
  static std::optional<DateTime> ReadJson(const boost::json::value& reader);
};

}  // namespace Corvane
