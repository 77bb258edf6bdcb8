/*
 * Builds card predicates from the filters and weighted tiers of each pool category. PoolRule reads
 * its parameters when asked and hands the values to helpers chosen by overload: FilterOf by the
 * type of a value, ScopeOf by the class of a tier. A tier's ToAnalyzer describes that tier alone,
 * while ScopeOf merges the positively weighted tiers of a rule into one predicate, mostly through
 * the same FilterOf. The instantiations at the end provide the template bodies that the header
 * only declares.
 */
#include "battle/graphs/pools/PoolRules.h"

#include <algorithm>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

namespace Corvane {
namespace {

namespace pg = platform::graph;
namespace SC = SharedConstants;

template <class T>
pg::ListRef<T> SharedList(std::vector<T> values) {
  return std::make_shared<std::vector<T>>(std::move(values));
}
template <class T>
pg::ListRef<T> OneItemList(T value) {
  // Lets a single tier value go through the FilterOf overloads that take lists.
  return SharedList(std::vector<T>{std::move(value)});
}

// The pool flag named like a value of another enumeration, or 0.
template <class Proxy, class E>
Proxy PoolFlagOf(E value) {
  // The two enumerations are linked by enumerator name, not by number, so renaming an enumerator
  // on one side alone breaks the link and gives 0.
  Proxy flag{};
  const char* name = boost::describe::enum_to_string(value, nullptr);
  if (!name || !boost::describe::enum_from_string(name, flag)) return Proxy{};
  return flag;
}

// Matches no card: the tier of a type that no pool flag names.
class NoCardAnalyzer final : public BaseCardAnalyzer {
 public:
  // The text is what Validate returns for every card, so it must not be empty: it is the reason
  // for the refusal.
  explicit NoCardAnalyzer(std::string why) : _why(std::move(why)) {}
  std::string Validate(const CardQueryData&) const override { return _why; }

 protected:
  std::string GetDescriptor() const override { return "are none"; }

 private:
  std::string _why;
};

// Used in two ways: a list of specific values with threshold 0, or an empty list with the number
// as threshold. Relationship keeps the default of NumericalCardFilter, on which the equality of
// the number tiers depends.
std::shared_ptr<ICardAnalyzer> Numerical(SC::CardNumericalFilterType kind, std::vector<int32_t> specific,
                                         int32_t threshold = 0) {
  auto f = std::make_shared<NumericalCardFilter>();
  f->FilterType = kind;
  f->Threshold = threshold;
  f->SpecificValues = std::move(specific);
  return std::make_shared<NumericalCardAnalyzer>(std::move(f));
}

// --- Filter predicates, by filter type ---

std::shared_ptr<ICardAnalyzer> FilterOf(SC::ProxyCardTypeForPools v) {
  return std::make_shared<CardTypeAnalyzer>(v);
}
std::shared_ptr<ICardAnalyzer> FilterOf(SC::ProxyCardRarityForPools v) {
  return std::make_shared<RarityAnalyzer>(v);
}
std::shared_ptr<ICardAnalyzer> FilterOf(bool v) { return std::make_shared<LegendaryAnalyzer>(v); }
std::shared_ptr<ICardAnalyzer> FilterOf(const pg::ListRef<SC::SubType>& v) {
  return std::make_shared<CardSubTypeAnalyzer>(v);
}
std::shared_ptr<ICardAnalyzer> FilterOf(const pg::ListRef<std::shared_ptr<ColorFilterData>>& v) {
  return std::make_shared<ColorAnalyzer>(v);
}
std::shared_ptr<ICardAnalyzer> FilterOf(const pg::ListRef<GameConstants::CardSet>& v) {
  return std::make_shared<CardSetAnalyzer>(v);
}
std::shared_ptr<ICardAnalyzer> FilterOf(const KeywordSets& v) { return std::make_shared<KeyWordAnalyzer>(v); }
// Kind appears in no argument and cannot be deduced, so callers must name it. A null filter is
// passed on as a null card filter.
template <SC::CardNumericalFilterType Kind, class Data>
std::shared_ptr<ICardAnalyzer> FilterOf(const std::shared_ptr<Data>& v) {
  return std::make_shared<NumericalCardAnalyzer>(v ? v->GetNumericalCardFilterData() : nullptr);
}

// Tells number tiers by their kKind member. GetFilterRule uses this to pick the FilterOf overload
// that needs a kind, so another tier class should not declare a member of that name.
template <class T>
concept NumericTier = requires {
  T::kKind;
};

// Tells IsFilterValid whether a filter that is present must also be non-null.
template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};

// --- Scoping predicates, by tier class ---

using Positive = std::vector<std::shared_ptr<const BaseWeighting>>;

// The downcast is unchecked: every tier must be a Tier. This holds because a PoolRule passes only
// tiers from its own typed list.
template <class Tier, class Field>
std::vector<Field> FieldsOf(const Positive& tiers, Field Tier::*field) {
  std::vector<Field> out;
  for (const auto& t : tiers) out.push_back(static_cast<const Tier&>(*t).*field);
  return out;
}

// Joins the pool flags of the tiers into one set: flags 1 and 4 give 5. A value without a pool
// flag adds nothing, and if no flag remains the result is null, so the rule does not narrow the
// pool.
template <class Proxy, class Tier, class E>
std::shared_ptr<ICardAnalyzer> FlagScope(const Positive& tiers, E Tier::*field) {
  int32_t set = 0;
  for (E v : FieldsOf(tiers, field)) set |= static_cast<int32_t>(PoolFlagOf<Proxy>(v));
  if (set == 0) return nullptr;
  return FilterOf(static_cast<Proxy>(set));
}

// The unnamed pointer is only a tag that selects the overload; it is null and never read.
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const TypeWeighting*) {
  return FlagScope<SC::ProxyCardTypeForPools>(t, &TypeWeighting::CardType);
}
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const RarityWeighting*) {
  return FlagScope<SC::ProxyCardRarityForPools>(t, &RarityWeighting::Rarity);
}
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const LegendaryWeighting*) {
  const std::vector<bool> values = FieldsOf(t, &LegendaryWeighting::IsLegendary);
  const bool legendary = std::find(values.begin(), values.end(), true) != values.end();
  const bool other = std::find(values.begin(), values.end(), false) != values.end();
  // Equal means that both kinds are weighted, so every card fits, or that there is no tier at all.
  // Either way there is nothing to narrow.
  if (legendary == other) return nullptr;
  return FilterOf(legendary);
}
// The list scopes return a predicate even when no tier is positive; it then holds an empty list,
// not null as in FlagScope.
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const SubTypeWeighting*) {
  return FilterOf(SharedList(FieldsOf(t, &SubTypeWeighting::SubType)));
}
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const ColorWeighting*) {
  return FilterOf(SharedList(FieldsOf(t, &ColorWeighting::ColorFilter)));
}
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const CardSetWeighting*) {
  return FilterOf(SharedList(FieldsOf(t, &CardSetWeighting::CardSet)));
}
// Each tier has its own keyword list, so the result is a list of lists, the shape that the
// category's filter has too.
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const KeyWordWeighting*) {
  return FilterOf(SharedList(FieldsOf(t, &KeyWordWeighting::KeyWords)));
}
// A tag such as ManaCostWeighting* converts to its NumberWeighting base, so this one overload
// serves all number tiers. Costs 2 and 5 become the specific values 2 and 5.
template <SC::CardNumericalFilterType Kind>
std::shared_ptr<ICardAnalyzer> ScopeOf(const Positive& t, const NumberWeighting<Kind>*) {
  std::vector<int32_t> numbers;
  for (const auto& tier : t) numbers.push_back(static_cast<const NumberWeighting<Kind>&>(*tier).Number());
  return Numerical(Kind, std::move(numbers));
}

}  // namespace

// --- Tiers ---

std::shared_ptr<ICardAnalyzer> TypeWeighting::ToAnalyzer() const {
  const auto flag = PoolFlagOf<SC::ProxyCardTypeForPools>(CardType);
  // A type without a pool flag gets a predicate that refuses every card, instead of one built on
  // flag 0.
  if (static_cast<int32_t>(flag) == 0)
    return std::make_shared<NoCardAnalyzer>("No pool card type for a weighting of this card type");
  return FilterOf(flag);
}
std::shared_ptr<ICardAnalyzer> SubTypeWeighting::ToAnalyzer() const { return FilterOf(OneItemList(SubType)); }
std::shared_ptr<ICardAnalyzer> ColorWeighting::ToAnalyzer() const {
  return FilterOf(OneItemList(ColorFilter));
}
std::shared_ptr<ICardAnalyzer> RarityWeighting::ToAnalyzer() const {
  return FilterOf(PoolFlagOf<SC::ProxyCardRarityForPools>(Rarity));
}
std::shared_ptr<ICardAnalyzer> LegendaryWeighting::ToAnalyzer() const { return FilterOf(IsLegendary); }
std::shared_ptr<ICardAnalyzer> CardSetWeighting::ToAnalyzer() const { return FilterOf(OneItemList(CardSet)); }
std::shared_ptr<ICardAnalyzer> KeyWordWeighting::ToAnalyzer() const {
  return FilterOf(OneItemList(KeyWords));
}
template <SC::CardNumericalFilterType Kind>
std::shared_ptr<ICardAnalyzer> NumberWeighting<Kind>::ToAnalyzer() const {
  // One tier compares with a threshold, whereas the scope of several tiers lists their numbers as
  // specific values.
  return Numerical(Kind, {}, Number());
}

// --- Rules ---

std::vector<WeightedFilter> BaseCardPoolRule::GetWeightedFilters() const {
  // The tiers are read once, so the total and the shares come from the same values. Weights 1 and
  // 3 give 0.25 and 0.75.
  const std::vector<std::shared_ptr<const BaseWeighting>> tiers = Weightings();
  float total = 0.0f;
  for (const auto& t : tiers) total += t->GetWeight();
  std::vector<WeightedFilter> out;
  for (const auto& t : tiers)
    out.push_back(WeightedFilter{t->ToAnalyzer(), total == 0.0f ? 0.0f : t->GetWeight() / total});
  return out;
}

// A filter that is no pointer only has to be present: a Legendary filter of false is valid and
// asks for cards that are not legendary.
template <class Filter, class Tier>
bool PoolRule<Filter, Tier>::IsFilterValid() const {
  std::optional<Filter> f = FilterParameter ? FilterParameter() : std::nullopt;
  if constexpr (IsPointer<Filter>::value)
    return f && *f;
  else
    return f.has_value();
}

// An absent parameter, a null list and an empty list all give no tiers. The result shares
// ownership of the tiers and does not copy them, so their weights stay those of the task.
template <class Filter, class Tier>
std::vector<std::shared_ptr<const BaseWeighting>> PoolRule<Filter, Tier>::Weightings() const {
  std::optional<Tiers> tiers = WeightingParameter ? WeightingParameter() : std::nullopt;
  std::vector<std::shared_ptr<const BaseWeighting>> out;
  if (tiers && *tiers)
    for (const auto& t : **tiers)
      if (t) out.push_back(t);  // an absent tier weighs nothing
  return out;
}

// An absent filter falls back to a default value here, so callers check IsFilterValid first, as
// GetRules does through IsUsingFilter.
template <class Filter, class Tier>
std::shared_ptr<ICardAnalyzer> PoolRule<Filter, Tier>::GetFilterRule() const {
  std::optional<Filter> f = FilterParameter ? FilterParameter() : std::nullopt;
  const Filter value = f ? *f : Filter{};
  if constexpr (NumericTier<Tier>)
    return FilterOf<Tier::kKind>(value);
  else
    return FilterOf(value);
}

template <class Filter, class Tier>
std::shared_ptr<ICardAnalyzer> PoolRule<Filter, Tier>::GetRuleForWeightedTierScoping() const {
  // Weights 0 and 2 leave only the second tier in the scope, though GetWeightedFilters still lists
  // both.
  Positive positive;
  for (const auto& t : Weightings())
    if (t->GetWeight() > 0.0f) positive.push_back(t);
  // The null pointer carries only the tier's type, which selects the ScopeOf overload.
  return ScopeOf(positive, static_cast<const Tier*>(nullptr));
}

// ToAnalyzer of the number tiers is defined in this file, so a new numerical kind needs its own
// line here to link.
template struct NumberWeighting<SC::CardNumericalFilterType::ByManaCost>;
template struct NumberWeighting<SC::CardNumericalFilterType::ByPower>;
template struct NumberWeighting<SC::CardNumericalFilterType::ByHealth>;
template struct NumberWeighting<SC::CardNumericalFilterType::ByColorCount>;

// Each category alias in the header needs a matching instantiation here, with the same filter and
// tier types; otherwise code that creates the rule elsewhere does not link.
template class PoolRule<SC::ProxyCardTypeForPools, TypeWeighting>;
template class PoolRule<pg::ListRef<SC::SubType>, SubTypeWeighting>;
template class PoolRule<pg::ListRef<std::shared_ptr<ColorFilterData>>, ColorWeighting>;
template class PoolRule<SC::ProxyCardRarityForPools, RarityWeighting>;
template class PoolRule<bool, LegendaryWeighting>;
template class PoolRule<pg::ListRef<GameConstants::CardSet>, CardSetWeighting>;
template class PoolRule<KeywordSets, KeyWordWeighting>;
template class PoolRule<std::shared_ptr<ManaCostFilterData>, ManaCostWeighting>;
template class PoolRule<std::shared_ptr<PowerFilterData>, PowerWeighting>;
template class PoolRule<std::shared_ptr<HealthFilterData>, HealthWeighting>;
template class PoolRule<std::shared_ptr<ColorCountFilterData>, ColorCountWeighting>;

}  // namespace Corvane
