/*
 * Converts between optional date-times and JSON numbers by counting ticks from the epoch, 10,000
 * to the millisecond. Whole milliseconds survive a write and a read, while a fraction that
 * WriteJson produces is refused by ReadJson.
 */
#include "common/UnixTimeConverter.h"

#include <limits>

#include "platform/json/JsonError.h"

namespace Corvane {

boost::json::value UnixTimeConverter::WriteJson(const std::optional<DateTime>& value) {
  if (!value) return nullptr;
  const int64_t ticks = (*value - _epoch).count();
  constexpr int64_t kTicksPerMs = 10'000;
  if (ticks % kTicksPerMs == 0) return ticks / kTicksPerMs;
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerMs);
}

std::optional<DateTime> UnixTimeConverter::ReadJson(const boost::json::value& reader) {
  if (reader.is_null()) return std::nullopt;
  int64_t ms = 0;
  if (reader.is_int64()) {
    ms = reader.as_int64();
  } else if (reader.is_uint64() && reader.as_uint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    ms = static_cast<int64_t>(reader.as_uint64());
  } else {
    throw platform::json::JsonError("expected an integer of epoch milliseconds");
  }
  // The cast to ticks multiplies by 10,000, so a larger count would overflow int64_t; the check
  // has to come first.
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10'000;
  if (ms > kLimit || ms < -kLimit) throw platform::json::JsonError("epoch milliseconds out of range");
  return _epoch + std::chrono::duration_cast<DateTimeTicks>(std::chrono::milliseconds(ms));
}

}  // namespace Corvane
