// Card pools: which records pass the predicates, their weights and the
// pool's description.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/BBVariables.h"
#include "battle/graphs/pools/CardPoolQuery.h"

namespace Corvane {
namespace {

using SubType = SharedConstants::SubType;
using SubTypes = platform::graph::ListRef<SubType>;

SubTypes ListOf(std::vector<SubType> types) {
  return std::make_shared<std::vector<SubType>>(std::move(types));
}

CardQueryData Card(const std::string& id, std::vector<SubType> types, bool visible = true) {
  auto map = std::make_shared<BBVariables>();
  map->SetValue("ID", id.c_str());
  map->SetValue("SubType", std::any(ListOf(std::move(types))));
  CardQueryData c;
  c.Blackboard = map;
  c.IsVisibleInCollection = visible;
  return c;
}

TEST(CardPoolQueryTest, EachTierShareIsSplitOverItsCardsAndCategoriesMultiply) {
  // Elf 3, Goblin 1, Dragon 0 of a sum of 4; P an Elf, Q an Elf and a
  // Goblin, R a Goblin.
  const CardQueryData p = Card("P", {SubType::Elf});
  const CardQueryData q = Card("Q", {SubType::Elf, SubType::Goblin});
  const CardQueryData r = Card("R", {SubType::Goblin});
  const std::vector<WeightedFilter> filters{
      {std::make_shared<CardSubTypeAnalyzer>(ListOf({SubType::Elf})), 0.75f},
      {std::make_shared<CardSubTypeAnalyzer>(ListOf({SubType::Goblin})), 0.25f},
      {std::make_shared<CardSubTypeAnalyzer>(ListOf({SubType::Dragon})), 0.0f},
  };
  const std::vector<CardWeight> w = CardPoolQuery::GetCardWeights({&p, &q, &r}, filters);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].CardInfo, &p);
  EXPECT_FLOAT_EQ(w[0].Weight, 0.375f);
  EXPECT_FLOAT_EQ(w[1].Weight, 0.046875f);
  EXPECT_FLOAT_EQ(w[2].Weight, 0.125f);
  // No filters: every card weighs 1.
  for (const CardWeight& one : CardPoolQuery::GetCardWeights({&p, &q}, {})) EXPECT_FLOAT_EQ(one.Weight, 1.0f);
  EXPECT_THROW(CardPoolQuery::GetCardWeights({&p, &p}, filters), std::invalid_argument);
}

TEST(CardPoolQueryTest, ThePoolKeepsTheCardsThatPassEveryPredicateInOrder) {
  const CardQueryData p = Card("P", {SubType::Elf});
  const CardQueryData q = Card("Q", {SubType::Elf}, false);
  const CardQueryData r = Card("R", {SubType::Goblin});
  const std::vector<std::shared_ptr<ICardAnalyzer>> rules{
      std::make_shared<CardVisibilityAnalyzer>(), std::make_shared<CardExcluder>("R"),
      std::make_shared<CardExcluder>("")};  // not configured: passes every card
  EXPECT_EQ(CardPoolQuery::GetMatches({&p, &q, &r}, rules), (std::vector<const CardQueryData*>{&p}));
  EXPECT_EQ(CardPoolQuery::GetMatches({&p, &q, &r}, {}).size(), 3u);
}

TEST(CardPoolQueryTest, TheDescriptionJoinsTheShownDescriptors) {
  auto hidden = std::make_shared<CardVisibilityAnalyzer>();
  hidden->HideDescription = true;
  auto subtypes = std::make_shared<CardSubTypeAnalyzer>(ListOf({SubType::Elf, SubType::Goblin}));
  struct Case {
    std::vector<std::shared_ptr<ICardAnalyzer>> rules;
    std::vector<std::string> additions;
    std::string text;
  };
  const std::vector<Case> cases{
      {{}, {}, "Get all cards"},
      {{hidden}, {"c1", "c2"}, "Get all cards, plus c1, c2"},
      {{std::make_shared<CardExcluder>("c1")}, {}, "Get cards that aren't c1"},
      {{hidden, subtypes, std::make_shared<CardExcluder>("c1")},
       {"c2"},
       "Get cards that have subtypes [Elf or Goblin], and aren't c1, plus c2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CardPoolQuery::Describe(c.rules, c.additions), c.text);
  }
}

}  // namespace
}  // namespace Corvane
