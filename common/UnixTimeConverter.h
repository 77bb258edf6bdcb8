#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

#include <boost/json/value.hpp>

#include "platform/json/JsonTraits.h"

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

// Date-time members of described records travel as epoch milliseconds; a null
// leaves the member as it was (std::optional members read null as empty).
template <>
struct platform::json::JsonTraits<Corvane::DateTime> {
  static void Read(const boost::json::value& j, Corvane::DateTime& out, const ReadOptions&) {
    if (auto v = Corvane::UnixTimeConverter::ReadJson(j)) out = *v;
  }
  static boost::json::value Write(const Corvane::DateTime& v, const WriteOptions&) {
    return Corvane::UnixTimeConverter::WriteJson(v);
  }
};
