/*
 * Turns the named parameters of a card pool task into the predicates, weighted filters and
 * description of a card query. A table ties each category flag to a parameter-name prefix and a
 * rule class, and the rules are built from it once, on first use. The rules hold readers rather
 * than values, so whether a category takes part, and with what filter or tiers, is decided again
 * at each call. GetRules gathers the predicates, and GetWeightedFilters gives the shares from the
 * same rules.
 */
#include "battle/graphs/pools/GetCardsFromCanonData.h"

#include <stdexcept>

namespace Corvane {
namespace {

namespace SC = SharedConstants;

using Reader = GetCardsFromCanonData::ParameterReader;

// The returned function owns copies of the reader and the field name, so it can outlive both
// arguments. The cast needs the exact stored type: a value of another type reads as none instead
// of throwing.
template <class T>
PoolParameter<T> ParameterOf(const Reader& read, std::string field) {
  return [read, field = std::move(field)]() -> std::optional<T> {
    std::optional<std::any> v = read(field);
    const T* p = v ? std::any_cast<T>(&*v) : nullptr;
    return p ? std::optional<T>(*p) : std::nullopt;
  };
}

// A rule of the category over the task's parameters <name>Rule,
// <name>Filter and <name>Weights.
template <class R>
std::shared_ptr<BaseCardPoolRule> Make(const Reader& read, const std::string& name) {
  // Nothing is read here. With the name "Power" the rule is bound to PowerRule, PowerFilter and
  // PowerWeights, and each is looked up when the rule asks for it.
  auto r = std::make_shared<R>();
  r->Rule = ParameterOf<PoolRuleType>(read, name + "Rule");
  r->FilterParameter = ParameterOf<typename R::FilterType>(read, name + "Filter");
  r->WeightingParameter = ParameterOf<typename R::Tiers>(read, name + "Weights");
  return r;
}

// The name is the prefix of the task's parameter names, so changing it changes which parameters
// the rule reads.
struct Category {
  SC::CardPoolCategoryType flag;
  const char* name;
  std::shared_ptr<BaseCardPoolRule> (*make)(const Reader&, const std::string&);
};

// The order here is the order of AllRuleData, and so of the filters, scopes and weighted filters
// built from it.
const Category kCategories[] = {
    {SC::CardPoolCategoryType::ByCardType, "CardType", &Make<CardTypePoolRule>},
    {SC::CardPoolCategoryType::ByCardSubType, "SubType", &Make<SubTypePoolRule>},
    {SC::CardPoolCategoryType::ByColor, "Color", &Make<ColorPoolRule>},
    {SC::CardPoolCategoryType::ByRarity, "Rarity", &Make<RarityPoolRule>},
    {SC::CardPoolCategoryType::ByLegendary, "Legendary", &Make<LegendaryPoolRule>},
    {SC::CardPoolCategoryType::ByCardSet, "CardSet", &Make<CardSetPoolRule>},
    {SC::CardPoolCategoryType::ByKeyWord, "KeyWord", &Make<KeyWordPoolRule>},
    {SC::CardPoolCategoryType::ByManaCost, "ManaCost", &Make<ManaCostPoolRule>},
    {SC::CardPoolCategoryType::ByPower, "Power", &Make<PowerPoolRule>},
    {SC::CardPoolCategoryType::ByHealth, "Health", &Make<HealthPoolRule>},
    {SC::CardPoolCategoryType::ByColorCount, "ColorCount", &Make<ColorCountPoolRule>},
};

// True when the two flag sets have a bit in common: 6 and 4 share 4, while 0 shares nothing with
// any value.
bool Shares(SC::CardPoolCategoryType a, SC::CardPoolCategoryType b) {
  return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

template <class A, class... Args>
std::shared_ptr<ICardAnalyzer> Hidden(Args&&... args) {
  auto a = std::make_shared<A>(std::forward<Args>(args)...);
  a->HideDescription = true;
  return a;
}

}  // namespace

// An empty reader counts as a task with no parameters; calling it would throw
// std::bad_function_call.
template <class T>
std::optional<T> GetCardsFromCanonData::Read(std::string_view field) const {
  return _read ? ParameterOf<T>(_read, std::string(field))() : std::nullopt;
}

void GetCardsFromCanonData::PopulateRuleData() {
  const auto active = Read<SC::CardPoolCategoryType>("ActiveRules");
  const auto dynamic = Read<int32_t>("DynamicManaCostFilterThreshold");
  // All conditions must hold before a missing filter is an error. The throw comes before the rules
  // are stored, so a later AllRuleData call tries again.
  if (active && Shares(*active, SC::CardPoolCategoryType::ByManaCost) &&
      Read<bool>("UseDynamicManaCostFilterThreshold").value_or(false) && dynamic) {
    const auto filter = Read<std::shared_ptr<ManaCostFilterData>>("ManaCostFilter");
    if (!filter || !*filter)
      throw std::invalid_argument(
          "the dynamic mana cost threshold applies but ManaCostFilter holds no filter");
    (*filter)->Threshold = *dynamic;
  }
  std::vector<std::shared_ptr<BaseCardPoolRule>> rules;
  for (const Category& c : kCategories) {
    std::shared_ptr<BaseCardPoolRule> rule = c.make(_read, c.name);
    // IsUsingRule tests this flag against ActiveRules; without it the rule would never take part.
    rule->PoolType = c.flag;
    rules.push_back(std::move(rule));
  }
  _allRuleData = std::move(rules);
}

// Nothing resets the list once built, so the reference holds as long as this object lives unmoved
// and unassigned.
const std::vector<std::shared_ptr<BaseCardPoolRule>>& GetCardsFromCanonData::AllRuleData() {
  if (!_allRuleData) PopulateRuleData();
  return *_allRuleData;
}

// A rule is used when its flag is in ActiveRules, its Rule parameter equals the asked type and the
// matching value is present. It can therefore be a filter or a weighting, but not both at once.
bool GetCardsFromCanonData::IsUsingRule(const BaseCardPoolRule& rule, RuleType type) const {
  const auto active = Read<SC::CardPoolCategoryType>("ActiveRules");
  if (!active || !Shares(*active, rule.PoolType)) return false;
  const std::optional<RuleType> value = rule.Rule ? rule.Rule() : std::nullopt;
  if (!value || *value != type) return false;
  if (type == RuleType::Weighted) return rule.IsWeightingValid();
  if (type == RuleType::Filter) return rule.IsFilterValid();
  return false;
}

std::vector<std::shared_ptr<ICardAnalyzer>> GetCardsFromCanonData::GetRules(const std::string& sourceCardId,
                                                                            const std::string& wayriderId) {
  std::vector<std::shared_ptr<ICardAnalyzer>> out;
  // An absent switch reads as false, so each group is left out of the pool unless the task
  // includes it.
  if (!Read<bool>("IncludeHiddenCardSets").value_or(false))
    out.push_back(Hidden<CardSetAnalyzer>(VisibleCardSets));
  if (!Read<bool>("IncludeLandCards").value_or(false))
    out.push_back(Hidden<CardTypeAnalyzer>(static_cast<SC::ProxyCardTypeForPools>(15)));
  if (!Read<bool>("IncludeForeignSignatureCards").value_or(false) && !wayriderId.empty())
    out.push_back(Hidden<SignatureCardExcluder>(wayriderId));
  if (!Read<bool>("IncludeSelf").value_or(false) && !sourceCardId.empty())
    out.push_back(Hidden<CardExcluder>(sourceCardId));
  if (!Read<bool>("IncludeHiddenCards").value_or(false)) out.push_back(Hidden<CardVisibilityAnalyzer>());
  for (const auto& rule : AllRuleData())
    if (IsUsingFilter(*rule)) out.push_back(rule->GetFilterRule());
  for (auto& scope : GetRulesImpliedByWeightings()) out.push_back(std::move(scope));
  // The parameter may be absent or hold a null list, hence both tests. These excluders are not
  // marked hidden, unlike those of the switches above.
  if (const auto omissions = Read<platform::graph::ListRef<std::string>>("Omissions");
      omissions && *omissions)
    for (const std::string& id : **omissions) out.push_back(std::make_shared<CardExcluder>(id));
  return out;
}

std::vector<std::shared_ptr<ICardAnalyzer>> GetCardsFromCanonData::GetRulesImpliedByWeightings() {
  std::vector<std::shared_ptr<ICardAnalyzer>> out;
  for (const auto& rule : AllRuleData())
    if (IsUsingWeighting(*rule))
      if (std::shared_ptr<ICardAnalyzer> scope = rule->GetRuleForWeightedTierScoping()) out.push_back(scope);
  return out;
}

// Shares are computed within each category, so two active categories are each scaled by their own
// total, not by a common one.
std::vector<WeightedFilter> GetCardsFromCanonData::GetWeightedFilters() {
  std::vector<WeightedFilter> out;
  for (const auto& rule : AllRuleData())
    if (IsUsingWeighting(*rule))
      for (WeightedFilter& f : rule->GetWeightedFilters()) out.push_back(std::move(f));
  return out;
}

std::string GetCardsFromCanonData::GetDescription() {
  std::vector<std::string> additions;
  if (const auto a = Read<platform::graph::ListRef<std::string>>("Additions"); a && *a) additions = **a;
  // With empty ids GetRules adds neither the signature nor the self exclusion, whatever the
  // switches say.
  return CardPoolQuery::Describe(GetRules("", ""), additions);
}

}  // namespace Corvane
