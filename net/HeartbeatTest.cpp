#include "net/Heartbeat.h"

#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "common/Utils.h"
#include "engine/GameObject.h"

namespace Corvane {
namespace {

// Each reply in turn, the wait that follows it and whether it adds a warning.
// An interval under the minimum is a failed heartbeat's wait, reported once
// for each run of such replies.
TEST(HeartbeatTest, AnIntervalUnderTheMinimumWaitsTheRetryTimeWithOneWarning) {
  Corvane::Test::Stage stage;
  engine::Ref<Heartbeat> beat = engine::GameObject::Create("Heartbeat")->AddComponent<Heartbeat>();
  ASSERT_EQ(beat->_timeRetryIfRequestIsFaulted, 60);

  struct Step {
    std::optional<int32_t> interval;  // none: the request failed
    float wait;
    bool warns;
  };
  const Step steps[] = {
      {30, 30, false},
      {Heartbeat::kMinIntervalSeconds, static_cast<float>(Heartbeat::kMinIntervalSeconds), false},
      {0, 60, true},
      {-30, 60, false},
      {std::numeric_limits<int32_t>::min(), 60, false},
      {std::nullopt, 60, false},
      {30, 30, false},
      {-1, 60, true},
  };
  std::size_t warnings = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.interval ? std::to_string(*step.interval) : std::string("failed"));
    std::optional<HeartbeatModel> record;
    if (step.interval) {
      record.emplace();
      record->HeartbeatIntervalSeconds = *step.interval;
    }
    EXPECT_EQ(beat->NextWaitSeconds(record), step.wait);
    std::size_t now = 0;
    for (const auto& line : stage.log().lines()) now += line.level == Tolvar::Log::Level::Warn ? 1 : 0;
    EXPECT_EQ(now - warnings, step.warns ? 1u : 0u);
    warnings = now;
  }
  beat->_timeRetryIfRequestIsFaulted = 45;
  EXPECT_EQ(beat->NextWaitSeconds(HeartbeatModel{}), 45.0f) << "a missing interval reads as 0";
  Utils::ServerEpochMs = nullptr;
}

}  // namespace
}  // namespace Corvane
