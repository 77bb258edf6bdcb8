/*
 * Tests the informers at two levels. The plain tests call Clean, feed values by hand and look at
 * the record that FinishReport fills, with no scenes or frames. The ReportedScene fixture runs a
 * reporter on a staged engine with its own clock, so that scene loads, frames and a pause drive
 * the informers, and reads the JSON that was sent.
 */
#include "telemetry/PerformanceInformers.h"

#include <limits>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/json/Json.h"
#include "telemetry/PerformanceReporter.h"

namespace Corvane {
namespace {

TEST(PerformanceReport, DurationsCountInTheirBuckets) {
  struct Case {
    double seconds;
    int32_t TimeThresholds::*bucket;
  };
  // Mostly the upper limits themselves, which belong to the lower bucket, with 0.021 and 1.01 just
  // past one. The member pointer names the counter that must have gone up.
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
  // The sum is 0.78, so the average is 0.78 / 12 = 0.065; the deviation is 0.01 times the root of
  // (144 - 1) / 12, about 0.03452. The two shortest frames drop out of the worst ten, leaving 0.12
  // down to 0.03.
  for (int i = 1; i <= 12; ++i) frames.Measure(i * 0.01);
  ClientPerformanceData data;
  frames.FinishReport(data);
  EXPECT_TRUE(frames.ReportComplete);
  EXPECT_EQ(data.WorstFrameTimes.front(), 0.12);
  EXPECT_EQ(data.WorstFrameTimes.back(), 0.03);
  EXPECT_NEAR(data.FrameTimeAvg, 0.065, 1e-6);
  EXPECT_NEAR(data.FrameTimeStdev, 0.0345205, 1e-5);
  // Clean leaves the informer in the not-loading state, so all twelve frames count as interactive.
  EXPECT_EQ(data.TotalInteractiveFrames, 12);
  // 0.01 and 0.02, the latter because the limit is inclusive.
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
  // The low mark keeps its starting value when no sample was taken, and has to survive being
  // written and parsed.
  EXPECT_EQ(json.at("lowReservedMb").to_number<double>(), std::numeric_limits<double>::max());
  EXPECT_EQ(json.at("frameTimeCounts").as_object().size(), 9u);
  // The key is written even though no match id was set.
  EXPECT_TRUE(json.contains("matchId"));
  EXPECT_EQ(json.at("worstAssetLoadTimes").as_array().size(), 10u);
}

TEST(PerformanceReport, OnlyBattleReportsWriteTheMatchAndAPauseMarksTheSuspension) {
  GeneralDataInformer general;
  ClientPerformanceData data;
  data.MatchID = "m1";
  general.Clean();
  general.OnPaused(true);
  // The name does not contain "Battle", so Report leaves the MatchID set above alone.
  PerformanceInformer::CurrentScene = "HUD";
  general.FinishReport(data);
  EXPECT_EQ(data.MatchID, "m1") << "kept from the battle before";
  EXPECT_TRUE(data.WasSuspended);
  // CurrentScene is static and shared by all informers, so it would carry over into later tests.
  PerformanceInformer::CurrentScene.clear();
}

// An engine whose clock read 10 s when it started (as a clock shared with an
// earlier engine does), with a load screen and a menu scene, and a reporter
// timing the scene and its load screen.
class ReportedScene : public ::testing::Test {
 protected:
  // 50 frames make one second.
  static constexpr float kStep = 0.02f;
  static Corvane::Test::Stage::Options Started() {
    Corvane::Test::Stage::Options options;
    options.clockStart = 10.0;
    options.buildScenes = {engine::SceneDef{"Scenes/LoadScreen.scene", {}},
                           engine::SceneDef{"Scenes/Menu.scene", {}}};
    return options;
  }
  ReportedScene() : stage(Started()) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Reporter");
    // The object stays inactive while the reporter is set up, so that it begins its work with the
    // gateway source and the informers in place.
    g->SetActive(false);
    reporter = g->AddComponent<PerformanceReporter>();
    reporter->GiveWebManager([] { return nullptr; });  // no gateway in these tests
    reporter->EnabledInformers = {std::make_shared<LoadingTimesInformer>(),
                                  std::make_shared<LoadingScreenInformer>()};
    g->SetActive(true);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) stage.Frame(kStep);
  }
  // Loads a scene alone; the frame that completes it counts.
  void Load(const char* scene) {
    // The request takes effect during the next frame, so one frame is run here.
    engine::SceneManager::LoadScene(scene);
    Frames(1);
  }

  Corvane::Test::Stage stage;
  engine::Ref<PerformanceReporter> reporter;
};

TEST_F(ReportedScene, APausedSceneReportsTheTimeBeforeThePausePlusTheTimeAfterIt) {
  Load("LoadScreen");
  Frames(1);    // the report begins a frame after the load
  Frames(100);  // 2 s
  stage.engine().SetApplicationPause(true);
  // Only the clock moves, with no frame run. If this time were counted, the durations would be 603
  // s and not 3 s.
  stage.clock().Advance(600);  // in the background
  stage.engine().SetApplicationPause(false);
  Frames(49);
  Load("Menu");  // with the frame of the load: 1 s
  ASSERT_EQ(reporter->SentReports().size(), 1u);
  const auto report = boost::json::parse(reporter->SentReports()[0]).as_object();
  EXPECT_EQ(report.at("sceneName"), "LoadScreen");
  // 100 frames before the pause and 50 after it, at 0.02 s, make 2 + 1 = 3 s. If the clock's 10 s
  // start were not subtracted, the resume mark would lie 10 s too late and the result would be -7.
  // The tolerance is a tenth of a frame, so one frame too many or too few fails.
  EXPECT_NEAR(report.at("sceneDuration").to_number<double>(), 3.0, 2e-3);
  EXPECT_NEAR(report.at("loadScreenDuration").to_number<double>(), 3.0, 2e-3);
}

}  // namespace
}  // namespace Corvane
