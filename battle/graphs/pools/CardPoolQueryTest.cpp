// Card pools: which records pass the predicates, their weights and the
// pool's description.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/pools/CardPoolQuery.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordModel.h"

namespace Corvane {
namespace {

using SubType = SharedConstants::SubType;
using SubTypes = platform::graph::ListRef<SubType>;

// Makes a new list on each call. Analyzers keep their list by reference, so one list given to two
// analyzers would carry a change from one to the other.
SubTypes SubTypeList(std::vector<SubType> types) {
  return std::make_shared<std::vector<SubType>>(std::move(types));
}

// A record with just two variables, the id for the excluder and the list for the subtype analyzer.
// Anything else an analyzer asks for is absent from the map.
CardQueryData Card(const std::string& id, std::vector<SubType> types, bool visible = true) {
  auto map = std::make_shared<BBVariables>();
  map->SetValue("ID", id.c_str());
  map->SetValue("SubType", std::any(SubTypeList(std::move(types))));
  CardQueryData c;
  c.Blackboard = map;
  c.IsVisibleInCollection = visible;
  return c;
}

// The Elf and Goblin tiers match two cards each, so their factors are 0.75 / 2 = 0.375 and 0.25 /
// 2 = 0.125. P gets the first, R the second and Q their product, 0.046875. The Dragon tier matches
// no card, so its weight of 0 reaches none of them.
TEST(CardPoolQueryTest, EachTierShareIsSplitOverItsCardsAndCategoriesMultiply) {
  // Elf 3, Goblin 1, Dragon 0 of a sum of 4; P an Elf, Q an Elf and a
  // Goblin, R a Goblin.
  const CardQueryData p = Card("P", {SubType::Elf});
  const CardQueryData q = Card("Q", {SubType::Elf, SubType::Goblin});
  const CardQueryData r = Card("R", {SubType::Goblin});
  const std::vector<WeightedFilter> filters{
      {std::make_shared<CardSubTypeAnalyzer>(SubTypeList({SubType::Elf})), 0.75f},
      {std::make_shared<CardSubTypeAnalyzer>(SubTypeList({SubType::Goblin})), 0.25f},
      {std::make_shared<CardSubTypeAnalyzer>(SubTypeList({SubType::Dragon})), 0.0f},
  };
  // The results keep the addresses of p, q and r, so the records have to be named variables that
  // live until the checks are done.
  const std::vector<CardWeight> w = CardPoolQuery::GetCardWeights({&p, &q, &r}, filters);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].CardInfo, &p);
  EXPECT_FLOAT_EQ(w[0].Weight, 0.375f);
  EXPECT_FLOAT_EQ(w[1].Weight, 0.046875f);
  EXPECT_FLOAT_EQ(w[2].Weight, 0.125f);
  // No filters: every card weighs 1.
  for (const CardWeight& one : CardPoolQuery::GetCardWeights({&p, &q}, {})) EXPECT_FLOAT_EQ(one.Weight, 1.0f);
  // Repeats are told by address: &p twice throws before any filter runs, while two separate
  // records with equal contents would both be accepted.
  EXPECT_THROW(CardPoolQuery::GetCardWeights({&p, &p}, filters), std::invalid_argument);
}

TEST(CardPoolQueryTest, ThePoolKeepsTheCardsThatPassEveryPredicateInOrder) {
  const CardQueryData p = Card("P", {SubType::Elf});
  const CardQueryData q = Card("Q", {SubType::Elf}, false);
  const CardQueryData r = Card("R", {SubType::Goblin});
  // Each configured rule removes a different card: visibility drops Q and the id drops R, which
  // leaves P.
  const std::vector<std::shared_ptr<ICardAnalyzer>> rules{
      std::make_shared<CardVisibilityAnalyzer>(), std::make_shared<CardExcluder>("R"),
      std::make_shared<CardExcluder>("")};  // not configured: passes every card
  // The comparison is by address, so the pool must return the caller's own pointers.
  EXPECT_EQ(CardPoolQuery::GetMatches({&p, &q, &r}, rules), (std::vector<const CardQueryData*>{&p}));
  // Without rules even Q stays, since the visibility flag counts only through its analyzer.
  EXPECT_EQ(CardPoolQuery::GetMatches({&p, &q, &r}, {}).size(), 3u);
}

TEST(CardPoolQueryTest, TheDescriptionJoinsTheShownDescriptors) {
  auto hidden = std::make_shared<CardVisibilityAnalyzer>();
  // This silences the description only. IsMatch does not look at the flag, so a hidden rule still
  // filters.
  hidden->HideDescription = true;
  auto subtypes = std::make_shared<CardSubTypeAnalyzer>(SubTypeList({SubType::Elf, SubType::Goblin}));
  struct Case {
    std::vector<std::shared_ptr<ICardAnalyzer>> rules;
    std::vector<std::string> additions;
    std::string text;
  };
  // A hidden rule alone reads like no rules at all. In the last case it is dropped before the
  // joining, so two texts remain and the second one gets the "and "; additions are joined with
  // commas alone.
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

TEST(CardAnalyzerTest, AnalyzersPassOrGiveTheirReasonAndDescribeThemselves) {
  using PT = SharedConstants::ProxyCardTypeForPools;
  using PR = SharedConstants::ProxyCardRarityForPools;
  // std::any keeps the exact type it is given, which is why the cases spell out int32_t{1} and
  // std::string("2"): a bare text literal would be stored as const char*. card({}) gives a record
  // with an empty map, not one without a map.
  auto card = [](std::initializer_list<std::pair<const char*, std::any>> vars) {
    auto map = std::make_shared<BBVariables>();
    for (const auto& [k, v] : vars) map->SetValue(k, v);
    CardQueryData c;
    c.Blackboard = map;
    return c;
  };
  // With specific left empty the sign and threshold decide; otherwise only the listed values
  // count.
  auto numbers = [](SharedConstants::CardNumericalFilterType kind, SharedConstants::LogicSigns sign,
                    int32_t t, std::vector<int32_t> specific = {}) {
    auto f = std::make_shared<NumericalCardFilter>();
    f->FilterType = kind;
    f->Relationship = sign;
    f->Threshold = t;
    f->SpecificValues = std::move(specific);
    return std::make_shared<NumericalCardAnalyzer>(f);
  };
  using K = SharedConstants::CardNumericalFilterType;
  using L = SharedConstants::LogicSigns;
  // A descriptor of nullopt also marks the analyzer as not configured, and the IsMatch check below
  // relies on that. It holds only while no case sets HideDescription, which gives nullopt for a
  // configured analyzer too.
  struct Case {
    std::string name;
    std::shared_ptr<ICardAnalyzer> analyzer;
    CardQueryData card;
    std::string reason;
    std::optional<std::string> descriptor;
  };
  // Pool sets are sums of flags: 3 prints as Creature and Artifact, and 12 = 4 + 8 as Rare and
  // Epic. A card's own rarity number is on another scale, where 2 is Rare. For the costs, 2 is not
  // greater than 9 but is in {1, 2, 3}, so it passes, while 4 is above the limit of 3. Colour
  // value 5 = 4 + 1 has two bits set, which makes a count of 2.
  const std::vector<Case> cases{
      {"a creature among creatures and artifacts", std::make_shared<CardTypeAnalyzer>(static_cast<PT>(3)),
       card({{"CardType", SharedConstants::CardType::Creature}}), "", "have types [Creature, Artifact]"},
      {"a land has no pool flag", std::make_shared<CardTypeAnalyzer>(PT::Creature),
       card({{"CardType", SharedConstants::CardType::Land}}), "Cannot cast Land as ProxyCardTypeForPools",
       "have type [Creature]"},
      {"no card type", std::make_shared<CardTypeAnalyzer>(PT::Trick), card({}),
       "Card type not found in Blackboard", "have type [Trick]"},
      {"a type set of 0 is not configured", std::make_shared<CardTypeAnalyzer>(static_cast<PT>(0)), card({}),
       "Card type not found in Blackboard", std::nullopt},
      {"rarity 2 reads as Rare", std::make_shared<RarityAnalyzer>(PR::Rare),
       card({{"Rarity", std::string("2")}}), "", "have rarity [Rare]"},
      {"a common card among rares and epics", std::make_shared<RarityAnalyzer>(static_cast<PR>(12)),
       card({{"Rarity", std::string("Common")}}), "Rarity mismatch: Common vs Rare, Epic",
       "have rarities [Rare, Epic]"},
      {"no IsLegendary, looking for non-legendary", std::make_shared<LegendaryAnalyzer>(false), card({}), "",
       "are not legendary"},
      {"no IsLegendary, looking for legendary", std::make_shared<LegendaryAnalyzer>(true), card({}),
       "IsLegendary not found in blackboard (looking for legendary cards)", "are legendary"},
      {"IsLegendary 1 is legendary", std::make_shared<LegendaryAnalyzer>(false),
       card({{"IsLegendary", int32_t{1}}}), "Card is legendary", "are not legendary"},
      {"specific costs ignore the comparison", numbers(K::ByManaCost, L::GreaterThan, 9, {1, 2, 3}),
       card({{"ManaCost", int32_t{2}}}), "", "have cost of [1,2,3]"},
      {"cost at most 3", numbers(K::ByManaCost, L::LessThanEqualTo, 3), card({{"ManaCost", int32_t{4}}}),
       "Numerical mismatch: looking for cards that have cost at most 3, but found 4", "have cost at most 3"},
      {"health equal to 4", numbers(K::ByHealth, L::EqualTo, 4), card({{"Health", int32_t{4}}}), "",
       "have health 4"},
      {"two colours", numbers(K::ByColorCount, L::GreaterThanEqualTo, 2),
       card({{"Color", static_cast<SharedConstants::Color>(5)}}), "", "have color count at least 2"},
      {"no power", numbers(K::ByPower, L::EqualTo, 1), card({}), "Power not found in blackboard",
       "have power 1"},
      {"an empty subtype list is not configured", std::make_shared<CardSubTypeAnalyzer>(SubTypeList({})),
       card({}), "Card subtype not found in blackboard", std::nullopt},
      {"a subtype mismatch", std::make_shared<CardSubTypeAnalyzer>(SubTypeList({SubType::Elf})),
       card({{"SubType", std::any(SubTypeList({SubType::Goblin, SubType::Dragon}))}}),
       "Card subtype mismatch: Goblin, Dragon vs Elf", "have subtype [Elf]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Validate answers even when the analyzer is not configured, so a case can have a reason and
    // still match: the type set of 0 reports a missing card type, yet IsMatch is true.
    EXPECT_EQ(c.analyzer->Validate(c.card), c.reason);
    // A reason fails the card, unless the analyzer is not configured.
    EXPECT_EQ(c.analyzer->IsMatch(c.card), c.reason.empty() || !c.descriptor);
    EXPECT_EQ(c.analyzer->GetCardDescriptor(), c.descriptor);
  }
  // Colours come as numbers and are cast, so a sum of flags such as 3 can be passed. The entries
  // keep their order, which shows in the reasons and descriptors.
  auto colors = [](std::vector<std::pair<int32_t, ColorFilterMode>> entries) {
    auto list = std::make_shared<std::vector<std::shared_ptr<ColorFilterData>>>();
    for (auto [c, m] : entries)
      list->push_back(
          std::make_shared<ColorFilterData>(ColorFilterData{static_cast<SharedConstants::Color>(c), m}));
    return std::make_shared<ColorAnalyzer>(list);
  };
  auto colored = [&](int32_t c) { return card({{"Color", static_cast<SharedConstants::Color>(c)}}); };
  using M = ColorFilterMode;
  struct ColorCase {
    std::string name;
    std::shared_ptr<ColorAnalyzer> analyzer;
    int32_t cardColors;
    std::string reason;
  };
  // White is 1, Blue 2 and Red 8. Strict needs equal values; inclusive needs the entry's bits
  // among the card's: 11 = 8 + 2 + 1 contains 3, while 1 lacks the 2. An inclusive 0 asks for no
  // colour, so 9 passes. In the last case 0 neither equals 3 nor contains 8, and the reason names
  // both entries.
  const std::vector<ColorCase> colorCases{
      {"strict colourless passes a colourless card", colors({{0, M::Strict}}), 0, ""},
      {"strict colourless fails a white card", colors({{0, M::Strict}}), 1,
       "Card color mismatch: White vs Colorless (Strict)"},
      {"inclusive colourless passes any card", colors({{0, M::Inclusive}}), 9, ""},
      {"inclusive white/blue passes white/blue/red", colors({{3, M::Inclusive}}), 11, ""},
      {"inclusive white/blue fails white", colors({{3, M::Inclusive}}), 1,
       "Card color mismatch: White vs White/Blue (Inclusive)"},
      {"a colourless card no entry accepts", colors({{3, M::Strict}, {8, M::Inclusive}}), 0,
       "Card color mismatch: Colorless vs White/Blue (Strict) or Red (Inclusive)"},
  };
  for (const ColorCase& c : colorCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.analyzer->Validate(colored(c.cardColors)), c.reason);
  }
  EXPECT_EQ(colors({{3, M::Strict}, {8, M::Inclusive}})->GetCardDescriptor(),
            "are White/Blue (Strict) or Red (Inclusive)");
  // ColorFilterMode has a fixed underlying type, so casting 5 to it is well defined and the bad
  // mode lasts until a card is tested.
  EXPECT_THROW(colors({{1, static_cast<M>(5)}})->Validate(colored(1)), std::out_of_range);

  SignatureCardExcluder mine("hero-a");
  // The card fails because both conditions hold: its rarity is the text Signature, and its
  // WayriderId is present and differs from hero-a.
  EXPECT_EQ(
      mine.Validate(card({{"Rarity", std::string("Signature")}, {"WayriderId", std::string("hero-b")}})),
      "Signature card belongs to hero-b and we're only interested in ones that belong to hero-a");
  // RarityAnalyzer takes a number in this same variable, so the two analyzers read "Rarity"
  // differently.
  EXPECT_EQ(mine.Validate(card({{"Rarity", std::string("6")}, {"WayriderId", std::string("hero-b")}})), "")
      << "only the text Signature marks a signature card";
  // With no WayriderId the card cannot be tied to another hero, so it passes.
  EXPECT_EQ(mine.Validate(card({{"Rarity", std::string("Signature")}})), "");

  using KW = SharedConstants::KeyWords;
  // The inner lists are shared pointers as well. Each is made here, so none is absent and the
  // std::invalid_argument case does not arise.
  auto sets = [](std::vector<std::vector<KW>> lists) {
    auto out = std::make_shared<std::vector<platform::graph::ListRef<KW>>>();
    for (auto& l : lists) out->push_back(std::make_shared<std::vector<KW>>(l));
    return out;
  };
  // The card carries keyword models while the analyzer lists plain KeyWords values, so the model's
  // Keyword is what has to match.
  auto flying = std::make_shared<KeywordModel>();
  flying->Keyword = KW::Flying;
  const CardQueryData flyer =
      card({{"KeyWords", std::any(KeywordListRef(std::make_shared<KeywordList>(KeywordList{flying})))}});
  // A lone empty list names no keyword, so the analyzer is not configured. One non-empty list
  // beside it is enough to configure the whole.
  EXPECT_FALSE(KeyWordAnalyzer(sets({{}})).IsValid());
  KeyWordAnalyzer anyOrFlying(sets({{}, {KW::Flying}}));
  EXPECT_TRUE(anyOrFlying.IsValid());
  EXPECT_EQ(anyOrFlying.Validate(flyer), "");
  // Flying alone does not complete the first list, and the second needs Haste, so neither
  // alternative is met.
  KeyWordAnalyzer both(sets({{KW::Flying, KW::Reach}, {KW::Haste}}));
  EXPECT_EQ(both.Validate(flyer), "Keyword mismatch: Flying vs (Flying and Reach) or (Haste)");
  EXPECT_EQ(both.GetCardDescriptor(), "have keywords (Flying and Reach) or (Haste)");
  EXPECT_EQ(both.Validate(card({})), "Keywords not found in blackboard");

  using CS = GameConstants::CardSet;
  auto setsOf = [](std::vector<CS> s) { return std::make_shared<std::vector<CS>>(std::move(s)); };
  // Two sets are well under half of the 32, so the descriptor names them directly.
  CardSetAnalyzer baseOrKelmar(setsOf({CS::Base, CS::Kelmar}));
  EXPECT_EQ(baseOrKelmar.Validate(card({{"SetId", std::string("0")}})), "") << "0 reads as Base";
  EXPECT_EQ(baseOrKelmar.Validate(card({{"SetId", std::string("Rukan")}})),
            "Card set mismatch: Rukan vs [Base, Kelmar]");
  EXPECT_EQ(baseOrKelmar.GetCardDescriptor(), "are in sets [Base, Kelmar]");
  // 17 of the 32 sets: described by the 15 left out, Base first, the
  // negative ones last.
  std::vector<CS> most;
  // Half of 32 is 16, so 17 is the smallest count that turns the description round. The values
  // start at 1, which leaves Base, set 0, among those left out.
  for (int32_t v = 1; v <= 17; ++v) most.push_back(static_cast<CS>(v));
  EXPECT_EQ(CardSetAnalyzer(setsOf(most)).GetCardDescriptor(),
            "aren't in sets [Base, Aurel, Oskan, Tamsel, Zhorra, Imbrel, Vodrin, Drumel, Brosk, Valcor, "
            "Tarvik, Cut, "
            "Nue, Debug, Token]");
  // GetCardDescriptor returns before it reaches GetDescriptor when IsValid is false, so an empty
  // list gives no text at all.
  EXPECT_EQ(CardSetAnalyzer(setsOf({})).GetCardDescriptor(), std::nullopt) << "no sets: not configured";

  auto bad = std::make_shared<NumericalCardFilter>();
  // The kind decides which variable is read. The card's map is empty too, yet the outcome is an
  // exception and not a "not found" reason.
  bad->FilterType = static_cast<K>(7);
  EXPECT_THROW(NumericalCardAnalyzer(bad).Validate(card({})), std::out_of_range);
}

}  // namespace
}  // namespace Corvane
