// Pool rules and the card pool query over a task's parameters: the tiers'
// shares, the scoping of weighted categories, and the pool and weights the
// query gives.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/pools/GetCardsFromCanonData.h"
#include "battle/graphs/pools/PoolRules.h"
#include "battle/protocol/BBVariables.h"

namespace Corvane {
namespace {

namespace SC = SharedConstants;
namespace pg = platform::graph;

// An empty vector still gives a non-null list, so a list that is present but empty stays distinct
// from one that is absent; the keyword tier test below depends on this.
template <class T>
pg::ListRef<T> ListOf(std::vector<T> v) {
  return std::make_shared<std::vector<T>>(std::move(v));
}
// The any holds exactly the shared list type of subtypes, since an any gives its value back only
// under the type it was stored with.
std::any SubTypesValue(std::vector<SC::SubType> v) { return std::any(ListOf(std::move(v))); }

// The member pointer picks which field of the tier takes the first half of each pair, so one
// helper serves every tier type here. A braced list of pairs takes no part in deduction, so Field
// comes from the member pointer and the braces convert to it. Tiers keep the order given, which
// lets the tests compare shares by position.
template <class Tier, class Field>
pg::ListRef<std::shared_ptr<Tier>> TiersOf(Field Tier::*field, std::vector<std::pair<Field, float>> tiers) {
  auto out = std::make_shared<std::vector<std::shared_ptr<Tier>>>();
  for (auto& [value, weight] : tiers) {
    auto t = std::make_shared<Tier>();
    // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
    t.get()->*field = value;
    t->Weight = weight;
    out->push_back(t);
  }
  return out;
}

// Builds a rule of weighted type whose tiers come through a callback. The callback captures the
// shared list by value, so the list lives as long as the returned rule or its copies.
template <class Rule>
Rule Weighted(typename Rule::Tiers tiers) {
  Rule r;
  r.Rule = [] { return std::optional(PoolRuleType::Weighted); };
  r.WeightingParameter = [tiers] { return std::optional(tiers); };
  return r;
}

// Keeps the order of the weighted filters, so the result lines up with the tiers a test passed in.
std::vector<float> Shares(const BaseCardPoolRule& rule) {
  std::vector<float> out;
  for (const WeightedFilter& f : rule.GetWeightedFilters()) out.push_back(f.Weight);
  return out;
}

// Only the blackboard is set, so a predicate under test sees just the named values; everything
// else on the card keeps its default.
std::shared_ptr<const CardQueryData> Card(std::vector<std::pair<std::string, std::any>> values) {
  auto map = std::make_shared<BBVariables>();
  for (auto& [k, v] : values) map->SetValue(k, v);
  auto c = std::make_shared<CardQueryData>();
  c->Blackboard = map;
  return c;
}

TEST(PoolRuleTest, TiersShareTheirRulesTotalWeight) {
  struct Case {
    const char* name;
    std::vector<float> weights;
    std::vector<float> shares;
  };
  // With 3 and -1 the sum is 2, so the shares are 1.5 and -0.5 and still add up to 1. A sum of 0
  // must give 0 for each tier, not the result of a division by zero. The expected shares are exact
  // in binary, which is why plain equality works.
  const std::vector<Case> cases{
      {"costs 1, 2 and 5 weighing 2, 1 and 1", {2, 1, 1}, {0.5f, 0.25f, 0.25f}},
      {"a negative weight counts in the total", {3, -1}, {1.5f, -0.5f}},
      {"weights summing to 0 give every tier 0", {0, 0}, {0.0f, 0.0f}},
      {"no tiers", {}, {}},
  };
  // Each weight takes its cost from here by index, so a case may list at most three weights.
  const std::vector<int32_t> costs{1, 2, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int32_t, float>> tiers;
    for (std::size_t i = 0; i < c.weights.size(); ++i) tiers.emplace_back(costs[i], c.weights[i]);
    const auto rule = Weighted<ManaCostPoolRule>(TiersOf(&ManaCostWeighting::ManaCost, tiers));
    EXPECT_EQ(Shares(rule), c.shares);
  }
}

// Only tiers with a weight above 0 widen the scope: cost 7 at weight 0 and Sorcery at -1 drop out
// of the expected texts. Land drops out despite its weight of 2.
TEST(PoolRuleTest, WeightedCategoriesNarrowThePoolToTheirPositiveTiers) {
  struct Case {
    const char* name;
    std::shared_ptr<ICardAnalyzer> scope;
    std::optional<std::string> text;  // none: no predicate, or one that is not valid
  };
  // The type text reads Creature, Trick although the tiers list Trick first, so its order does not
  // follow the tiers.
  const std::vector<Case> cases{
      {"cost tiers",
       Weighted<ManaCostPoolRule>(
           TiersOf(&ManaCostWeighting::ManaCost, {{1, 2.0f}, {2, 1.0f}, {5, 1.0f}, {7, 0.0f}}))
           .GetRuleForWeightedTierScoping(),
       "have cost of [1,2,5]"},
      {"cost tiers without a positive one keep the cards of cost 0",
       Weighted<ManaCostPoolRule>(TiersOf(&ManaCostWeighting::ManaCost, {{3, 0.0f}}))
           .GetRuleForWeightedTierScoping(),
       "have cost 0"},
      {"type tiers; land names no pool type",
       Weighted<CardTypePoolRule>(TiersOf(&TypeWeighting::CardType, {{SC::CardType::Trick, 1.0f},
                                                                     {SC::CardType::Land, 2.0f},
                                                                     {SC::CardType::Creature, 1.0f},
                                                                     {SC::CardType::Sorcery, -1.0f}}))
           .GetRuleForWeightedTierScoping(),
       "have types [Creature, Trick]"},
      {"subtype tiers without a positive one",
       Weighted<SubTypePoolRule>(TiersOf(&SubTypeWeighting::SubType, {{SC::SubType::Elf, 0.0f}}))
           .GetRuleForWeightedTierScoping(),
       std::nullopt},
      {"legendary tiers of one status",
       Weighted<LegendaryPoolRule>(TiersOf(&LegendaryWeighting::IsLegendary, {{false, 1.0f}, {true, 0.0f}}))
           .GetRuleForWeightedTierScoping(),
       "are not legendary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The next line dereferences the scope, so a null one has to end the test here.
    ASSERT_TRUE(c.scope);
    EXPECT_EQ(c.scope->GetCardDescriptor(), c.text);
  }
  // Either legendary status weighted, or no positive type tier: nothing to narrow.
  const auto both =
      Weighted<LegendaryPoolRule>(TiersOf(&LegendaryWeighting::IsLegendary, {{true, 1.0f}, {false, 1.0f}}));
  EXPECT_EQ(both.GetRuleForWeightedTierScoping(), nullptr);
  // The shares stay 1/2 each even though there is no scope: weighting and narrowing are separate
  // results of one rule. The extra parentheses keep the macro from splitting its arguments at the
  // comma inside the braces.
  EXPECT_EQ(Shares(both), (std::vector<float>{0.5f, 0.5f}));
  // The only tier weighs 1 but names no pool type, so the type rule gives a null scope, where the
  // cost rule without a usable tier still gives a predicate.
  EXPECT_EQ(Weighted<CardTypePoolRule>(TiersOf(&TypeWeighting::CardType, {{SC::CardType::Land, 1.0f}}))
                .GetRuleForWeightedTierScoping(),
            nullptr);
}

TEST(PoolRuleTest, TierPredicatesHoldTheirCards) {
  const auto creature = Card({{"CardType", std::any(SC::CardType::Creature)}});
  const auto land = Card({{"CardType", std::any(SC::CardType::Land)}});
  // The type is left at its default, so the check below also fixes that default as one that holds
  // creature cards.
  TypeWeighting creatures;
  TypeWeighting lands;
  lands.CardType = SC::CardType::Land;
  EXPECT_TRUE(creatures.ToAnalyzer()->IsMatch(*creature));
  EXPECT_FALSE(lands.ToAnalyzer()->IsMatch(*land)) << "no pool type bears the name, so the tier is empty";
  // An empty tier must reject other cards too; a predicate that fell back to holding everything
  // would pass here.
  EXPECT_FALSE(lands.ToAnalyzer()->IsMatch(*creature));
  // An absent colour filter or an empty keyword tier is not configured: it holds every card.
  EXPECT_TRUE(ColorWeighting().ToAnalyzer()->IsMatch(*creature));
  KeyWordWeighting keywords;
  keywords.KeyWords = ListOf<SC::KeyWords>({});
  EXPECT_TRUE(keywords.ToAnalyzer()->IsMatch(*creature));
}

// The parameters of one pool task.
struct Task {
  // The transparent comparator lets the lookup search by string_view without building a string.
  std::map<std::string, std::any, std::less<>> fields;
  // The query's callback keeps a pointer to this task, so the task must outlive the query and stay
  // where it is. Fields are looked up when the callback runs, not copied when the query is made.
  GetCardsFromCanonData Query() {
    return GetCardsFromCanonData([this](std::string_view f) -> std::optional<std::any> {
      // A missing field gives an empty optional, which differs from a field that is present but
      // holds a null pointer.
      auto it = fields.find(f);
      return it == fields.end() ? std::nullopt : std::optional(it->second);
    });
  }
};

TEST(CanonDataQueryTest, ThePoolAndItsWeightsFollowTheTasksRules) {
  const auto p = Card({{"ID", std::string("P")}, {"SubType", SubTypesValue({SC::SubType::Elf})}});
  const auto q =
      Card({{"ID", std::string("Q")}, {"SubType", SubTypesValue({SC::SubType::Elf, SC::SubType::Goblin})}});
  const auto r = Card({{"ID", std::string("R")}, {"SubType", SubTypesValue({SC::SubType::Goblin})}});
  const auto s = Card({{"ID", std::string("S")}, {"SubType", SubTypesValue({SC::SubType::Human})}});
  // The pool is compared by address, so these raw pointers rely on the four shared cards above
  // staying alive to the end of the test.
  const std::vector<const CardQueryData*> all{p.get(), q.get(), r.get(), s.get()};
  Task t;
  // With these switches on, none of the default exclusions adds a predicate, so the rules that
  // remain come from the categories alone.
  for (const char* f : {"IncludeSelf", "IncludeLandCards", "IncludeForeignSignatureCards",
                        "IncludeHiddenCards", "IncludeHiddenCardSets"})
    t.fields[f] = true;
  {
    SCOPED_TRACE("no active rules: every card, each weighing 1");
    GetCardsFromCanonData query = t.Query();
    EXPECT_TRUE(query.GetRules("P", "hero").empty());
    const auto pool = query.GetMatches(all, query.GetRules("P", "hero"));
    EXPECT_EQ(pool, all);
    for (const CardWeight& w : query.GetCardWeights(pool)) EXPECT_FLOAT_EQ(w.Weight, 1.0f);
    EXPECT_EQ(query.GetDescription(), "Get all cards");
  }
  t.fields["ActiveRules"] = SC::CardPoolCategoryType::ByCardSubType;
  t.fields["SubTypeRule"] = PoolRuleType::Weighted;
  t.fields["SubTypeWeights"] =
      TiersOf(&SubTypeWeighting::SubType,
              {{SC::SubType::Elf, 3.0f}, {SC::SubType::Goblin, 1.0f}, {SC::SubType::Dragon, 0.0f}});
  // The new query is made after the fields are set, because a query builds its rules once.
  GetCardsFromCanonData query = t.Query();
  const auto pool = query.GetMatches(all, query.GetRules("", ""));
  EXPECT_EQ(pool, (std::vector<const CardQueryData*>{p.get(), q.get(), r.get()}))
      << "S is in no positive tier";
  const std::vector<CardWeight> w = query.GetCardWeights(pool);
  ASSERT_EQ(w.size(), 3u);
  // The tiers weigh 3, 1 and 0, so Elf has a share of 0.75 and Goblin 0.25. Each share is split
  // among the tier's cards in the pool: P and Q are elves, so P gets 0.75 / 2 = 0.375.
  EXPECT_FLOAT_EQ(w[0].Weight, 0.375f);
  // Q is in both tiers and its parts multiply rather than add: 0.375 * 0.125 = 0.046875.
  EXPECT_FLOAT_EQ(w[1].Weight, 0.046875f);
  // R shares the Goblin tier with Q: 0.25 / 2 = 0.125.
  EXPECT_FLOAT_EQ(w[2].Weight, 0.125f);
}

TEST(CanonDataQueryTest, GroupSwitchesAndUsableRulesMakeThePredicates) {
  Task t;
  // Joining two category flags with bit-or gives a plain int, so the cast is needed for the any to
  // hold the enum type.
  t.fields["ActiveRules"] = static_cast<SC::CardPoolCategoryType>(1 | 128);
  t.fields["CardTypeRule"] = PoolRuleType::Filter;
  t.fields["CardTypeFilter"] = SC::ProxyCardTypeForPools::Creature;
  t.fields["ManaCostRule"] = PoolRuleType::Weighted;  // with no weights list: not usable
  t.fields["Omissions"] = ListOf<std::string>({"c1", "c2"});
  GetCardsFromCanonData query = t.Query();
  // Visible sets, no lands, the foreign signature cards, self, hidden cards;
  // the type filter; the omissions.
  EXPECT_EQ(query.GetRules("self", "hero").size(), 8u);
  EXPECT_EQ(query.GetRules("", "").size(), 6u) << "no self or hero to exclude";
  // The text names only the type filter and the omissions; the five predicates of the switches
  // stay out of it.
  EXPECT_EQ(query.GetDescription(), "Get cards that have type [Creature], aren't c1, and aren't c2");
  EXPECT_TRUE(query.IsUsingFilter(*query.AllRuleData()[0]));
  EXPECT_FALSE(query.IsUsingWeighting(*query.AllRuleData()[7]));
  EXPECT_FALSE(query.IsUsingFilter(*query.AllRuleData()[1])) << "not active";
}

TEST(CanonDataQueryTest, TheDynamicThresholdReplacesTheStoredOneWhenTheRulesAreBuilt) {
  auto filter = std::make_shared<ManaCostFilterData>();
  filter->Threshold = 3;
  Task t;
  t.fields["ActiveRules"] = SC::CardPoolCategoryType::ByManaCost;
  // The rule is Weighted, not Filter, so the test also shows that the threshold is replaced
  // whichever way the category is used.
  t.fields["ManaCostRule"] = PoolRuleType::Weighted;
  t.fields["ManaCostFilter"] = filter;
  t.fields["UseDynamicManaCostFilterThreshold"] = true;
  // The explicit int32_t fixes the type stored in the any.
  t.fields["DynamicManaCostFilterThreshold"] = int32_t{6};
  GetCardsFromCanonData query = t.Query();
  EXPECT_EQ(filter->Threshold, 3) << "only when the rules are first built";
  query.AllRuleData();
  // The write goes into the shared filter object itself, so whoever holds that filter sees 6 from
  // now on.
  EXPECT_EQ(filter->Threshold, 6);
  // The field is present but holds a null filter, so there is nothing to write the threshold to
  // and building the rules throws.
  t.fields["ManaCostFilter"] = std::shared_ptr<ManaCostFilterData>();
  EXPECT_THROW(t.Query().AllRuleData(), std::invalid_argument);
}

}  // namespace
}  // namespace Corvane
