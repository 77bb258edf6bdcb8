#include "common/WaitFor.h"
#include "common/Log.h"

#include <cmath>
#include <limits>

WaitFor::SecondsMap& WaitFor::secondsCache() {
  static SecondsMap m;
  return m;
}

WaitFor::SecondsMap& WaitFor::secondsRealtimeCache() {
  static SecondsMap m;
  return m;
}

WaitFor::FramesMap& WaitFor::framesCache() {
  static FramesMap m;
  return m;
}

// NaN equals no key, so a pool lookup would add an entry on every call: each
// pool keeps one object for it outside the map, and the scheduler reads its
// length (as 0, with an error line) like any other NaN wait.
const engine::Yield& WaitFor::Seconds(float seconds) {
  static const SecondsWait nan{engine::Seconds{std::numeric_limits<float>::quiet_NaN()}};
  if (std::isnan(seconds)) return nan;
  return GetOrCreate(secondsCache(), seconds, WaitForSecondsConstructor);
}

const engine::Yield& WaitFor::SecondsRealtime(float seconds) {
  static const SecondsWait nan{engine::RealtimeSeconds{std::numeric_limits<float>::quiet_NaN()}};
  if (std::isnan(seconds)) return nan;
  return GetOrCreate(secondsRealtimeCache(), seconds, WaitForSecondsRealtimeConstructor);
}

const WaitForFrames& WaitFor::FramesObject(int32_t numberframes) {
  return GetOrCreate(framesCache(), numberframes, WaitForFramesConstructor);
}

const engine::Yield& WaitFor::Frames(int32_t numberframes) { return FramesObject(numberframes).wait(); }

void WaitFor::WarnPoolSize(std::string_view keyType, std::size_t entries, const Corvane::FormatArg& value) {
  Tolvar::Log::Warn("WaitFor", Corvane::Format("The cache size of the {0} object pool is getting large: {1} "
                                               "entries. New entry value: {2} seconds or frames.",
                                               keyType, entries, value));
}
