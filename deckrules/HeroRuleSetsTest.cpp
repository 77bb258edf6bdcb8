/*
 * Checks the hero rule sets from several sides: which set a hero gets, which rules it runs, what
 * it says about whole decks and single candidates, which colours it offers and how its rule info
 * reads as JSON. The verdict, colour and JSON tests are tables of cases: a builder makes a deck
 * around a hero, Build turns it into a summary, and the set's answer is compared with literal
 * values. Lists are compared in order, so swapping two rules can break the verdict tests as well
 * as the order test.
 */
#include <functional>
#include <typeinfo>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "deckrules/AurelColorRequirement.h"
#include "deckrules/BasicLandColorRequirement.h"
#include "deckrules/CardAttributeRequirement.h"
#include "deckrules/CardCopyLimit.h"
#include "deckrules/CardCountMinLimit.h"
#include "deckrules/CardCountWithClassCardsMaxLimit.h"
#include "deckrules/CardSetRequirement.h"
#include "deckrules/CardsInInventoryRequirement.h"
#include "deckrules/ClassCardCountLimit.h"
#include "deckrules/DefaultCardColorRequirement.h"
#include "deckrules/DefaultLandCountLimit.h"
#include "deckrules/LegendaryCardCopyLimit.h"
#include "deckrules/LiomaLandColorRequirement.h"
#include "deckrules/NonBasicLandColorRequirement.h"
#include "deckrules/NonLegendaryCardCopyLimit.h"
#include "deckrules/SignatureCardRequirement.h"
#include "deckrules/WayriderInInventoryRequirement.h"
#include "deckrules/WayriderVisibilityRequirement.h"
#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckRulesTestSupport.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/DuskwardRuleInfo.h"
#include "deckrules/RuleInfoJson.h"
#include "deckrules/WayriderAurelRuleSet.h"
#include "deckrules/WayriderData.h"
#include "deckrules/WayriderDefaultSplashRuleSet.h"
#include "deckrules/WayriderLiomaRuleSet.h"
#include "deckrules/WayriderOrvaneRuleSet.h"
#include "deckrules/WayriderRuleSets.h"
#include "deckrules/WayriderStandardRuleSet.h"
#include "deckrules/WayriderTamselRuleSet.h"
#include "deckrules/WayriderTarvikRuleSet.h"
#include "deckrules/WayriderValcorRuleSet.h"
#include "platform/json/JsonError.h"

namespace DeckRulesTest {
namespace {

using DeckValidator::AbstractWayriderRuleSet;
using DeckValidator::WayriderRuleSets;
using MirelleCommon::Models::CardSetEntity;
using MirelleCommon::Models::CardSetName;
using MirelleCommon::Utils::WayriderData;
using Reasons = std::vector<std::string>;
using RuleSetPtr = WayriderRuleSets::RuleSetPtr;

// Hands out the registry's own pointer, so that tests can compare identity and not just type.
const RuleSetPtr& SetOf(const Guid& hero)
{
    return WayriderRuleSets::GetRuleSetFor(hero);
}

TEST(WayriderRuleSetsTest, EveryHeroGetsItsSet)
{
    const auto& standard = WayriderRuleSets::StandardRuleset();
    const auto& splash = WayriderRuleSets::DefaultSplashRuleset();
    for (const Guid& id : {WayriderData::RukanId, WayriderData::DolmakId, WayriderData::QuorimId,
             WayriderData::KeshelId, WayriderData::BroskId, WayriderData::VodrinId, WayriderData::SuleiId,
             WayriderData::NauviId, WayriderData::EzmarId, WayriderData::OlkarId, WayriderData::BelvastId,
             WayriderData::OskanId, WayriderData::ZhorraId}) {
        // Compares pointers: these heroes must share the one standard object, not merely have a
        // set of the same type.
        EXPECT_EQ(SetOf(id), standard) << id.ToString();
    }
    for (const Guid& id : {WayriderData::PyrelleId, WayriderData::HalderId, WayriderData::MirenId,
             WayriderData::SedrineId, WayriderData::ImbrelId}) {
        EXPECT_EQ(SetOf(id), splash) << id.ToString();
    }
    struct Custom {
        Guid id;
        const std::type_info& type;
    };
    // These heroes have a set class of their own, so the dynamic type is compared instead of a
    // shared instance.
    for (const Custom& custom : {Custom{WayriderData::OrvaneId, typeid(DeckValidator::WayriderOrvaneRuleSet)},
             Custom{WayriderData::TarvikId, typeid(DeckValidator::WayriderTarvikRuleSet)},
             Custom{WayriderData::LiomaId, typeid(DeckValidator::WayriderLiomaRuleSet)},
             Custom{WayriderData::AurelId, typeid(DeckValidator::WayriderAurelRuleSet)},
             Custom{WayriderData::ValcorId, typeid(DeckValidator::WayriderValcorRuleSet)},
             Custom{WayriderData::TamselId, typeid(DeckValidator::WayriderTamselRuleSet)}}) {
        const auto& set = *SetOf(custom.id);
        EXPECT_EQ(typeid(set), custom.type) << custom.id.ToString();
    }
    // The three lists above add up to this: 13 standard, 5 splash and 6 custom heroes. A newly
    // registered hero needs a place in one of them and a new total here.
    EXPECT_EQ(WayriderRuleSets::CustomRulesets().size(), 24u);
    // An id that is not registered falls back to the standard set.
    EXPECT_EQ(SetOf(NewId()), standard);
    const auto& standardSet = *standard;
    EXPECT_EQ(typeid(standardSet), typeid(DeckValidator::WayriderStandardRuleSet));
    const auto& splashSet = *splash;
    EXPECT_EQ(typeid(splashSet), typeid(DeckValidator::WayriderDefaultSplashRuleSet));
}

// Expands the listed types, in order, into the same names that RuleTypes reads from live rules, so
// the two vectors compare directly.
template <class... Rules>
std::vector<std::string> TypeNames()
{
    return {typeid(Rules).name()...};
}

std::vector<std::string> RuleTypes(const DeckValidator::IRuleSet& set)
{
    std::vector<std::string> names;
    for (const auto& rule : set.Rules()) {
        // typeid on a reference to a polymorphic object gives the type of the actual rule, not of
        // the interface.
        const auto& r = *rule;
        names.push_back(typeid(r).name());
    }
    return names;
}

TEST(WayriderRuleSetsTest, RulesRunInTheirOrder)
{
    using namespace DeckValidator::Rules;
    // The set list may be empty because only the size and the rule types are read; no deck is
    // judged.
    DeckValidator::DeckStandardRuleSet deck({});
    EXPECT_EQ(deck.MaxSize(), 30);
    // The extra parentheses around TypeNames keep the macro from splitting its template arguments
    // at the commas.
    EXPECT_EQ(RuleTypes(deck),
        (TypeNames<CardAttributeRequirement, CardSetRequirement, CardsInInventoryRequirement, CardCountMinLimit,
            CardCountWithClassCardsMaxLimit, DefaultLandCountLimit, ClassCardCountLimit, LegendaryCardCopyLimit,
            NonLegendaryCardCopyLimit>()));
    const auto& orvane = *SetOf(WayriderData::OrvaneId);
    EXPECT_EQ(RuleTypes(orvane),
        (TypeNames<WayriderVisibilityRequirement, WayriderInInventoryRequirement, SignatureCardRequirement,
            DefaultCardColorRequirement, ColorExemptedCardLimit, BasicLandColorRequirement,
            NonBasicLandColorRequirement, CardCopyLimit>()));
    // Index 4 is the ColorExemptedCardLimit above. It must be the very object the static accessor
    // returns, not an equal one.
    EXPECT_EQ(orvane.Rules()[4], DeckValidator::WayriderOrvaneRuleSet::NonBlackSorceryExemptionRule());
    EXPECT_EQ(RuleTypes(*SetOf(WayriderData::LiomaId)),
        (TypeNames<WayriderVisibilityRequirement, WayriderInInventoryRequirement, SignatureCardRequirement,
            SplashCardsLimit, BasicLandColorRequirement, LiomaLandColorRequirement>()));
    EXPECT_EQ(RuleTypes(*SetOf(WayriderData::ValcorId)),
        (TypeNames<WayriderVisibilityRequirement, WayriderInInventoryRequirement, SignatureCardRequirement,
            ValcorColorRequirement, BasicLandColorRequirement, NonBasicLandColorRequirement>()));

    auto combined = DeckValidator::CombinedRuleSet(
        std::make_shared<DeckValidator::DeckStandardRuleSet>(std::unordered_set<CardSetEntity>{}), SetOf(WayriderData::AurelId));
    // Nine deck rules come first and the hero's five follow, so the hero's rule 0 is at index 9
    // and its rule 3, the colour requirement, at 12.
    ASSERT_EQ(combined.Rules().size(), 9u + 5u);
    EXPECT_EQ(combined.Rules()[9], SetOf(WayriderData::AurelId)->Rules()[0]);
    EXPECT_EQ(combined.Rules()[12], DeckValidator::WayriderAurelRuleSet::ColorRequirement());
    // A missing half is refused at construction, before any deck is judged.
    EXPECT_THROW(DeckValidator::CombinedRuleSet(nullptr, SetOf(WayriderData::AurelId)), std::invalid_argument);
}

// A hero set's own verdict on a deck, and on one more card.
struct HeroCase {
    std::string name;
    Guid hero;
    // Takes the hero as an argument because the test creates it from the id below; the table
    // itself holds no hero.
    std::function<DeckBuilder(const WayriderEntity&)> deck;
    // Expected codes in the order the rules report them; empty means the deck is valid.
    Reasons validate;
    // Without a card the CanAdd half of the test is skipped, and canAdd is not read.
    std::optional<CardPtr> toAdd = std::nullopt;
    Reasons canAdd = {};
};

// Lets GoogleTest print the case name in its messages instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const HeroCase& c)
{
    return out << c.name;
}

// Calls make once per card, so each is a different card. That lets a case reach a limit such as
// ten exempted cards without also breaking the copy limit.
DeckBuilder Distinct(DeckBuilder deck, int count, const std::function<CardPtr()>& make)
{
    for (int i = 0; i < count; ++i) {
        deck.Add(make());
    }
    return deck;
}

std::vector<HeroCase> HeroCases()
{
    const Guid standard = WayriderData::RukanId;
    const Guid splash = WayriderData::PyrelleId;
    // Lambdas and not cards, since Distinct needs a new card from each call. The cases capture
    // them by value because the table outlives this function.
    auto red = [] { return Creature(R); };
    auto redSorcery = [] { return Sorcery(R); };
    // The hero sets do not check deck size, so a case holds just the cards it needs. Pairs of
    // cases sit on both sides of a limit: with a white splash hero six blue cards pass and a
    // seventh gives tooManySplashCards, while four blue and one red give tooManySplashColors
    // though only five cards are off colour. Valcor allows four ordinary off-colour cards and the
    // four Vampires beside them are not counted.
    return {
        {"StandardLegal", standard, [](auto& h) { return StandardDeck(h).Add(NonBasicLand(h.Color)); }, {},
            Creature(C), {}},
        {"StandardOffColour", standard, [](auto& h) { return StandardDeck(h).Add(Creature(R)); },
            {"tooManySplashColors"}, Creature(R), {"tooManySplashColors"}},
        {"StandardOffColourLand", standard, [](auto& h) { return StandardDeck(h).Add(NonBasicLand(R)); },
            {"illegalLandCard"}, NonBasicLand(R), {"illegalLandCard"}},
        {"StandardSignatureOfAnotherHero", standard,
            [](auto& h) { return StandardDeck(h).Add(MakeCard({.color = h.Color, .wayriderId = NewId()})); },
            {"illegalSignatureCard"}, MakeCard({.color = W, .wayriderId = WayriderData::DolmakId}),
            {"illegalSignatureCard"}},
        {"SplashSixOfOneColour", splash, [](auto& h) { return DeckBuilder(h).Fill(24, W).Fill(6, U).Add(BasicLand(W)); },
            {}, Creature(U), {"tooManySplashCards"}},
        {"SplashSeventh", splash, [](auto& h) { return DeckBuilder(h).Fill(23, W).Fill(7, U).Add(BasicLand(W)); },
            {"tooManySplashCards"}},
        {"SplashSecondColour", splash, [](auto& h) { return DeckBuilder(h).Fill(4, U).Add(Creature(R)); },
            {"tooManySplashColors"}, Creature(B), {"tooManySplashColors"}},
        {"SplashOffColourLand", splash, [](auto& h) { return DeckBuilder(h).Fill(2, U).Add(NonBasicLand(U)); },
            {"illegalLandCard"}},
        {"LiomaLandsAndFiveColours", WayriderData::LiomaId,
            [](auto& h) {
                // Uses the allowance up exactly: blue, black, red, two green and one blue-green
                // make six. The two lands are not counted, so the black creature to add is the
                // seventh.
                return DeckBuilder(h).Add(Creature(U)).Add(Creature(B)).Add(Creature(R)).Add(Creature(G), 2)
                    .Add(Creature(U | G)).Add(NonBasicLand(R | G)).Add(BasicLand(W));
            },
            {}, Creature(B), {"tooManySplashCards"}},
        {"LiomaSeventh", WayriderData::LiomaId, [](auto& h) { return DeckBuilder(h).Fill(7, R); },
            {"tooManySplashCards"}},
        {"OrvaneTenSorceries", WayriderData::OrvaneId,
            [=](auto& h) { return Distinct(DeckBuilder(h).Fill(20, U).Add(BasicLand(U)), 10, redSorcery); }, {},
            Sorcery(R), {"tooManyExemptedCards"}},
        {"OrvaneEleventh", WayriderData::OrvaneId, [=](auto& h) { return Distinct(DeckBuilder(h), 11, redSorcery); },
            {"tooManyExemptedCards"}},
        {"OrvaneSecondCopy", WayriderData::OrvaneId, [](auto& h) { return DeckBuilder(h).Add(Sorcery(R), 2); },
            {"tooManyDupes"}},
        {"OrvaneHeroColourSorceryCopies", WayriderData::OrvaneId,
            [](auto& h) { return DeckBuilder(h).Add(Sorcery(U), 2); }, {"tooManyDupes"}},
        {"OrvaneOffColourCreature", WayriderData::OrvaneId, [](auto& h) { return DeckBuilder(h).Add(Creature(R)); },
            {"tooManySplashColors"}, Sorcery(B), {"tooManySplashColors"}},
        {"TarvikSixLegends", WayriderData::TarvikId,
            [](auto& h) {
                // Six legends: red, green, two blue, black-red and colourless. Those in the hero's
                // colour and the colourless one count too, which is why one more blue legend is
                // refused; the four plain blue cards do not count.
                return DeckBuilder(h).Add(Legendary(R)).Add(Legendary(G)).Add(Legendary(U)).Add(Legendary(U))
                    .Add(Legendary(B | R)).Add(Legendary(C)).Fill(4, U);
            },
            {}, Legendary(U), {"tooManyExemptedCards"}},
        {"TarvikSeventhOfHeroColour", WayriderData::TarvikId,
            [](auto& h) { return Distinct(DeckBuilder(h), 7, [] { return Legendary(U); }); }, {"tooManyExemptedCards"}},
        {"TarvikLegendarySorceryOffColour", WayriderData::TarvikId,
            [](auto& h) { return DeckBuilder(h).Add(Legendary(R, CardType::Sorcery)); }, {"tooManySplashColors"}},
        {"TamselEightCreatures", WayriderData::TamselId,
            [=](auto& h) { return Distinct(DeckBuilder(h).Fill(10, U), 8, red); }, {}, Creature(U), {}},
        {"TamselNinth", WayriderData::TamselId, [=](auto& h) { return Distinct(DeckBuilder(h), 9, red); },
            {"tooManyExemptedCards"}},
        {"TamselOffColourLand", WayriderData::TamselId,
            [](auto& h) { return DeckBuilder(h).Add(BasicLand(R)); }, {"tooManySplashColors", "illegalLandCard"}},
        {"AurelHeroColourAndAnother", WayriderData::AurelId,
            [](auto& h) { return DeckBuilder(h).Add(Creature(W | R)).Add(Creature(C)).Add(BasicLand(W)); }, {},
            Creature(W | B | G), {}},
        {"AurelOtherColour", WayriderData::AurelId, [](auto& h) { return DeckBuilder(h).Add(Creature(R)); },
            {"tooManySplashColors"}, Creature(R), {"tooManySplashColors"}},
        {"AurelOffColourNonBasicLand", WayriderData::AurelId,
            [](auto& h) { return DeckBuilder(h).Add(NonBasicLand(R)); }, {"tooManySplashColors"}},
        {"ValcorFourAndVampires", WayriderData::ValcorId,
            [](auto& h) { return DeckBuilder(h).Fill(4, U).Add(WithSubType(U, "Vampire"), 2).Add(WithSubType(U, "Vampire"), 2); },
            {}, WithSubType(U, "Vampire"), {}},
        {"ValcorFifth", WayriderData::ValcorId, [](auto& h) { return DeckBuilder(h).Fill(5, U); },
            {"tooManySplashCards"}},
        {"HiddenUnownedHero", standard,
            [](auto& h) {
                // Works on a copy, because the hero is handed in as const.
                WayriderEntity hidden = h;
                hidden.Visible = false;
                // Both hero checks fail for the whole deck, yet adding a card is still accepted:
                // CanAdd does not hold the hero's own state against the candidate.
                return StandardDeck(hidden).HeroNotOwned();
            },
            {"invalidWayrider", "unownedWayrider"}, Creature(W), {}},
    };
}

// The table relies on these colours. A blue legend is in Tarvik's colour and a red sorcery is off
// colour for Orvane, so changing a colour here changes what the cases mean.
WayriderEntity HeroFor(const Guid& id)
{
    // Tarvik, Orvane and Tamsel play blue here; every other hero white.
    bool blue = id == WayriderData::TarvikId || id == WayriderData::OrvaneId || id == WayriderData::TamselId;
    return Hero(blue ? U : W, id);
}

class HeroRuleSetTest : public ::testing::TestWithParam<HeroCase> {};

TEST_P(HeroRuleSetTest, ValidateAndCanAdd)
{
    const HeroCase& c = GetParam();
    const auto& set = SetOf(c.hero);
    auto summary = c.deck(HeroFor(c.hero)).Build();
    // Only the hero's own set runs here; the deck rules join it in the combined tests further
    // down.
    EXPECT_EQ(Codes(set->Validate(summary)), c.validate);
    if (c.toAdd) {
        auto added = set->CanAdd(summary, Copy(*c.toAdd));
        // The flag and the codes are checked separately, so a result that is invalid without a
        // reason, or valid with one, fails.
        EXPECT_EQ(added.IsValid, c.canAdd.empty());
        EXPECT_EQ(Codes(added), c.canAdd);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. The cases in the loops below are free to use spaces.
INSTANTIATE_TEST_SUITE_P(EveryHeroSet, HeroRuleSetTest, ::testing::ValuesIn(HeroCases()),
    [](const ::testing::TestParamInfo<HeroCase>& info) { return info.param.name; });

// One valid set is enough: the card built with set id 7 falls outside it and gives
// cardNotPlayable.
std::unordered_set<CardSetEntity> ValidSets()
{
    return {{1, CardSetName::Kelmar, true}};
}

// Builds a new deck set for each call but uses the registry's shared hero set.
DeckValidator::CombinedRuleSet Combined(const Guid& hero)
{
    return DeckValidator::CombinedRuleSet(std::make_shared<DeckValidator::DeckStandardRuleSet>(ValidSets()), SetOf(hero));
}

TEST(CombinedRuleSetTest, DeckStandardWithTheHerosSet)
{
    WayriderEntity hero = Hero(W, WayriderData::RukanId);
    auto set = Combined(hero.Id);
    struct Case {
        std::string name;
        DeckBuilder deck;
        Reasons expected;
    };
    auto classSkill = ClassSkill(W);
    // Sizes are counted without the land: 29 cards and a class skill make the legal 30, 29 are
    // short and 31 are long. The last deck has the right size, 28 plus two legends, so its four
    // codes come from other rules: two from the deck set, then two from the hero's. Each code
    // appears once, even where two copies break the same rule.
    std::vector<Case> cases{
        {"legal", StandardDeck(hero), {}},
        {"legal with class skill", DeckBuilder(hero).Fill(29, W).Add(classSkill).Add(BasicLand(W)), {}},
        {"two lands", StandardDeck(hero).Add(NonBasicLand(W)), {"invalidLandCount"}},
        {"no land", DeckBuilder(hero).Fill(30, W), {"invalidLandCount"}},
        {"short", DeckBuilder(hero).Fill(29, W).Add(BasicLand(W)), {"invalidCardCount"}},
        {"long", StandardDeck(hero).Fill(1, W), {"highCardCount"}},
        {"unowned copy", DeckBuilder(hero).Fill(29, W).AddUnowned(Creature(W)).Add(BasicLand(W)), {"unownedCard"}},
        {"other set", DeckBuilder(hero).Fill(29, W).Add(MakeCard({.setId = 7})).Add(BasicLand(W)), {"cardNotPlayable"}},
        {"many faults", DeckBuilder(hero).Fill(28, W).Add(Legendary(R), 2).AddUnowned(BasicLand(U)),
            {"unownedCard", "tooManyDupes", "tooManySplashColors", "illegalLandCard"}},
    };
    for (const auto& c : cases) {
        auto result = set.Validate(c.deck.Build());
        EXPECT_EQ(result.IsValid, c.expected.empty()) << c.name;
        EXPECT_EQ(Codes(result), c.expected) << c.name;
    }

    // At 30 cards only a land or a class skill that replaces one may join.
    auto full = DeckBuilder(hero).Fill(29, W).Add(classSkill).Add(BasicLand(W));
    auto newClass = ClassSkill(W);
    auto newLand = NonBasicLand(W);
    auto creature = Creature(W);
    // Adds the candidates to the inventory only, so that ownership cannot be the reason one of
    // them is refused. This has to happen before Build takes the summary.
    full.Own(newClass, 1).Own(newLand, 1).Own(creature, 1);
    auto summary = full.Build();
    // The deck already has a class skill and a land; each candidate is judged as a replacement and
    // does not raise the count to 31.
    EXPECT_TRUE(set.CanAdd(summary, Copy(newClass)).IsValid);
    EXPECT_TRUE(set.CanAdd(summary, Copy(newLand)).IsValid);
    EXPECT_EQ(Codes(set.CanAdd(summary, Copy(creature))), Reasons{"highCardCount"});
    // This red creature is new and was never given to the player, so it fails on ownership, size
    // and colour, deck rules before hero rules.
    EXPECT_EQ(Codes(set.CanAdd(summary, Copy(Creature(R)))), (Reasons{"unownedCard", "highCardCount", "tooManySplashColors"}));
    // One copy of this creature is owned, but not in foil. Ownership goes by finish, so the foil
    // copy counts as unowned.
    auto cardReasons = set.CanAdd(summary, Copy(creature, "Foil"));
    // Reasons are also filed under the card's finish. Only the ownership failure is there; the
    // highCardCount of the full deck is not.
    EXPECT_EQ(cardReasons.CardInvalidReasons.at(Copy(creature, "Foil").CardVariation()).Values(), Reasons{"unownedCard"});
}

TEST(AllowedColorsTest, ColoursOfferedPerHeroSet)
{
    using Colors = std::vector<Color>;
    struct Case {
        std::string name;
        Guid hero;
        Color heroColor;
        std::function<DeckBuilder(DeckBuilder)> deck;
        Colors expected;
    };
    // Leaves the deck empty, for the cases where the hero alone decides the answer.
    auto same = [](DeckBuilder d) { return d; };
    // The order of the colours is part of the expectation. A red splash hero with an empty deck
    // gets red, colourless and then the other four; a green creature narrows those to green, while
    // a green land leaves the choice open. For Lioma and Valcor the cards already chosen close off
    // no colour.
    std::vector<Case> cases{
        {"standard", WayriderData::RukanId, U | W, same, {W, U, C}},
        {"splash empty", WayriderData::PyrelleId, R, same, {R, C, W, U, B, G}},
        {"splash chosen", WayriderData::PyrelleId, R, [](DeckBuilder d) { return d.Add(Creature(G)); }, {R, C, G}},
        {"splash land only", WayriderData::PyrelleId, R, [](DeckBuilder d) { return d.Add(NonBasicLand(G)); },
            {R, C, W, U, B, G}},
        {"lioma two of five", WayriderData::LiomaId, W,
            [](DeckBuilder d) { return d.Add(Creature(G)).Add(Creature(B)); }, {W, C, U, B, R, G}},
        {"valcor one colour", WayriderData::ValcorId, B,
            [](DeckBuilder d) { return d.Add(Creature(R)); }, {B, C, W, U, R, G}},
        {"orvane", WayriderData::OrvaneId, U, same, {C, W, U, B, R, G}},
        {"tarvik", WayriderData::TarvikId, U, same, {C, W, U, B, R, G}},
        {"tamsel", WayriderData::TamselId, U, same, {C, W, U, B, R, G}},
        {"aurel", WayriderData::AurelId, W, same, {C, W, U, B, R, G}},
    };
    for (const auto& c : cases) {
        auto summary = c.deck(DeckBuilder(Hero(c.heroColor, c.hero))).Build();
        EXPECT_EQ(SetOf(c.hero)->GetAllowedColors(summary).Values(), c.expected) << c.name;
    }
}

std::string RuleInfoText(const Guid& hero, const DeckBuilder& deck)
{
    auto info = SetOf(hero)->GetRuleInfo(deck.Build());
    // A set without rule info returns null, shown here as "none". The rest is compared as text, so
    // the order of the JSON keys matters too.
    return info ? boost::json::serialize(DeckValidator::RuleInfo::ToJson(*info)) : "none";
}

TEST(RuleInfoTest, JsonOfEveryHeroKind)
{
    struct Case {
        std::string name;
        Guid hero;
        Color heroColor;
        std::function<void(DeckBuilder&)> deck;
        std::string expected;
    };
    // The counts show what each hero's rule takes in. Three red cards and a red-green one make a
    // splash of 4, without the blue land. Orvane counts two red sorceries and a blue one, but not
    // the two with black in them. Tamsel counts the green card and not the three blue ones, Aurel
    // the two white-blue copies, and Valcor the two green cards without the Vampire.
    std::vector<Case> cases{
        {"standard", WayriderData::RukanId, W, [](DeckBuilder&) {}, "none"},
        {"splash none yet", WayriderData::HalderId, W, [](DeckBuilder& d) { d.Fill(3, W); },
            R"({"ruleType":"Duskward","maxSplashCount":6,"splash":null,"splashCount":0})"},
        {"splash red", WayriderData::HalderId, W,
            [](DeckBuilder& d) { d.Fill(3, R).Add(Creature(R | G)).Add(NonBasicLand(U)); },
            R"({"ruleType":"Duskward","maxSplashCount":6,"splash":"Red","splashCount":4})"},
        {"lioma", WayriderData::LiomaId, W, [](DeckBuilder& d) { d.Fill(2, B).Fill(1, G); },
            R"({"ruleType":"Lioma","maxSplashCount":6,"splashCount":3})"},
        {"orvane", WayriderData::OrvaneId, U,
            [](DeckBuilder& d) { d.Add(Sorcery(R), 2).Add(Sorcery(U)).Add(Sorcery(B)).Add(Sorcery(B | G)); },
            R"({"ruleType":"MaxCount","maxCount":10,"count":3})"},
        {"tarvik", WayriderData::TarvikId, U, [](DeckBuilder& d) { d.Add(Legendary(U)).Add(Legendary(R)); },
            R"({"ruleType":"MaxCount","maxCount":6,"count":2})"},
        {"tamsel", WayriderData::TamselId, U, [](DeckBuilder& d) { d.Fill(3, U).Fill(1, G); },
            R"({"ruleType":"MaxCount","maxCount":8,"count":1})"},
        {"aurel", WayriderData::AurelId, W,
            [](DeckBuilder& d) { d.Add(Creature(W | U), 2).Add(Creature(W)).Add(Creature(R)).Add(Creature(C)); },
            R"({"ruleType":"Aurel","multicolorCardCount":2})"},
        {"valcor", WayriderData::ValcorId, B,
            [](DeckBuilder& d) { d.Add(WithSubType(G, "Vampire")).Fill(2, G); },
            R"({"ruleType":"Duskward","maxSplashCount":4,"splash":"Green","splashCount":2})"},
    };
    for (const auto& c : cases) {
        DeckBuilder deck(Hero(c.heroColor, c.hero));
        // Fills the builder in place, unlike the colour cases above, which return a new one.
        c.deck(deck);
        EXPECT_EQ(RuleInfoText(c.hero, deck), c.expected) << c.name;
    }
    DeckValidator::RuleInfo::DuskwardRuleInfo mixed;
    // Two colours combined match no single colour name, so writing the value by name must throw
    // instead of producing some other text.
    mixed.Splash = R | G;
    EXPECT_THROW(DeckValidator::RuleInfo::ToJson(mixed), platform::json::JsonError);
    // A rule info type that ToJson does not know is refused with an exception, not written as an
    // empty object.
    struct Other : DeckValidator::IWayriderRuleInfo {};
    EXPECT_THROW(DeckValidator::RuleInfo::ToJson(Other()), std::invalid_argument);
}

} // namespace
} // namespace DeckRulesTest
