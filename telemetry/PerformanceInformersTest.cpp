#include "telemetry/PerformanceInformers.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "platform/json/Json.h"

namespace Corvane {
namespace {

TEST(PerformanceReport, DurationsCountInTheirBuckets) {
  struct Case {
    double seconds;
    int32_t TimeThresholds::*bucket;
  };
  const Case cases[] = {{0.0, &TimeThresholds::Under20ms},  {0.02, &TimeThresholds::Under20ms},
                        {0.021, &TimeThresholds::Over20ms}, {0.04, &TimeThresholds::Over30ms},
                        {0.05, &TimeThresholds::Over40ms},  {0.06, &TimeThresholds::Over50ms},
                        {0.1, &TimeThresholds::Over60ms},   {0.5, &TimeThresholds::Over100ms},
                        {1.0, &TimeThresholds::Over500ms},  {1.01, &TimeThresholds::Over1000ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    TimeThresholds t;
    t.Count(c.seconds);
    EXPECT_EQ(t.*c.bucket, 1);
  }
}

TEST(PerformanceReport, FrameStatisticsAndTheirWorstTen) {
  FrameTimeInformer frames;
  frames.Clean();
  for (int i = 1; i <= 12; ++i) frames.Measure(i * 0.01);
  ClientPerformanceData data;
  frames.FinishReport(data);
  EXPECT_TRUE(frames.ReportComplete);
  EXPECT_EQ(data.WorstFrameTimes.front(), 0.12);
  EXPECT_EQ(data.WorstFrameTimes.back(), 0.03);
  EXPECT_NEAR(data.FrameTimeAvg, 0.065, 1e-6);
  EXPECT_NEAR(data.FrameTimeStdev, 0.0345205, 1e-5);
  EXPECT_EQ(data.TotalInteractiveFrames, 12);
  EXPECT_EQ(data.FrameTimeCounts.Under20ms, 2);
}

TEST(PerformanceReport, AReportWithoutFramesOrSamplesWritesZeroAndTheEmptyRange) {
  FrameTimeInformer frames;
  MemoryInformer memory;
  frames.Clean();
  memory.Clean();
  ClientPerformanceData data;
  frames.FinishReport(data);
  memory.FinishReport(data);
  EXPECT_EQ(data.FrameTimeAvg, 0.0f) << "0 frames: no division by zero";
  EXPECT_EQ(data.FrameTimeStdev, 0.0f);
  const auto json = boost::json::parse(platform::json::Write(data)).as_object();
  EXPECT_EQ(json.at("highReservedMb").to_number<double>(), 0.0);
  EXPECT_EQ(json.at("lowReservedMb").to_number<double>(), std::numeric_limits<double>::max());
  EXPECT_EQ(json.at("frameTimeCounts").as_object().size(), 9u);
  EXPECT_TRUE(json.contains("matchId"));
  EXPECT_EQ(json.at("worstAssetLoadTimes").as_array().size(), 10u);
}

TEST(PerformanceReport, OnlyBattleReportsWriteTheMatchAndAPauseMarksTheSuspension) {
  GeneralDataInformer general;
  ClientPerformanceData data;
  data.MatchID = "m1";
  general.Clean();
  general.OnPaused(true);
  PerformanceInformer::CurrentScene = "HUD";
  general.FinishReport(data);
  EXPECT_EQ(data.MatchID, "m1") << "kept from the battle before";
  EXPECT_TRUE(data.WasSuspended);
  PerformanceInformer::CurrentScene.clear();
}

}  // namespace
}  // namespace Corvane
