#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The payload of the gateway's heartbeat reply (inside the response envelope).
struct HeartbeatModel {
  // Seconds to wait before the next heartbeat.
  int32_t HeartbeatIntervalSeconds = 0;
  // The server's time, milliseconds since 1970-01-01 00:00 UTC.
  double EpochMilliseconds = 0;
  // The time-travel offset the server applies to this player: together one
  // span of days, hours and minutes (zero: none).
  int32_t TimeOffsetMinutes = 0;
  int32_t TimeOffsetHours = 0;
  int32_t TimeOffsetDays = 0;
};
BOOST_DESCRIBE_STRUCT(HeartbeatModel, (),
                      (HeartbeatIntervalSeconds, EpochMilliseconds, TimeOffsetMinutes, TimeOffsetHours,
                       TimeOffsetDays))
// {"heartbeatIntervalSeconds":30,"epochMilliseconds":1.7e12,"timeOffsetMinutes":0,...}
CORVANE_JSON(HeartbeatModel, CamelCase)

}  // namespace Corvane
