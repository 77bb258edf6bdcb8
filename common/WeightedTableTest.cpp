/*
 * Checks the weighted pick with fixed rolls of known outcome, then with seeded rolls whose counts
 * must follow the weights. Results are compared as pointers, so an entry of equal weight does not
 * pass for the expected one.
 */
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/WeightedTable.h"
#include "engine/math/RandomState.h"

namespace Corvane {
namespace {

std::vector<std::shared_ptr<IWeighting>> Tiers(std::initializer_list<float> weights) {
  std::vector<std::shared_ptr<IWeighting>> out;
  for (float w : weights) out.push_back(std::make_shared<BaseWeighting>(w));
  return out;
}

// Weights 1, 1, 2 give thresholds 0.25, 0.5 and 1; a roll of 0.5 is not below 0.5, so it lands on
// index 2. Weights 0, 0 divide zero by zero, no NaN threshold exceeds the roll, and the last entry
// is returned. A roll of -0.1 is below even a zero threshold, so an entry of weight 0 wins.
TEST(WeightedTableTest, PicksTheFirstThresholdAboveTheRoll) {
  struct Case {
    std::vector<float> weights;
    double roll;
    int expected;
  } cases[] = {
      {{1, 1, 2}, 0.2, 0},  {{1, 1, 2}, 0.3, 1},  {{1, 1, 2}, 0.5, 2}, {{1, 1, 2}, 0.99, 2},
      {{1, 1, 2}, 1.0, 2},  {{0, 5}, 0.0, 1},     {{0, 0}, 0.3, 1},    {{3, 0}, 0.99, 0},
      {{0, 5}, -0.1, 0},    {{2, 0, 2}, 0.5, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<IWeighting>> tiers;
    for (float w : c.weights) tiers.push_back(std::make_shared<BaseWeighting>(w));
    EXPECT_EQ(WeightedTable::GetResult(tiers, c.roll), tiers[static_cast<std::size_t>(c.expected)])
        << "roll " << c.roll << " over " << c.weights.size() << " tiers";
  }
  EXPECT_THROW(WeightedTable::GetResult(std::vector<IWeighting*>{}, 0.5), std::invalid_argument);
}

TEST(WeightedTableTest, SeededRollsFollowTheWeights) {
  const auto tiers = Tiers({1, 1, 2});
  engine::RandomState random;
  random.InitState(1234);
  std::array<int, 3> counts{};
  for (int i = 0; i < 4000; ++i) {
    double roll = random.value();
    if (roll >= 1.0) roll = std::nextafter(1.0, 0.0);
    const auto& pick = WeightedTable::GetResult(tiers, roll);
    for (std::size_t t = 0; t < tiers.size(); ++t) counts[t] += pick == tiers[t];
  }
  // 4000 rolls at shares of 1/4, 1/4 and 1/2.
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[2], 2000, 150);

  engine::RandomState again;
  again.InitState(1234);
  // random has already drawn 4000 values; both generators must restart from the same seed.
  random.InitState(1234);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(WeightedTable::GetResult(tiers, random.value()), WeightedTable::GetResult(tiers, again.value()));
  }
}

}  // namespace
}  // namespace Corvane
