#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// A histogram of durations in nine buckets; a duration on a bound counts in
// the lower bucket (0.02 s is under 20 ms, 1.0 s is over 500 ms).
struct TimeThresholds {
  int32_t Under20ms = 0;
  int32_t Over20ms = 0;
  int32_t Over30ms = 0;
  int32_t Over40ms = 0;
  int32_t Over50ms = 0;
  int32_t Over60ms = 0;
  int32_t Over100ms = 0;
  int32_t Over500ms = 0;
  int32_t Over1000ms = 0;

  void Count(double seconds);
};
BOOST_DESCRIBE_STRUCT(TimeThresholds, (),
                      (Under20ms, Over20ms, Over30ms, Over40ms, Over50ms, Over60ms, Over100ms, Over500ms,
                       Over1000ms))
CORVANE_JSON(TimeThresholds, CamelCase)

// The per-scene performance report as posted. Members no running informer
// writes keep their last value between reports.
struct ClientPerformanceData {
  std::optional<std::string> SceneName;
  std::optional<std::string> MatchID;
  bool WasSuspended = false;
  float SceneDuration = 0;       // seconds
  float LoadScreenDuration = 0;  // seconds
  std::vector<double> WorstAssetLoadTimes = std::vector<double>(10, 0.0);
  TimeThresholds AssetLoadTimeCounts;
  std::vector<double> WorstFrameTimes = std::vector<double>(10, 0.0);  // seconds, largest first
  TimeThresholds FrameTimeCounts;
  float FrameTimeStdev = 0;
  float FrameTimeAvg = 0;
  TimeThresholds InteractiveFrameTimeCounts;
  int32_t TotalInteractiveFrames = 0;
  double HighReservedMb = 0;
  double LowReservedMb = 0;
};
BOOST_DESCRIBE_STRUCT(ClientPerformanceData, (),
                      (SceneName, MatchID, WasSuspended, SceneDuration, LoadScreenDuration,
                       WorstAssetLoadTimes, AssetLoadTimeCounts, WorstFrameTimes, FrameTimeCounts,
                       FrameTimeStdev, FrameTimeAvg, InteractiveFrameTimeCounts, TotalInteractiveFrames,
                       HighReservedMb, LowReservedMb))
CORVANE_JSON(ClientPerformanceData, CamelCase, (MatchID, Name("matchId")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::TimeThresholds);
PLATFORM_JSON_EXTERN(Corvane::ClientPerformanceData);
