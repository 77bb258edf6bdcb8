#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/pools/CardAnalyzers.h"

namespace Corvane {

// One tier of a weighted category: its predicate and its share of the
// category's total weight.
struct WeightedFilter {
  std::shared_ptr<ICardAnalyzer> Filter;
  float Weight = 0.0f;
};

// Anything with a relative weight.
class IWeighting {
 public:
  virtual ~IWeighting() = default;
  virtual float GetWeight() const = 0;
};

// A card of a pool and its relative weight (not scaled to a sum of 1).
struct CardWeight : IWeighting {
  CardWeight(float weight, const CardQueryData* card) : Weight(weight), CardInfo(card) {}
  float Weight = 1.0f;
  const CardQueryData* CardInfo = nullptr;
  float GetWeight() const override { return Weight; }
};

// The steps of a card pool query over the canon card data.
class CardPoolQuery {
 public:
  // The records that pass every predicate, in input order; a record's test
  // stops at its first failing predicate.
  static std::vector<const CardQueryData*> GetMatches(
      const std::vector<const CardQueryData*>& cards,
      const std::vector<std::shared_ptr<ICardAnalyzer>>& rules);
  // Every card starts at weight 1; each filter's weight is split evenly
  // over the cards it matches, and the factors of all filters multiply (in
  // single precision, the quotient first). A record given twice is refused
  // (std::invalid_argument): its weight would be ambiguous.
  static std::vector<CardWeight> GetCardWeights(const std::vector<const CardQueryData*>& cards,
                                                const std::vector<WeightedFilter>& filters);
  // "Get all cards" without shown descriptors, else "Get cards that " and
  // the descriptors joined with ", " (the last after "and " when there are
  // several); additions follow after ", plus ".
  static std::string Describe(const std::vector<std::shared_ptr<ICardAnalyzer>>& rules,
                              const std::vector<std::string>& additions);
};

}  // namespace Corvane
