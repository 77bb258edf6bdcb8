#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "battle/graphs/pools/CardAnalyzers.h"
#include "battle/graphs/pools/CardPoolQuery.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

// How a pool's category rule takes part: as a filter or as a weighting.
enum class PoolRuleType : int32_t { Filter = 0, Weighted = 1 };
BOOST_DESCRIBE_ENUM(PoolRuleType, Filter, Weighted)

// A comparison of a card's number with a threshold, as pools store it.
struct NumericalComparisonData {
  SharedConstants::LogicSigns Relationship = SharedConstants::LogicSigns::EqualTo;
  int32_t Threshold = 0;
};
BOOST_DESCRIBE_STRUCT(NumericalComparisonData, (), (Relationship, Threshold))

// The stored filters of the numerical categories; each gives a new card
// filter of its kind with the same comparison and no specific values.
template <SharedConstants::CardNumericalFilterType Kind>
struct NumericalFilterData : NumericalComparisonData {
  std::shared_ptr<const NumericalCardFilter> GetNumericalCardFilterData() const {
    auto f = std::make_shared<NumericalCardFilter>();
    f->FilterType = Kind;
    f->Relationship = Relationship;
    f->Threshold = Threshold;
    return f;
  }
};
struct ManaCostFilterData : NumericalFilterData<SharedConstants::CardNumericalFilterType::ByManaCost> {};
struct PowerFilterData : NumericalFilterData<SharedConstants::CardNumericalFilterType::ByPower> {};
struct HealthFilterData : NumericalFilterData<SharedConstants::CardNumericalFilterType::ByHealth> {};
struct ColorCountFilterData : NumericalFilterData<SharedConstants::CardNumericalFilterType::ByColorCount> {};
BOOST_DESCRIBE_STRUCT(ManaCostFilterData, (NumericalComparisonData), ())
BOOST_DESCRIBE_STRUCT(PowerFilterData, (NumericalComparisonData), ())
BOOST_DESCRIBE_STRUCT(HealthFilterData, (NumericalComparisonData), ())
BOOST_DESCRIBE_STRUCT(ColorCountFilterData, (NumericalComparisonData), ())

// One tier of a weighted category: the cards it holds and its weight.
struct BaseWeighting : IWeighting {
  float Weight = 0.0f;
  float GetWeight() const override { return Weight; }
  virtual std::shared_ptr<ICardAnalyzer> ToAnalyzer() const = 0;
};
BOOST_DESCRIBE_STRUCT(BaseWeighting, (), (Weight))

// A type tier of a land or skill holds no card: no pool type bears its name.
struct TypeWeighting : BaseWeighting {
  SharedConstants::CardType CardType = SharedConstants::CardType::Creature;
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct SubTypeWeighting : BaseWeighting {
  SharedConstants::SubType SubType{};
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct ColorWeighting : BaseWeighting {
  std::shared_ptr<ColorFilterData> ColorFilter;
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct RarityWeighting : BaseWeighting {
  SharedConstants::CardRarity Rarity{};
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct LegendaryWeighting : BaseWeighting {
  bool IsLegendary = false;
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct CardSetWeighting : BaseWeighting {
  GameConstants::CardSet CardSet{};
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
struct KeyWordWeighting : BaseWeighting {
  platform::graph::ListRef<SharedConstants::KeyWords> KeyWords;
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
};
// The tier of cards whose number equals the tier's.
template <SharedConstants::CardNumericalFilterType Kind>
struct NumberWeighting : BaseWeighting {
  static constexpr SharedConstants::CardNumericalFilterType kKind = Kind;
  std::shared_ptr<ICardAnalyzer> ToAnalyzer() const override;
  virtual int32_t Number() const = 0;
};
struct ManaCostWeighting : NumberWeighting<SharedConstants::CardNumericalFilterType::ByManaCost> {
  int32_t ManaCost = 0;
  int32_t Number() const override { return ManaCost; }
};
struct PowerWeighting : NumberWeighting<SharedConstants::CardNumericalFilterType::ByPower> {
  int32_t Power = 0;
  int32_t Number() const override { return Power; }
};
struct HealthWeighting : NumberWeighting<SharedConstants::CardNumericalFilterType::ByHealth> {
  int32_t Health = 0;
  int32_t Number() const override { return Health; }
};
struct ColorCountWeighting : NumberWeighting<SharedConstants::CardNumericalFilterType::ByColorCount> {
  int32_t ColorCount = 0;
  int32_t Number() const override { return ColorCount; }
};
BOOST_DESCRIBE_STRUCT(TypeWeighting, (BaseWeighting), (CardType))
BOOST_DESCRIBE_STRUCT(SubTypeWeighting, (BaseWeighting), (SubType))
BOOST_DESCRIBE_STRUCT(ColorWeighting, (BaseWeighting), (ColorFilter))
BOOST_DESCRIBE_STRUCT(RarityWeighting, (BaseWeighting), (Rarity))
BOOST_DESCRIBE_STRUCT(LegendaryWeighting, (BaseWeighting), (IsLegendary))
BOOST_DESCRIBE_STRUCT(CardSetWeighting, (BaseWeighting), (CardSet))
BOOST_DESCRIBE_STRUCT(KeyWordWeighting, (BaseWeighting), (KeyWords))
BOOST_DESCRIBE_STRUCT(ManaCostWeighting, (BaseWeighting), (ManaCost))
BOOST_DESCRIBE_STRUCT(PowerWeighting, (BaseWeighting), (Power))
BOOST_DESCRIBE_STRUCT(HealthWeighting, (BaseWeighting), (Health))
BOOST_DESCRIBE_STRUCT(ColorCountWeighting, (BaseWeighting), (ColorCount))

// A parameter's current value, read each time it is asked; none when the
// parameter is absent.
template <class T>
using PoolParameter = std::function<std::optional<T>()>;

// One category rule of a pool: a filter, or weighted tiers that each weigh
// their cards and together narrow the pool to the positively weighted ones.
class BaseCardPoolRule {
 public:
  virtual ~BaseCardPoolRule() = default;
  SharedConstants::CardPoolCategoryType PoolType{};
  PoolParameter<PoolRuleType> Rule;

  virtual bool IsFilterValid() const = 0;
  virtual bool IsWeightingValid() const = 0;
  virtual std::vector<std::shared_ptr<const BaseWeighting>> Weightings() const = 0;
  virtual std::shared_ptr<ICardAnalyzer> GetFilterRule() const = 0;
  // Null when the rule narrows nothing.
  virtual std::shared_ptr<ICardAnalyzer> GetRuleForWeightedTierScoping() const = 0;
  // One filter per tier, zero weights included, each weighing its share of
  // the tiers' total (0 for every tier when the total is 0).
  std::vector<WeightedFilter> GetWeightedFilters() const;
};

// A rule over its category's filter type and tier class.
template <class Filter, class Tier>
class PoolRule : public BaseCardPoolRule {
 public:
  using FilterType = Filter;
  using TierType = Tier;
  using Tiers = platform::graph::ListRef<std::shared_ptr<Tier>>;
  PoolParameter<Filter> FilterParameter;
  PoolParameter<Tiers> WeightingParameter;

  bool IsFilterValid() const override;
  bool IsWeightingValid() const override {
    std::optional<Tiers> tiers = WeightingParameter ? WeightingParameter() : std::nullopt;
    return tiers && *tiers;
  }
  std::vector<std::shared_ptr<const BaseWeighting>> Weightings() const override;
  std::shared_ptr<ICardAnalyzer> GetFilterRule() const override;
  std::shared_ptr<ICardAnalyzer> GetRuleForWeightedTierScoping() const override;
};

using KeywordSets = platform::graph::ListRef<platform::graph::ListRef<SharedConstants::KeyWords>>;
using CardTypePoolRule = PoolRule<SharedConstants::ProxyCardTypeForPools, TypeWeighting>;
using SubTypePoolRule = PoolRule<platform::graph::ListRef<SharedConstants::SubType>, SubTypeWeighting>;
using ColorPoolRule = PoolRule<platform::graph::ListRef<std::shared_ptr<ColorFilterData>>, ColorWeighting>;
using RarityPoolRule = PoolRule<SharedConstants::ProxyCardRarityForPools, RarityWeighting>;
using LegendaryPoolRule = PoolRule<bool, LegendaryWeighting>;
using CardSetPoolRule = PoolRule<platform::graph::ListRef<GameConstants::CardSet>, CardSetWeighting>;
using KeyWordPoolRule = PoolRule<KeywordSets, KeyWordWeighting>;
using ManaCostPoolRule = PoolRule<std::shared_ptr<ManaCostFilterData>, ManaCostWeighting>;
using PowerPoolRule = PoolRule<std::shared_ptr<PowerFilterData>, PowerWeighting>;
using HealthPoolRule = PoolRule<std::shared_ptr<HealthFilterData>, HealthWeighting>;
using ColorCountPoolRule = PoolRule<std::shared_ptr<ColorCountFilterData>, ColorCountWeighting>;

}  // namespace Corvane
