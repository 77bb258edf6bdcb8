/*
 * Drives the static quality settings through level changes, new level names and the vertical-sync
 * clamp, and checks the values, the change event and the logged errors.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "engine/KernelTestSupport.h"

namespace engine {
namespace {

class Quality : public ::testing::Test, public test::KernelTest {
 protected:
  // The settings are static, so without this reset one test's levels would reach the next.
  ~Quality() override { QualitySettings::Reset(); }
};

TEST_F(Quality, LevelsAreNamedAndAChangeIsAnnouncedOnce) {
  const std::vector<std::string> expected = {"VeryLowQuality", "LowQuality", "StandardQuality", "HighQuality",
                                             "VeryHighQuality"};
  EXPECT_EQ(QualitySettings::names(), expected);
  std::vector<std::pair<int32_t, int32_t>> changes;
  QualitySettings::activeQualityLevelChanged().Add(
      [&changes](int32_t from, int32_t to) { changes.emplace_back(from, to); });
  QualitySettings::SetQualityLevel(4);
  // Repeating level 4 is no change, and 5 and -1 lie outside 0..4: one event and two errors.
  QualitySettings::SetQualityLevel(4);
  QualitySettings::SetQualityLevel(5);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{2, 4}}));
  EXPECT_EQ(log().Count(LogType::Error), 2u);

  // Neither index 4 nor its name survives, so the last level, 2 - 1 = 1, becomes current.
  QualitySettings::SetNames({"Low", "High"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_THROW(QualitySettings::SetNames({}), std::invalid_argument);
  QualitySettings::SetVSyncCount(9);
  EXPECT_EQ(QualitySettings::vSyncCount(), 4);
}

}  // namespace
}  // namespace engine
