/*
 * Tests the model types the deck rules build on: identifiers, colours and colour sets, cards and
 * heroes, variation keys, card ordering and the collection helpers. Each test builds its own
 * values, mostly through helpers such as Creature, MakeCard and Copy, so no test depends on
 * another having run. Many expectations fix an order as well as a content, because the order of
 * colours and cards is part of what callers see.
 */
#include <algorithm>
#include <unordered_set>

#include <gtest/gtest.h>

#include "deckrules/CardSetEntity.h"
#include "deckrules/CardVariationComparer.h"
#include "deckrules/CollectionExtensions.h"
#include "deckrules/CollectionHelper.h"
#include "deckrules/ColorUtils.h"
#include "deckrules/DeckRulesTestSupport.h"
#include "deckrules/WayriderData.h"

namespace DeckRulesTest {
namespace {

using MirelleCommon::Models::CardSetEntity;
using MirelleCommon::Models::CardSetName;
using MirelleCommon::Models::CardVariation;
using MirelleCommon::Models::CardVariationComparer;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

TEST(GuidTest, ParsesPrintsAndOrdersLikeItsCanonicalText)
{
    const char* text = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
    EXPECT_EQ(Guid::Parse(text).ToString(), text);
    // Upper-case digits parse to the same value, while printing gives lower case.
    EXPECT_EQ(Guid::Parse("0943717C-E0C4-47B1-8BC2-8FC987BD1222"), Guid::Parse(text));
    EXPECT_EQ(MirelleCommon::Utils::WayriderData::ImbrelId.ToString(), "13f34f9f-4371-4317-ba2d-93190f5cd6ff");
    // In turn: empty text, one digit short, an underscore where a hyphen belongs, a letter that is
    // no hexadecimal digit, and surrounding braces.
    for (const char* bad : {"", "0943717c-e0c4-47b1-8bc2-8fc987bd122", "0943717c_e0c4-47b1-8bc2-8fc987bd1222",
             "0943717g-e0c4-47b1-8bc2-8fc987bd1222", "{0943717c-e0c4-47b1-8bc2-8fc987bd1222}"}) {
        // TryParse reports bad text through its result and Parse by throwing; both must refuse the
        // same inputs.
        EXPECT_FALSE(Guid::TryParse(bad)) << bad;
        EXPECT_THROW(Guid::Parse(bad), std::invalid_argument) << bad;
    }
    // Field by field as unsigned numbers: the order of the text.
    EXPECT_LT(Guid::Parse("7fffffff-ffff-ffff-ffff-ffffffffffff"), Guid::Parse("80000000-0000-0000-0000-000000000000"));
    // The second group decides, 0000 before 0001, although the third group alone would order the
    // pair the other way.
    EXPECT_LT(Guid::Parse("00000001-0000-ffff-0000-000000000000"), Guid::Parse("00000001-0001-0000-0000-000000000000"));
    // Here 00ff against 0100 decides before the last group is looked at.
    EXPECT_LT(Guid::Parse("00000001-0000-0000-00ff-ffffffffffff"), Guid::Parse("00000001-0000-0000-0100-000000000000"));
}

TEST(ColorUtilsTest, ConvertsBitsAndSetsInDeclaredOrder)
{
    EXPECT_EQ(ColorUtils::GetColors(C).Values(), std::vector<Color>{C});
    // The result follows the declared order and not the order in which the bits were combined.
    EXPECT_EQ(ColorUtils::GetColors(B | W).Values(), (std::vector<Color>{W, B}));
    EXPECT_EQ(ColorUtils::GetColors(G | R | U).Values(), (std::vector<Color>{U, R, G}));
    EXPECT_EQ(ColorUtils::AllValues().front(), C);
    // C adds no bit, so an empty set gives C, and C beside W and R gives just W | R.
    EXPECT_EQ(ColorUtils::GetFlagValue({}), C);
    EXPECT_EQ(ColorUtils::GetFlagValue({C, W, R}), W | R);

    struct Case {
        ColorSet filter;
        ColorSet test;
        bool within;
        bool exact;
    };
    // A colourless test set is within the W filter without matching it exactly. An empty set
    // counts as colourless, so it matches {C} exactly, and the order of insertion plays no part,
    // as {U, W} against {W, U} shows.
    const Case cases[] = {
        {{W}, {C}, true, false},
        {{W}, {W}, true, true},
        {{W}, {W, U}, false, false},
        {{W, U}, {U}, true, false},
        {{C}, {}, true, true},
        {{U, W}, {W, U}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::IsWithinFilter(c.filter, c.test), c.within);
        EXPECT_EQ(ColorUtils::IsExactMatch(c.filter, c.test), c.exact);
    }
    EXPECT_TRUE(ColorUtils::IsColorless({C}));
    EXPECT_TRUE(ColorUtils::IsColorless({}));
    EXPECT_FALSE(ColorUtils::IsColorless({C, G}));
}

TEST(ColorSetTest, HoldsSingleColoursOnlyAndRefusesOthers)
{
    ColorSet all;
    for (Color color : ColorUtils::AllValues()) {
        EXPECT_TRUE(all.insert(color));
        // The second insert of the same colour answers false and adds nothing.
        EXPECT_FALSE(all.insert(color));
    }
    EXPECT_EQ(all.Values(), std::vector<Color>(ColorUtils::AllValues().begin(), ColorUtils::AllValues().end()));

    // Values that are not one declared colour: combinations such as W | U, single bits beyond the
    // declared ones, and negative numbers. G | C | B is refused as G | B, since C adds no bit.
    for (std::int32_t bad : {static_cast<std::int32_t>(W | U), static_cast<std::int32_t>(G | C | B), 32, 64,
             1 << 30, -1, static_cast<std::int32_t>(0x80000000U)}) {
        SCOPED_TRACE(bad);
        const Color value = static_cast<Color>(bad);
        ColorSet some{R};
        EXPECT_THROW(some.insert(value), std::invalid_argument);
        EXPECT_EQ(some.Values(), std::vector<Color>{R}) << "a refused value leaves the set as it was";
        // A set that already holds every colour must still refuse W | U; treating it as already
        // present and answering false would hide the bad value.
        ColorSet full = all;
        EXPECT_THROW(full.insert(value), std::invalid_argument);
        EXPECT_EQ(full.size(), 6u);
        // The initializer list is checked like insert, even when a valid colour comes first.
        EXPECT_THROW((ColorSet{W, value}), std::invalid_argument);
    }
}

TEST(CardRecordsTest, DerivedPropertiesOfCardsAndHeroes)
{
    // A colourless card or hero has the set {C}, not an empty one.
    EXPECT_EQ(Creature(C)->Colors().Values(), std::vector<Color>{C});
    EXPECT_EQ(Hero(C).Colors().Values(), std::vector<Color>{C});
    EXPECT_EQ(Hero(U | W).Colors().Values(), (std::vector<Color>{W, U}));

    EXPECT_TRUE(BasicLand(W)->IsBasicLand());
    EXPECT_FALSE(BasicLand(W)->IsNonBasicLand());
    EXPECT_TRUE(NonBasicLand(W)->IsNonBasicLand());
    EXPECT_FALSE(NonBasicLand(W)->IsBasicLand());
    EXPECT_FALSE(Creature(W)->IsLand());

    EXPECT_TRUE(ClassSkill(W)->IsClassSkill());
    // A class skill needs both the Skill type and the subtype "Class", spelled with that capital;
    // each of these three cards misses one of the two.
    EXPECT_FALSE(MakeCard({.type = CardType::Skill})->IsClassSkill());
    EXPECT_FALSE(MakeCard({.type = CardType::Skill, .subtypes = {"class"}})->IsClassSkill());
    EXPECT_FALSE(MakeCard({.type = CardType::Creature, .subtypes = {"Class"}})->IsClassSkill());
    EXPECT_TRUE(WithSubType(B, "Vampire")->HasCardSubType("Vampire"));
    EXPECT_FALSE(WithSubType(B, "Vampire")->HasCardSubType("vampire"));
}

TEST(CardRecordsTest, CardVariationKeysCompareByTheirText)
{
    auto card = Creature(W);
    CardVariation absent(card->Id, std::nullopt);
    CardVariation empty(card->Id, "");
    CardVariation foil(card->Id, "Foil");
    // A missing variation and an empty one are the same key, so their hashes must agree too, or
    // unordered containers would hold the card twice.
    EXPECT_EQ(absent, empty);
    EXPECT_EQ(std::hash<CardVariation>{}(absent), std::hash<CardVariation>{}(empty));
    EXPECT_NE(absent, foil);
    // Each Creature call has to give a new Id: the same variation on another card is a different
    // key.
    EXPECT_NE(CardVariation(Creature(W)->Id, "Foil"), foil);
    // The colon is printed even when no variation follows it.
    EXPECT_EQ(absent.ToString(), card->Id.ToString() + ":");
    EXPECT_EQ(foil.ToString(), card->Id.ToString() + ":Foil");

    EXPECT_EQ(Copy(card), Copy(card, ""));
    EXPECT_NE(Copy(card), Copy(card, "Foil"));
    EXPECT_EQ(Copy(card, "Foil").ToString(), foil.ToString());
    // A default-constructed entity has no card to take a key from, so asking for the key throws.
    EXPECT_THROW(CardVariationEntity().CardVariation(), std::invalid_argument);
}

TEST(CardRecordsTest, CardSetsAreEqualByIdAlone)
{
    CardSetEntity kelmar{1, CardSetName::Kelmar, true};
    // Shares Id 1 with the set above but differs in its other two fields.
    CardSetEntity renamed{1, CardSetName::Vodrin, false};
    EXPECT_EQ(kelmar, renamed);
    std::unordered_set<CardSetEntity> sets{kelmar, renamed, {23, CardSetName::Vodrin, true}};
    // Three entries with the Ids 1, 1 and 23 leave two, which also needs a hash that ignores the
    // name and the flag.
    EXPECT_EQ(sets.size(), 2u);
}

TEST(CardVariationComparerTest, OrdersClassSkillsThenCostColourIdAndVariation)
{
    auto creature3 = MakeCard({.color = W, .cost = 3});
    auto classSkill5 = MakeCard({.color = W, .type = CardType::Skill, .subtypes = {"Class"}, .cost = 5});
    auto card1 = MakeCard({.color = U, .cost = 1});
    auto white2 = MakeCard({.color = W, .cost = 2});
    auto whiteBlue2 = MakeCard({.color = W | U, .cost = 2});
    auto colorless2 = MakeCard({.color = C, .cost = 2});
    auto black2 = MakeCard({.color = B, .cost = 2});
    auto lowId = MakeCard({.color = B, .cost = 2});
    // A fixed, very low Id makes the Id tie-break predictable against black2, which has the same
    // cost and colour.
    lowId->Id = Guid::Parse("00000000-0000-0000-0000-000000000001");

    std::vector<CardVariationEntity> entries{Copy(creature3), Copy(black2, "b"), Copy(classSkill5), Copy(black2),
        Copy(whiteBlue2), Copy(card1), Copy(white2), Copy(black2, "B"), Copy(colorless2), Copy(lowId)};
    std::sort(entries.begin(), entries.end(), CardVariationComparer());

    std::vector<std::string> order;
    for (const auto& entry : entries) {
        order.push_back(entry.ToString());
    }
    // The class skill leads despite its cost of 5, then cost 1 comes before cost 2. Among the
    // cards of cost 2 the order is colourless, W, W | U, then B. The black cards are split by Id,
    // and the copies of black2 by variation: none, "B", then "b", as capitals sort first. The
    // creature of cost 3 ends the list.
    std::vector<std::string> expected{Copy(classSkill5).ToString(), Copy(card1).ToString(),
        Copy(colorless2).ToString(), Copy(white2).ToString(), Copy(whiteBlue2).ToString(), Copy(lowId).ToString(),
        Copy(black2).ToString(), Copy(black2, "B").ToString(), Copy(black2, "b").ToString(),
        Copy(creature3).ToString()};
    EXPECT_EQ(order, expected);

    CardVariationComparer comparer;
    // The comparer is finer than equality: a missing variation sorts before an empty one, although
    // the two copies compare equal with ==.
    EXPECT_EQ(comparer.Compare(Copy(black2), Copy(black2, "")), -1);
    EXPECT_EQ(comparer.Compare(Copy(black2, "x"), Copy(black2, "x")), 0);
    EXPECT_EQ(comparer.Compare(Copy(creature3), Copy(card1)), 1);
}

TEST(CollectionHelpersTest, AddRangeGetOrDefaultIsEmptyAndAsList)
{
    using MirelleCommon::Utils::CollectionExtensions;
    std::unordered_set<int> numbers{1};
    EXPECT_TRUE(CollectionExtensions::AddRange(numbers, std::vector<int>{2, 3}));
    // AddRange answers true only if every item was new, but a duplicate does not stop it: 4 is
    // still added, giving four numbers.
    EXPECT_FALSE(CollectionExtensions::AddRange(numbers, std::vector<int>{4, 1}));
    EXPECT_EQ(numbers.size(), 4u);
    ColorSet colors;
    EXPECT_TRUE(CollectionExtensions::IsEmpty(colors));
    // The repeated R makes the answer false; R and W stay in insertion order.
    EXPECT_FALSE(CollectionExtensions::AddRange(colors, std::vector<Color>{R, W, R}));
    EXPECT_EQ(colors.Values(), (std::vector<Color>{R, W}));

    std::unordered_map<int, int> map{{1, 10}};
    EXPECT_EQ(CollectionExtensions::GetOrDefault(map, 1, 0), 10);
    // Key 2 is not in the map, so the fallback 7 comes back.
    EXPECT_EQ(CollectionExtensions::GetOrDefault(map, 2, 7), 7);

    auto list = MirelleCommon::Utils::CollectionHelper::AsList(Copy(Creature(W)));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
} // namespace DeckRulesTest
