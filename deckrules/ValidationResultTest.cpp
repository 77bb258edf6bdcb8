/*
 * Checks how results merge, which figures a deck summary derives, whether threads sharing a
 * summary get the same answers as a single reader, and that a rule set runs all its rules. Answers
 * are mostly compared as ordered lists of codes, so a change in the order of rules or reasons
 * fails here just as a wrong code does.
 */
#include <latch>
#include <thread>
#include <unordered_set>

#include <gtest/gtest.h>

#include "deckrules/CardAttributeRequirement.h"
#include "deckrules/CardCountMaxLimit.h"
#include "deckrules/CardsInInventoryRequirement.h"
#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/DeckRulesTestSupport.h"
#include "deckrules/SimpleRuleSet.h"
#include "deckrules/WayriderData.h"
#include "deckrules/WayriderRuleSets.h"

namespace DeckRulesTest {
namespace {

using DeckValidator::SimpleRuleSet;
using DeckValidator::ValidationResult;
using MirelleCommon::Models::CardVariation;

TEST(ValidationResultTest, AndMergesReasonsInOrderWithoutTouchingItsOperands)
{
    CardVariation key(NewId(), "Foil");
    EXPECT_TRUE(ValidationResult::ForValid().And(ValidationResult::ForValid()).IsValid);

    // Both sides hold "a". The deck list keeps left's b, a and gains only "c", while the card
    // list, which left did not have, keeps right's order c, a.
    ValidationResult left = ValidationResult::ForInvalid("b", "a");
    ValidationResult right;
    right.AddCardInvalidReason(key, "c");
    right.AddCardInvalidReason(key, "a");
    ValidationResult merged = left.And(right);
    EXPECT_FALSE(merged.IsValid);
    EXPECT_EQ(Codes(merged), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(merged.CardInvalidReasons.at(key).Values(), (std::vector<std::string>{"c", "a"}));

    // Changing the merged result must not reach back into an operand, as it would if they shared
    // their lists.
    merged.AddCardInvalidReason(key, "d");
    EXPECT_EQ(Codes(left), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(left.CardInvalidReasons.empty());
    EXPECT_EQ(right.CardInvalidReasons.at(key).size(), 2u);

    // A result can be invalid without any code, so And has to go by the flags and not by whether
    // there are reasons.
    ValidationResult invalidated;
    invalidated.Invalidate();
    ValidationResult quiet = ValidationResult::ForValid().And(invalidated);
    EXPECT_FALSE(quiet.IsValid);
    EXPECT_TRUE(quiet.DeckInvalidReasons.empty());
}

TEST(DeckSummaryTest, MetricsOfTheDeck)
{
    auto white = Creature(W);
    auto multi = MakeCard({.color = W | U, .cost = 3});
    auto colorless = MakeCard({.color = C, .cost = 0});
    auto land = BasicLand(W);
    auto notOwned = Creature(W);
    auto summary = DeckBuilder(Hero(W))
                       .Add(white, 1)
                       .Add(white, 1, "Foil")
                       .Add(multi)
                       .Add(colorless)
                       .Add(land)
                       .AddUnowned(notOwned)
                       .Own(Creature(W), 3)
                       .Build();

    EXPECT_EQ(summary.CardCountMap().at(white->Id), 2);
    EXPECT_EQ(summary.CardVariationCountMap().at(CardVariation(white->Id, "Foil")), 1);
    EXPECT_EQ(summary.CardVariationCountMap().at(CardVariation(white->Id, std::nullopt)), 1);
    // A deck card the player does not own still gets an inventory entry, with a count of zero, so
    // the lookup finds it.
    EXPECT_EQ(summary.InventoryCardVariationCountMap().at(CardVariation(notOwned->Id, "")), 0);
    // Seven finishes: two of white, then multi, colorless, land, the unowned card at zero, and the
    // creature owned but not in the deck.
    EXPECT_EQ(summary.InventoryCardVariationCountMap().size(), 7u);
    // Four for white: two copies of the white creature, the two-colour card and the unowned
    // creature. The two-colour card counts under both its colours; the basic land counts under
    // none.
    EXPECT_EQ(summary.ColorCountMap().at(W), 4);
    EXPECT_EQ(summary.ColorCountMap().at(U), 1);
    EXPECT_EQ(summary.ColorCountMap().at(C), 1);
    // The costs add up to five cards because the land is left out here, although the type counts
    // below include it.
    EXPECT_EQ(summary.CostCountMap(), (std::map<std::int16_t, std::int32_t>{{0, 1}, {1, 3}, {3, 1}}));
    EXPECT_EQ(summary.TypeCountMap().at(CardType::Land), 1);
    EXPECT_EQ(summary.TypeCountMap().at(CardType::Creature), 5);
    // Six copies were put in the deck; the basic land does not count toward its size.
    EXPECT_EQ(summary.GetDeckSize(), 5);
    ASSERT_NE(summary.GetLand(), nullptr);
    EXPECT_EQ(summary.GetLand()->CardEntity, land);
}

TEST(DeckSummaryTest, SizeWithoutLandAndMissingLand)
{
    auto full = StandardDeck(Hero(W)).Build();
    EXPECT_EQ(full.GetDeckSize(), 30);
    auto landless = DeckBuilder(Hero(W)).Fill(30, W).Build();
    EXPECT_EQ(landless.GetDeckSize(), 30);
    // Without a land the answer is a null pointer, so callers must test it before reading the
    // card.
    EXPECT_EQ(landless.GetLand(), nullptr);
    // A colour that no card has gets no entry at all, not a zero, so readers cannot rely on
    // finding every key.
    EXPECT_TRUE(landless.ColorCountMap().count(C) == 0);
}

TEST(DeckSummaryTest, DeckCardWithoutDefinitionIsRefused)
{
    const std::vector<CardVariationEntity> deck(1);  // one entry without a card definition
    EXPECT_THROW(DeckValidator::DeckSummary(Hero(W), {}, deck, {}), std::invalid_argument);
    // The deck is empty this time, so the refusal can only come from the inventory entry.
    MirelleCommon::Models::CardInventoryEntity owned;
    owned.CardCount = 1;
    EXPECT_THROW(DeckValidator::DeckSummary(Hero(W), {}, {}, {owned}), std::invalid_argument);
}

// Takes the expected verdicts on one thread, then lets eight threads put the same questions to one
// shared summary, a hundred rounds for each hero. A single round could pass by lucky timing even
// if the threads disturbed each other.
TEST(DeckSummaryTest, OneSummaryReadFromSeveralThreadsAnswersEachAsOne)
{
    using MirelleCommon::Utils::WayriderData;
    const std::unordered_set<MirelleCommon::Models::CardSetEntity> sets{
        {1, MirelleCommon::Models::CardSetName::Kelmar, true}};
    struct HeroCase {
        Guid id;
        Color color;
    };
    // The three ids lead to three different hero rule sets: the standard one, the default splash
    // one and Aurel's own.
    const HeroCase heroes[] = {
        {WayriderData::RukanId, W}, {WayriderData::PyrelleId, R}, {WayriderData::AurelId, W | U}};
    std::vector<CardVariationEntity> candidates;
    // Eight colour values times six kinds of card give 48 candidates; the six plain white ones are
    // foil.
    for (Color color : {C, W, U, B, R, G, W | U, B | R}) {
        for (CardPtr card : {Creature(color), Sorcery(color), ClassSkill(color), NonBasicLand(color),
                 Legendary(color), WithSubType(color, "Vampire")}) {
            candidates.push_back(Copy(card, color == W ? std::optional<std::string>("Foil") : std::nullopt));
        }
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 100;
    for (const HeroCase& h : heroes) {
        SCOPED_TRACE(h.id.ToString());
        const WayriderEntity hero = Hero(h.color, h.id);
        DeckValidator::CombinedRuleSet rules(std::make_shared<DeckValidator::DeckStandardRuleSet>(sets),
            DeckValidator::WayriderRuleSets::GetRuleSetFor(h.id));
        // The red-white creature and the black class skill bring at least one colour that each of
        // the three heroes lacks, so the colour rules have something to judge.
        const DeckBuilder deck = StandardDeck(hero).Add(Creature(R | W)).Add(ClassSkill(B));
        // Gives the verdict on the deck first and then one per candidate, 49 in all, so two lists
        // can be compared position by position.
        auto answers = [&](const DeckValidator::DeckSummary& summary) {
            std::vector<std::string> said{Verdict(rules.Validate(summary))};
            for (const auto& candidate : candidates) {
                said.push_back(Verdict(rules.CanAdd(summary, candidate)));
            }
            return said;
        };
        const std::vector<std::string> expected = answers(deck.Build());
        for (int round = 0; round < kRounds; ++round) {
            // A fresh summary each round, so the threads race to fill its figures.
            const DeckValidator::DeckSummary summary = deck.Build();
            // Sized before the threads start: each thread writes only its own slot, so no lock is
            // needed.
            std::vector<std::vector<std::string>> seen(kThreads);
            // Holds the threads back until all eight have arrived, so their first reads overlap
            // instead of one thread filling the figures before the others begin.
            std::latch start(kThreads);
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t) {
                // The index is captured by value because the loop changes it while threads start.
                // The rest may be captured by reference, since the threads are joined before those
                // objects go away.
                threads.emplace_back([&, t] {
                    start.arrive_and_wait();
                    seen[t] = answers(summary);
                });
            }
            for (auto& thread : threads) {
                thread.join();
            }
            for (int t = 0; t < kThreads; ++t) {
                EXPECT_EQ(seen[t], expected) << "thread " << t << ", round " << round;
            }
        }
        // A copy derives its figures again and answers alike.
        DeckValidator::DeckSummary copy = deck.Build();
        (void)answers(copy);
        // The source has already answered once, so it is copied with its figures filled.
        const DeckValidator::DeckSummary second = copy;
        EXPECT_EQ(answers(second), expected);
    }
}

TEST(SimpleRuleSetTest, RunsEveryRuleAndMergesTheirAnswers)
{
    auto hidden = MakeCard({.visible = false});
    auto summary = DeckBuilder(Hero(W)).Fill(3, W).AddUnowned(hidden).Build();
    // A set without rules has nothing to object to, so even this deck, which fails below, passes.
    EXPECT_TRUE(SimpleRuleSet("empty").Validate(summary).IsValid);

    auto notLand = [](const WayriderEntity&, const CardEntity& card) { return !card.IsLand(); };
    SimpleRuleSet set("limits");
    // Three filled cards and the hidden one make four cards that are not lands, over both the
    // limit of two and the limit of three, so two rules report the same code.
    set.AddRule(std::make_shared<DeckValidator::Rules::CardCountMaxLimit>(2, "tooMany", notLand));
    set.AddAllRules({std::make_shared<DeckValidator::Rules::CardCountMaxLimit>(3, "tooMany", notLand),
        std::make_shared<DeckValidator::Rules::CardsInInventoryRequirement>(),
        std::make_shared<DeckValidator::Rules::CardAttributeRequirement>(
            "cardNotPlayable", [](const CardEntity& card) { return card.Visible; })});
    auto result = set.Validate(summary);
    // The shared code once; both card codes on the one finish, and on the deck.
    EXPECT_EQ(Codes(result), (std::vector<std::string>{"tooMany", "unownedCard", "cardNotPlayable"}));
    ASSERT_EQ(result.CardInvalidReasons.size(), 1u);
    EXPECT_EQ(result.CardInvalidReasons.at(Copy(hidden).CardVariation()).Values(),
        (std::vector<std::string>{"unownedCard", "cardNotPlayable"}));
    // A null rule is refused when it is added, not later when the set runs.
    EXPECT_THROW(set.AddRule(nullptr), std::invalid_argument);
}

} // namespace
} // namespace DeckRulesTest
