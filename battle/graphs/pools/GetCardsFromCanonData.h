#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/graphs/pools/CardAnalyzers.h"
#include "battle/graphs/pools/CardPoolQuery.h"
#include "battle/graphs/pools/PoolRules.h"
#include "common/GameConstants.h"

namespace Corvane {

// The query of a card pool task over the canon card data: the predicates a
// card must pass (the group switches, the category filters, the scoping of
// the weighted categories and the omissions), the pool they keep, the
// cards' relative weights, and the pool's one-sentence description.
class GetCardsFromCanonData {
 public:
  using RuleType = PoolRuleType;
  // A task parameter's current value by field name; none when the task has
  // no such parameter.
  using ParameterReader = std::function<std::optional<std::any>(std::string_view field)>;

  // The canon card data and the card sets players see, shared by every
  // query; they must be filled before a query runs.
  static inline std::vector<std::shared_ptr<const CardQueryData>> AllCardData;
  static inline platform::graph::ListRef<GameConstants::CardSet> VisibleCardSets =
      std::make_shared<std::vector<GameConstants::CardSet>>();

  explicit GetCardsFromCanonData(ParameterReader read) : _read(std::move(read)) {}

  // The eleven category rules in category order, built on first use. When
  // the mana-cost rule is active with the dynamic threshold, the threshold
  // is copied into the stored mana-cost filter then (std::invalid_argument
  // when there is none).
  const std::vector<std::shared_ptr<BaseCardPoolRule>>& AllRuleData();
  bool IsUsingRule(const BaseCardPoolRule& rule, RuleType type) const;
  bool IsUsingFilter(const BaseCardPoolRule& rule) const { return IsUsingRule(rule, RuleType::Filter); }
  bool IsUsingWeighting(const BaseCardPoolRule& rule) const { return IsUsingRule(rule, RuleType::Weighted); }

  std::vector<std::shared_ptr<ICardAnalyzer>> GetRules(const std::string& sourceCardId,
                                                       const std::string& wayriderId);
  std::vector<std::shared_ptr<ICardAnalyzer>> GetRulesImpliedByWeightings();
  std::vector<WeightedFilter> GetWeightedFilters();
  static std::vector<const CardQueryData*> GetMatches(
      const std::vector<const CardQueryData*>& cards,
      const std::vector<std::shared_ptr<ICardAnalyzer>>& rules) {
    return CardPoolQuery::GetMatches(cards, rules);
  }
  std::vector<CardWeight> GetCardWeights(const std::vector<const CardQueryData*>& cards) {
    return CardPoolQuery::GetCardWeights(cards, GetWeightedFilters());
  }
  std::string GetDescription();

 private:
  template <class T>
  std::optional<T> Read(std::string_view field) const;
  void PopulateRuleData();

  ParameterReader _read;
  std::optional<std::vector<std::shared_ptr<BaseCardPoolRule>>> _allRuleData;
};

}  // namespace Corvane
