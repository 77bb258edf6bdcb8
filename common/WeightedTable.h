#pragma once

#include <stdexcept>
#include <vector>

namespace Corvane {

// An entry of a weighted pick: its relative weight.
class IWeighting {
 public:
  virtual ~IWeighting() = default;
  virtual float GetWeight() const = 0;
};

// An entry with a stored weight.
class BaseWeighting : public IWeighting {
 public:
  BaseWeighting() = default;
  explicit BaseWeighting(float weight) : Weight(weight) {}
  float GetWeight() const override { return Weight; }
  float Weight = 0.0f;
};

// A weighted random pick over entries that report a weight.
class WeightedTable {
 public:
  // One entry with its cumulative share.
  template <class P>
  struct WeightingThreshold {
    P Result;
    float Threshold = 0.0f;
  };

  // The first entry whose cumulative share (weight / sum, summed in single
  // precision) is greater than `roll`, a number in [0, 1) that the caller
  // draws; the last entry when none is (a roll of 1 or more, rounding of the
  // sum, or a zero sum). P is a pointer or smart pointer to an IWeighting.
  // An empty list throws std::invalid_argument.
  template <class P>
  static const P& GetResult(const std::vector<P>& tiers, double roll) {
    if (tiers.empty()) throw std::invalid_argument("weighted pick over an empty list");
    float sum = 0.0f;
    for (const P& t : tiers) sum += t->GetWeight();
    std::vector<WeightingThreshold<const P*>> thresholds;
    thresholds.reserve(tiers.size());
    float running = 0.0f;
    for (const P& t : tiers) {
      running += t->GetWeight() / sum;
      thresholds.push_back({&t, running});
    }
    for (const auto& w : thresholds) {
      if (static_cast<double>(w.Threshold) > roll) return *w.Result;
    }
    return tiers.back();
  }
};

}  // namespace Corvane
