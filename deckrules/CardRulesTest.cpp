// Every card rule against decks at its limit, over it, and the edge cases
// that matter, as one table.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "deckrules/AurelColorRequirement.h"
#include "deckrules/BasicLandColorRequirement.h"
#include "deckrules/CardAttributeRequirement.h"
#include "deckrules/CardCopyLimit.h"
#include "deckrules/CardCountLimit.h"
#include "deckrules/CardCountMaxLimit.h"
#include "deckrules/CardCountMinLimit.h"
#include "deckrules/CardCountWithClassCardsMaxLimit.h"
#include "deckrules/CardSetRequirement.h"
#include "deckrules/CardsInInventoryRequirement.h"
#include "deckrules/ClassCardCountLimit.h"
#include "deckrules/ColorExemptedCardLimit.h"
#include "deckrules/DeckRulesTestSupport.h"
#include "deckrules/DefaultCardColorRequirement.h"
#include "deckrules/DefaultLandCountLimit.h"
#include "deckrules/LegendaryCardCopyLimit.h"
#include "deckrules/LiomaLandColorRequirement.h"
#include "deckrules/NonBasicLandColorRequirement.h"
#include "deckrules/NonLegendaryCardCopyLimit.h"
#include "deckrules/SignatureCardRequirement.h"
#include "deckrules/SplashCardsLimit.h"
#include "deckrules/ValcorColorRequirement.h"
#include "deckrules/WayriderInInventoryRequirement.h"
#include "deckrules/WayriderVisibilityRequirement.h"

namespace DeckRulesTest {
namespace {

using namespace DeckValidator::Rules;
using DeckValidator::DeckSpecificationPtr;
using DeckValidator::DeckSummary;
using Reasons = std::vector<std::string>;

// A deck, and optionally a card to offer to it.
struct Scenario {
    DeckSummary summary;
    // Left empty, the test body skips CanAdd altogether.
    std::optional<CardVariationEntity> toAdd;
};

// One row of the table: how to build the rule and the deck, and the reason codes expected from
// each check.
struct RuleCase {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    std::string name;
    // A factory rather than a rule, so each test gets a fresh one and nothing is built while the
    // table is being filled.
    std::function<DeckSpecificationPtr()> rule;
    std::function<Scenario()> scenario;
    // Expected codes in order; empty means the deck must be valid.
    Reasons validate;
    // Card finishes that carry a reason after Validate.
    std::size_t failingFinishes = 0;
    // Empty means the card must be accepted, or that none is offered.
    Reasons canAdd = {};
};

// GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const RuleCase& c)
{
    return out << c.name;
}

// Ignores the hero, which the predicate type passes in as well.
bool NotLand(const WayriderEntity&, const CardEntity& card)
{
    return !card.IsLand();
}

bool IsCreature(const CardEntity& card)
{
    return card.CardType == CardType::Creature;
}

// Takes the builder by value, so a chain of calls on a temporary can be handed straight in.
Scenario Deck(DeckBuilder deck, std::optional<CardVariationEntity> toAdd = std::nullopt)
{
    return {deck.Build(), std::move(toAdd)};
}

DeckSpecificationPtr MaxThirty()
{
    return std::make_shared<CardCountMaxLimit>(30, "highCardCount", NotLand);
}

DeckSpecificationPtr ClassMaxThirty()
{
    return std::make_shared<CardCountWithClassCardsMaxLimit>(30, "highCardCount", NotLand);
}

// The predicate selects every card, which leaves the copy count as the only thing tested.
DeckSpecificationPtr Copies2()
{
    return std::make_shared<CardCopyLimit>(2, "tooManyDupes", [](const CardEntity&) { return true; });
}

// One splash colour and six splash cards; the splash cases below are worked out from these two
// numbers.
DeckSpecificationPtr Splash16()
{
    return std::make_shared<SplashCardsLimit>(1, 6);
}

std::vector<RuleCase> Cases()
{
    // The scenarios run after this function has returned, so they capture the heroes and cards by
    // value; a reference capture would dangle.
    const WayriderEntity white = Hero(W);
    const WayriderEntity whiteBlue = Hero(W | U);
    std::vector<RuleCase> cases;
    auto add = [&](RuleCase c) { cases.push_back(std::move(c)); };

    // Count limits.
    add({"MinLimitAtMinimum", [] { return std::make_shared<CardCountMinLimit>(30, "invalidCardCount", NotLand); },
        [=] { return Deck(StandardDeck(white), Copy(Creature(W))); }, {}, 0, {}});
    // The deck has 30 cards but NotLand counts 29, so it misses the minimum. The offered card is
    // still accepted.
    add({"MinLimitBelowMinimum", [] { return std::make_shared<CardCountMinLimit>(30, "invalidCardCount", NotLand); },
        [=] { return Deck(DeckBuilder(white).Fill(29, W).Add(BasicLand(W)), Copy(Creature(W))); },
        {"invalidCardCount"}, 0, {}});
    // The standard deck has 30 counted cards: 30 <= 30 is valid, 30 < 30 refuses one more.
    add({"MaxLimitAtMaximum", MaxThirty, [=] { return Deck(StandardDeck(white), Copy(Creature(W))); }, {}, 0,
        {"highCardCount"}});
    // A land is not counted, so the full deck does not stop it.
    add({"MaxLimitLandStillAddable", MaxThirty, [=] { return Deck(StandardDeck(white), Copy(BasicLand(W))); }, {}, 0,
        {}});
    // 31 counted cards are one too many; the land adds nothing to the figure.
    add({"MaxLimitOverMaximum", MaxThirty, [=] { return Deck(DeckBuilder(white).Fill(31, W).Add(BasicLand(W))); },
        {"highCardCount"}});
    // 29 < 30, so the thirtieth counted card may still come in.
    add({"MaxLimitBelowMaximum", MaxThirty,
        [=] { return Deck(DeckBuilder(white).Fill(29, W), Copy(Creature(W))); }, {}, 0, {}});
    // The 29 creatures and the class skill make 30, yet another class skill is accepted because it
    // would replace the first.
    add({"ClassMaxSecondClassSkillReplaces", ClassMaxThirty,
        [=] { return Deck(DeckBuilder(white).Fill(29, W).Add(ClassSkill(W)), Copy(ClassSkill(U))); }, {}, 0, {}});
    // No class skill is there to be replaced, so the plain maximum decides and refuses at 30.
    add({"ClassMaxFirstClassSkillAtMaximum", ClassMaxThirty,
        [=] { return Deck(StandardDeck(white), Copy(ClassSkill(W))); }, {}, 0, {"highCardCount"}});
    // Only an offered class skill gets the exception; a creature is refused even though the deck
    // holds a class skill.
    add({"ClassMaxCreatureAtMaximum", ClassMaxThirty,
        [=] { return Deck(DeckBuilder(white).Fill(29, W).Add(ClassSkill(W)), Copy(Creature(W))); }, {}, 0,
        {"highCardCount"}});
    // Two is inside the range, but a third counted card is turned down by the maximum half.
    add({"RangeWithin", [] { return std::make_shared<CardCountLimit>(1, 2, "range", NotLand); },
        [=] { return Deck(DeckBuilder(white).Fill(2, W), Copy(Creature(W))); }, {}, 0, {"range"}});
    // Three passes the minimum half and fails the maximum half, so the shared code appears once.
    add({"RangeAbove", [] { return std::make_shared<CardCountLimit>(1, 2, "range", NotLand); },
        [=] { return Deck(DeckBuilder(white).Fill(3, W)); }, {"range"}});
    // The only card is a land, so the count is 0 and the minimum half fails.
    add({"RangeBelow", [] { return std::make_shared<CardCountLimit>(1, 2, "range", NotLand); },
        [=] { return Deck(DeckBuilder(white).Add(BasicLand(W))); }, {"range"}});
    // A second land is accepted as an offer, although a deck that already holds two fails in the
    // next case.
    add({"OneLand", [] { return std::make_shared<DefaultLandCountLimit>(); },
        [=] { return Deck(StandardDeck(white), Copy(NonBasicLand(W))); }, {}, 0, {}});
    add({"TwoLands", [] { return std::make_shared<DefaultLandCountLimit>(); },
        [=] { return Deck(StandardDeck(white).Add(NonBasicLand(W))); }, {"invalidLandCount"}});
    add({"NoLand", [] { return std::make_shared<DefaultLandCountLimit>(); },
        [=] { return Deck(DeckBuilder(white).Fill(30, W)); }, {"invalidLandCount"}});
    // Offers are as lenient here as for lands: the deck has its one class skill and another may
    // still be offered.
    add({"OneClassSkill", [] { return std::make_shared<ClassCardCountLimit>(0, 1); },
        [=] { return Deck(StandardDeck(white).Add(ClassSkill(W)), Copy(ClassSkill(W))); }, {}, 0, {}});
    add({"TwoClassSkills", [] { return std::make_shared<ClassCardCountLimit>(0, 1); },
        [=] { return Deck(StandardDeck(white).Add(ClassSkill(W)).Add(ClassSkill(U))); }, {"invalidClassCardCount"}});
    // The two blue creatures fill the limit for a white hero; the six white ones do not count. A
    // red offer would be the third.
    add({"ExemptedAtMaximum", [] { return std::make_shared<ColorExemptedCardLimit>(IsCreature, 2, false); },
        [=] { return Deck(DeckBuilder(white).Add(Creature(U), 2).Fill(6, W), Copy(Creature(R))); }, {}, 0,
        {"tooManyExemptedCards"}});
    // With false as the last argument, creatures in the hero's colours stay out of the count, so a
    // white one is accepted at the limit.
    add({"ExemptedHeroColoursIgnored", [] { return std::make_shared<ColorExemptedCardLimit>(IsCreature, 2, false); },
        [=] { return Deck(DeckBuilder(white).Add(Creature(U), 2).Fill(6, W), Copy(Creature(W))); }, {}, 0, {}});
    // A white and red creature counts too, as part of it lies outside the hero's colours: 2 + 1 is
    // over 2.
    add({"ExemptedOverMaximum", [] { return std::make_shared<ColorExemptedCardLimit>(IsCreature, 2, false); },
        [=] { return Deck(DeckBuilder(white).Add(Creature(U), 2).Add(Creature(W | R))); },
        {"tooManyExemptedCards"}});
    // With true, the white creatures count as well: 1 + 2 is over 2.
    add({"ExemptedHeroColoursCounted", [] { return std::make_shared<ColorExemptedCardLimit>(IsCreature, 2, true); },
        [=] { return Deck(DeckBuilder(white).Add(Creature(U)).Add(Creature(W), 2)); }, {"tooManyExemptedCards"}});

    // Card-by-card checks.
    add({"AttributeVisible",
        [] { return std::make_shared<CardAttributeRequirement>("cardNotPlayable", [](const CardEntity& c) { return c.Visible; }); },
        [=] { return Deck(StandardDeck(white), Copy(MakeCard({.visible = false}))); }, {}, 0, {"cardNotPlayable"}});
    // Two copies of one finish give one failing entry, since reasons are kept per finish and not
    // per copy.
    add({"AttributeHidden",
        [] { return std::make_shared<CardAttributeRequirement>("cardNotPlayable", [](const CardEntity& c) { return c.Visible; }); },
        [=] { return Deck(StandardDeck(white).Add(MakeCard({.visible = false}), 2)); }, {"cardNotPlayable"}, 1});
    // Set 1 is listed as visible and set 2 as hidden; set 3, used below, is not listed.
    auto sets = [] {
        return std::make_shared<CardSetRequirement>(std::unordered_set<MirelleCommon::Models::CardSetEntity>{
            {1, MirelleCommon::Models::CardSetName::Kelmar, true}, {2, MirelleCommon::Models::CardSetName::Fennit, false}});
    };
    add({"SetValid", sets, [=] { return Deck(StandardDeck(white), Copy(MakeCard({.setId = 2}))); }, {}, 0,
        {"cardNotPlayable"}});
    // A hidden set and an unknown one fail alike, giving two failing finishes.
    add({"SetHiddenAndUnknown", sets,
        [=] { return Deck(StandardDeck(white).Add(MakeCard({.setId = 2})).Add(MakeCard({.setId = 3}))); },
        {"cardNotPlayable"}, 2});
    // Shared by the ownership cases, so the deck, the inventory and the offer all refer to the
    // same card.
    auto owned = Creature(W);
    // Add also records the copy as owned, so the one in the deck is covered and a second is not.
    add({"OwnedOnceInDeckOnce", [] { return std::make_shared<CardsInInventoryRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(owned), Copy(owned)); }, {}, 0, {"unownedCard"}});
    // Two copies in the deck against one owned; both are the same finish, so one entry fails.
    add({"OwnedOnceInDeckTwice", [] { return std::make_shared<CardsInInventoryRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(owned).AddUnowned(owned)); }, {"unownedCard"}, 1});
    // The plain finish has a spare copy and may be added again, while the foil one is not owned.
    // Only the foil entry fails.
    add({"FinishesJudgedApart", [] { return std::make_shared<CardsInInventoryRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(owned).Own(owned, 1).AddUnowned(owned, 1, "Foil"), Copy(owned)); },
        {"unownedCard"}, 1, {}});
    add({"NeverOwned", [] { return std::make_shared<CardsInInventoryRequirement>(); },
        [=] { return Deck(StandardDeck(white), Copy(Creature(W), "Foil")); }, {}, 0, {"unownedCard"}});
    auto twice = Creature(W);
    // The foil offer is refused because the two plain copies already use up the limit: 2 >= 2.
    add({"CopiesAtLimit", Copies2, [=] { return Deck(DeckBuilder(white).Add(twice, 2), Copy(twice, "Foil")); }, {}, 0,
        {"tooManyDupes"}});
    // Two plain copies and one foil make 3 > 2, and both finishes carry the reason.
    add({"CopiesAcrossFinishes", Copies2,
        [=] { return Deck(DeckBuilder(white).Add(twice, 2).Add(twice, 1, "Foil")); }, {"tooManyDupes"}, 2});
    auto legend = Legendary(W);
    // The two copies of the ordinary creature exceed 1 but are not legendary, so the deck stays
    // valid.
    add({"LegendaryAtLimit", [] { return std::make_shared<LegendaryCardCopyLimit>(1); },
        [=] { return Deck(DeckBuilder(white).Add(legend).Add(twice, 2), Copy(legend, "Foil")); }, {}, 0,
        {"tooManyDupes"}});
    // One copy of each finish adds up to 2 > 1, so both entries fail.
    add({"LegendaryOverLimit", [] { return std::make_shared<LegendaryCardCopyLimit>(1); },
        [=] { return Deck(DeckBuilder(white).Add(legend).Add(legend, 1, "Foil")); }, {"tooManyDupes"}, 2});
    auto legendaryClass = MakeCard({.type = CardType::Skill, .legendary = true, .subtypes = {"Class"}});
    // The deck is at the legendary limit of 1, but an offered class skill passes because it
    // replaces the one held.
    add({"LegendaryClassSkillReplaces", [] { return std::make_shared<LegendaryCardCopyLimit>(1); },
        [=] { return Deck(DeckBuilder(white).Add(legendaryClass), Copy(legendaryClass)); }, {}, 0, {}});
    // Three legendary copies are ignored by this rule; only the ordinary creature is at its limit.
    add({"NonLegendaryAtLimit", [] { return std::make_shared<NonLegendaryCardCopyLimit>(2); },
        [=] { return Deck(DeckBuilder(white).Add(twice, 2).Add(legend, 3), Copy(twice)); }, {}, 0, {"tooManyDupes"}});
    add({"NonLegendaryOverLimit", [] { return std::make_shared<NonLegendaryCardCopyLimit>(2); },
        [=] { return Deck(DeckBuilder(white).Add(twice, 3)); }, {"tooManyDupes"}, 1});

    // Colour checks.
    add({"BasicLandExactColour", [] { return std::make_shared<BasicLandColorRequirement>(); },
        [=] { return Deck(DeckBuilder(whiteBlue).Add(BasicLand(W | U)).Add(NonBasicLand(R)), Copy(BasicLand(C))); }, {},
        0, {}});
    // A basic land must match both of the hero's colours; white alone or blue alone is not enough.
    add({"BasicLandPartColour", [] { return std::make_shared<BasicLandColorRequirement>(); },
        [=] { return Deck(DeckBuilder(whiteBlue).Add(BasicLand(W)), Copy(BasicLand(U))); }, {"illegalLandCard"}, 1,
        {"illegalLandCard"}});
    // A non-basic land may use just some of the hero's colours. The red basic land is ignored by
    // this rule.
    add({"NonBasicLandWithin", [] { return std::make_shared<NonBasicLandColorRequirement>(); },
        [=] { return Deck(DeckBuilder(whiteBlue).Add(NonBasicLand(W)).Add(BasicLand(R)), Copy(NonBasicLand(R))); }, {},
        0, {"illegalLandCard"}});
    // Sharing blue does not help, because red lies outside the hero's colours.
    add({"NonBasicLandOutside", [] { return std::make_shared<NonBasicLandColorRequirement>(); },
        [=] { return Deck(DeckBuilder(whiteBlue).Add(NonBasicLand(U | R))); }, {"illegalLandCard"}, 1});
    add({"LiomaLandsAnyColour", [] { return std::make_shared<LiomaLandColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(NonBasicLand(R | G)), Copy(NonBasicLand(B))); }, {}, 0, {}});
    // Colourless creatures pass, and the red land is not judged here; only the red creature on
    // offer fails.
    add({"CardColoursWithin", [] { return std::make_shared<DefaultCardColorRequirement>(); },
        [=] { return Deck(StandardDeck(whiteBlue).Add(Creature(W)).Add(Creature(C)).Add(NonBasicLand(R)),
                  Copy(Creature(R))); },
        {}, 0, {"tooManySplashColors"}});
    // One colour outside the hero's is enough to fail, even when the card also has a hero colour.
    add({"CardColoursOutside", [] { return std::make_shared<DefaultCardColorRequirement>(); },
        [=] { return Deck(StandardDeck(white).Add(Creature(W | U))); }, {"tooManySplashColors"}, 1});
    // A white and red creature passes for a white hero, while a purely red one is refused. The red
    // basic land is exempt.
    add({"AurelMulticolour", [] { return std::make_shared<AurelColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(Creature(W | R)).Add(Creature(C)).Add(BasicLand(R)), Copy(Creature(R))); },
        {}, 0, {"tooManySplashColors"}});
    // Unlike the basic land above, a red non-basic land fails, and so does the blue creature: two
    // entries.
    add({"AurelOffColourLand", [] { return std::make_shared<AurelColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(NonBasicLand(R)).Add(Creature(U))); }, {"tooManySplashColors"}, 2});
    // Both the hero's own signature card and a card without an owner pass; the offered one belongs
    // to a different id.
    add({"SignatureOwnHero", [] { return std::make_shared<SignatureCardRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(MakeCard({.wayriderId = white.Id})).Add(Creature(W)),
                  Copy(MakeCard({.wayriderId = NewId()}))); },
        {}, 0, {"illegalSignatureCard"}});
    add({"SignatureOtherHero", [] { return std::make_shared<SignatureCardRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(MakeCard({.wayriderId = NewId()}))); }, {"illegalSignatureCard"}, 1});

    // Hero checks: adding a card never fails them.
    WayriderEntity hidden = Hero(W);
    // Must be set before the lambda below copies the hero, or the scenario would see a visible
    // one.
    hidden.Visible = false;
    add({"HeroVisible", [] { return std::make_shared<WayriderVisibilityRequirement>(); },
        [=] { return Deck(StandardDeck(white)); }, {}});
    add({"HeroHidden", [] { return std::make_shared<WayriderVisibilityRequirement>(); },
        [=] { return Deck(StandardDeck(hidden), Copy(Creature(W))); }, {"invalidWayrider"}, 0, {}});
    add({"HeroOwned", [] { return std::make_shared<WayriderInInventoryRequirement>(); },
        [=] { return Deck(StandardDeck(white)); }, {}});
    add({"HeroNotOwned", [] { return std::make_shared<WayriderInInventoryRequirement>(); },
        [=] { return Deck(StandardDeck(white).HeroNotOwned(), Copy(Creature(W))); }, {"unownedWayrider"}, 0, {}});

    // Splash limits.
    add({"SplashAtLimit", Splash16,
        [=] { return Deck(DeckBuilder(white).Fill(6, U).Fill(10, W).Add(NonBasicLand(R)), Copy(Creature(U))); }, {}, 0,
        {"tooManySplashCards"}});
    // Two cards would be well within six, but red would be a second splash colour.
    add({"SplashSecondColourOffered", Splash16,
        [=] { return Deck(DeckBuilder(white).Fill(1, U), Copy(Creature(R))); }, {}, 0, {"tooManySplashColors"}});
    // Seven blue cards break the card limit only, as they share one colour.
    add({"SplashOverCount", Splash16, [=] { return Deck(DeckBuilder(white).Fill(7, U)); }, {"tooManySplashCards"}});
    // Two cards in two colours break the colour limit only.
    add({"SplashOverColours", Splash16, [=] { return Deck(DeckBuilder(white).Fill(1, U).Fill(1, B)); },
        {"tooManySplashColors"}});
    // The two-colour card is the seventh splash card and brings in black, so both limits break.
    // The card code comes before the colour code.
    add({"SplashBothAtOnce", Splash16, [=] { return Deck(DeckBuilder(white).Fill(6, U).Add(Creature(U | B))); },
        {"tooManySplashCards", "tooManySplashColors"}});
    // Lands add neither to the splash cards nor to the colours, even when the deck is full at six.
    add({"SplashLandsIgnored", Splash16,
        [=] { return Deck(DeckBuilder(white).Fill(6, U).Add(BasicLand(R)).Add(NonBasicLand(G)), Copy(NonBasicLand(B))); },
        {}, 0, {}});
    // Five creatures and the blue and white class skill make six, yet the blue class skill is
    // accepted in place of the old one.
    add({"SplashClassSkillReplacesSharingColour", Splash16,
        [=] { return Deck(DeckBuilder(white).Fill(5, U).Add(ClassSkill(U | W)), Copy(ClassSkill(U))); }, {}, 0, {}});
    // The white class skill is no splash card, so the count has room: 5 + 1 = 6. Black is still a
    // second colour beside blue.
    add({"SplashClassSkillWithoutSharedColour", Splash16,
        [=] { return Deck(DeckBuilder(white).Fill(5, U).Add(ClassSkill(W)), Copy(ClassSkill(B))); }, {}, 0,
        {"tooManySplashColors"}});
    // Ten off-colour cards are valid because the six Vampires stay out of the count, leaving four.
    add({"ValcorVampiresNotCounted", [] { return std::make_shared<ValcorColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Fill(4, U).Add(WithSubType(U, "Vampire"), 6),
                  Copy(WithSubType(U, "Vampire"))); },
        {}, 0, {}});
    // The same four without Vampires are already the limit, so a fifth is refused.
    add({"ValcorFifthSplashCard", [] { return std::make_shared<ValcorColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Fill(4, U), Copy(Creature(U))); }, {}, 0, {"tooManySplashCards"}});
    // A Vampire escapes the card count but not the colour count: red is taken, so blue would be a
    // second colour.
    add({"ValcorVampireFixesColour", [] { return std::make_shared<ValcorColorRequirement>(); },
        [=] { return Deck(DeckBuilder(white).Add(WithSubType(R, "Vampire")), Copy(Creature(U))); }, {}, 0,
        {"tooManySplashColors"}});
    return cases;
}

class CardRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CardRuleTest, ValidateAndCanAdd)
{
    const RuleCase& c = GetParam();
    auto rule = c.rule();
    Scenario scenario = c.scenario();
    auto validated = rule->Validate(scenario.summary);
    // Checked apart from the codes, so a result whose flag and reasons disagree is caught.
    EXPECT_EQ(validated.IsValid, c.validate.empty());
    EXPECT_EQ(Codes(validated), c.validate);
    EXPECT_EQ(validated.CardInvalidReasons.size(), c.failingFinishes);
    if (scenario.toAdd) {
        auto added = rule->CanAdd(scenario.summary, *scenario.toAdd);
        EXPECT_EQ(added.IsValid, c.canAdd.empty());
        EXPECT_EQ(Codes(added), c.canAdd);
        // Asking again reads the figures the rule kept in the summary.
        EXPECT_EQ(Codes(rule->CanAdd(scenario.summary, *scenario.toAdd)), c.canAdd);
    }
}

// The generator turns each row's name into the test name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(EveryRule, CardRuleTest, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(CardRuleConstructionTest, RefusesImpossibleLimits)
{
    // ADD_FAILURE records the failure without throwing, so a constructor that accepts bad limits
    // is reported and the remaining checks still run.
    auto expectMessage = [](const std::function<void()>& build, const std::string& message) {
        try {
            build();
            ADD_FAILURE() << "no error for: " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    expectMessage([] { CardCountMinLimit(-1, "x", NotLand); }, "minCount must be greater than or equal to 0");
    expectMessage([] { CardCountLimit(2, 1, "x", NotLand); }, "maxCount must be grater than minCount");
    // The class skill limit reports a reversed range with the same message as CardCountLimit.
    expectMessage([] { ClassCardCountLimit(1, 0); }, "maxCount must be grater than minCount");
    expectMessage([] { CardCopyLimit(-1, "x", IsCreature); }, "maxCopies must be greater than or equal to 0");
    // The bounds themselves are legal: an empty range of 0 to 0, and below it a copy limit that
    // forbids the selected cards.
    EXPECT_NO_THROW(CardCountLimit(0, 0, "x", NotLand));
    EXPECT_NO_THROW(CardCopyLimit(0, "x", IsCreature));
}

TEST(SplashFiguresTest, SplashColoursInOrderOfFirstAppearance)
{
    // The last predicate marks Vampires as left out of the card count. The limits do not matter
    // here, as only the figures are read.
    SplashCardsLimit rule(5, 6, [](const MirelleCommon::Models::ColorSet&, const CardEntity&) { return true; },
        [](const CardEntity& card) { return card.HasCardSubType("Vampire"); });
    auto summary = DeckBuilder(Hero(W))
                       .Add(Creature(R))
                       .Add(Creature(W | G | U))
                       .Add(WithSubType(B, "Vampire"))
                       .Add(Creature(R))
                       .Add(NonBasicLand(B | G))
                       .Build();
    // Red comes from the first creature, blue and green from the second, black from the Vampire.
    // The repeated red adds nothing and white is the hero's own.
    EXPECT_EQ(rule.GetSplashColors(summary).Values(), (std::vector<Color>{R, U, G, B}));
    // The two red creatures and the three-colour one count; the Vampire and the land do not.
    EXPECT_EQ(rule.GetSplashCount(summary), 3);

    AurelColorRequirement aurel;
    auto aurelDeck = DeckBuilder(Hero(W | U))
                         .Add(Creature(W | U | R), 2)
                         .Add(Creature(W | U))
                         .Add(Creature(C))
                         .Add(BasicLand(W | U | B))
                         .Add(Creature(W | R))
                         .Build();
    EXPECT_EQ(aurel.GetMulticolorCount(aurelDeck), 3);
}

// Compares cards carrying extra bits with clean ones of the same colours, so no verdict has to be
// written out by hand.
TEST(StrayColorBitsTest, EveryRuleJudgesACardWithStrayBitsByItsFiveColours)
{
    constexpr Color stray1 = static_cast<Color>(64);
    constexpr Color stray2 = static_cast<Color>(1 << 30);
    // The value does not fit a positive int32, so it is written unsigned and then converted,
    // leaving just the sign bit set.
    constexpr Color sign = static_cast<Color>(static_cast<std::int32_t>(0x80000000U));

    struct Rule {
        const char* name;
        Color hero;
        // What the rule makes of a deck holding two copies of the card and of
        // offering the card to a standard deck.
        std::function<std::string(const CardPtr&, const WayriderEntity&)> judge;
    };
    // The returned lambda holds its own copy of make, because it is called after this one has
    // returned.
    auto specification = [](std::function<DeckSpecificationPtr()> make) {
        return [make](const CardPtr& card, const WayriderEntity& hero) {
            DeckSpecificationPtr rule = make();
            std::string inDeck = Verdict(rule->Validate(DeckBuilder(hero).Add(card, 2).Build()));
            std::string offered = Verdict(rule->CanAdd(StandardDeck(hero).Build(), Copy(card)));
            // Both verdicts go into one string, so a single comparison covers the deck and the
            // offer.
            return inDeck + " / " + offered;
        };
    };
    // The limits of 0 make a single card that counts enough to change the verdict, so a wrongly
    // read colour would show.
    const Rule rules[] = {
        {"splash limit", W, specification([] { return std::make_shared<SplashCardsLimit>(1, 0); })},
        {"exemption limit", W,
            specification([] { return std::make_shared<ColorExemptedCardLimit>(IsCreature, 0, false); })},
        {"colour requirement", W, specification([] { return std::make_shared<DefaultCardColorRequirement>(); })},
        {"multicolour count", W | U,
            [](const CardPtr& card, const WayriderEntity& hero) {
                DeckSummary deck = DeckBuilder(hero).Add(card, 2).Build();
                return std::to_string(AurelColorRequirement().GetMulticolorCount(deck));
            }},
    };
    // Covers colourless, single colours, a pair that includes hero colours and a pair wholly
    // outside them.
    const Color colors[] = {C, W, U, W | U, R | G};
    for (const Rule& rule : rules) {
        for (Color color : colors) {
            for (Color bits : {stray1, stray2, sign, stray1 | stray2}) {
                // Names the combination in any failure, since the nested loops share the same
                // assertions.
                SCOPED_TRACE(std::string(rule.name) + ", colour " + std::to_string(static_cast<int>(color))
                    + " with stray bits " + std::to_string(static_cast<int>(bits)));
                const WayriderEntity hero = Hero(rule.hero);
                CardPtr strayed = Creature(color | bits);
                // The bits are already gone from the stored value, not merely skipped when the
                // colours are read.
                EXPECT_EQ(strayed->Color, color);
                EXPECT_EQ(strayed->Colors().Values(), Creature(color)->Colors().Values());
                EXPECT_EQ(rule.judge(strayed, hero), rule.judge(Creature(color), hero));
            }
        }
    }
    // A hero record keeps only its colours as well.
    EXPECT_EQ(Hero(W | stray1).Color, W);
    // With no real colour left, the hero reads as colourless and not as an empty list.
    EXPECT_EQ(Hero(stray1).Colors().Values(), std::vector<Color>{C});
}

} // namespace
} // namespace DeckRulesTest
