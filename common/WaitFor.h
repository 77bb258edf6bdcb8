#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "common/Format.h"
#include "common/WaitForFrames.h"
#include "engine/routine/Enumerator.h"

// Shared wait objects for frame-stepped routines, so that routines waiting
// once per frame or once per second allocate nothing after the first call:
//
//   co_await WaitFor::Seconds(0.5f);        // scaled game time
//   co_await WaitFor::SecondsRealtime(5);   // real time, runs at time scale 0
//   co_await WaitFor::Frames(3);
//   co_await WaitFor::NextFrame;
//
// The same length always returns the same object; deadlines are kept per
// waiting routine, so routines sharing one object never share a deadline.
// Pools are keyed by exact value, never shrink, and warn (engine warning) once
// per new entry past 1000 entries. Main thread only.
class WaitFor {
 public:
  using SecondsWait = engine::Yield;
  using SecondsMap = std::unordered_map<float, std::unique_ptr<SecondsWait>>;
  using FramesMap = std::unordered_map<int32_t, std::unique_ptr<WaitForFrames>>;

  static const engine::Yield& Seconds(float seconds);
  static const engine::Yield& SecondsRealtime(float seconds);
  static const engine::Yield& Frames(int32_t numberframes);
  // The pooled object behind Frames(n).
  static const WaitForFrames& FramesObject(int32_t numberframes);

  // Never keeps waiting: a routine that yields it goes on at the next frame.
  static inline const engine::Yield NextFrame{engine::NextFrame{}};
  // Ends at the next fixed (physics) step.
  static inline const engine::Yield FixedStep{engine::FixedStep{}};
  // Ends when the current frame has been rendered.
  static inline const engine::Yield EndOfFrame{engine::EndOfFrame{}};

  static constexpr std::size_t kPoolWarningSize = 1000;

  // Makers of new pool entries.
  static inline std::function<std::unique_ptr<SecondsWait>(float)> WaitForSecondsConstructor =
      [](float s) { return std::make_unique<SecondsWait>(engine::Seconds{s}); };
  static inline std::function<std::unique_ptr<SecondsWait>(float)> WaitForSecondsRealtimeConstructor =
      [](float s) { return std::make_unique<SecondsWait>(engine::RealtimeSeconds{s}); };
  static inline std::function<std::unique_ptr<WaitForFrames>(int32_t)> WaitForFramesConstructor =
      [](int32_t n) { return std::make_unique<WaitForFrames>(n); };

  // The lookup shared by the pools: the pooled object of `value`, made with
  // `constructor` (and stored) when missing.
  template <class T1, class T2>
  static T2& GetOrCreate(std::unordered_map<T1, std::unique_ptr<T2>>& map, T1 value,
                         const std::function<std::unique_ptr<T2>(T1)>& constructor) {
    auto it = map.find(value);
    if (it != map.end()) return *it->second;
    std::unique_ptr<T2> made = constructor(value);
    T2& ref = *made;
    map.emplace(value, std::move(made));
    if (map.size() > kPoolWarningSize) WarnPoolSize(KeyTypeName<T1>(), map.size(), Corvane::FormatArg(value));
    return ref;
  }

  static const SecondsMap& SecondsCache() { return secondsCache(); }
  static const SecondsMap& SecondsRealtimeCache() { return secondsRealtimeCache(); }
  static const FramesMap& FramesCache() { return framesCache(); }

 private:
  template <class T>
  static constexpr std::string_view KeyTypeName() {
    if constexpr (std::is_same_v<T, float>) return "float";
    else return "int";
  }
  static void WarnPoolSize(std::string_view keyType, std::size_t entries, const Corvane::FormatArg& value);
  static SecondsMap& secondsCache();
  static SecondsMap& secondsRealtimeCache();
  static FramesMap& framesCache();
};
