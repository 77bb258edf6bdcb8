/*
 * Keeps wait objects in one pool per kind, so that asking again for a length returns a reference
 * to the existing object. The public calls pick a pool and a constructor for GetOrCreate.
 */
#include "app/WaitFor.h"

#include "engine/Debug.h"

WaitFor::SecondsMap& WaitFor::secondsCache() {
  // Built at first use, so a wait asked for during static initialisation still finds a ready map.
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

const engine::Yield& WaitFor::Seconds(float seconds) {
  return GetOrCreate(secondsCache(), seconds, WaitForSecondsConstructor);
}

const engine::Yield& WaitFor::SecondsRealtime(float seconds) {
  return GetOrCreate(secondsRealtimeCache(), seconds, WaitForSecondsRealtimeConstructor);
}

const WaitForFrames& WaitFor::FramesObject(int32_t numberframes) {
  return GetOrCreate(framesCache(), numberframes, WaitForFramesConstructor);
}

const engine::Yield& WaitFor::Frames(int32_t numberframes) { return FramesObject(numberframes).wait(); }

void WaitFor::WarnPoolSize(std::string_view keyType, std::size_t entries, const Corvane::FormatArg& value) {
  engine::Debug::LogWarning(Corvane::Format(
      "The cache size of the {0} object pool is getting large: {1} entries. New entry value: {2} seconds or frames.",
      keyType, entries, value));
}
