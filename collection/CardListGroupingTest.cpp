/*
 * Checks how CardListGrouping turns a flat list of cards into named, ordered groups. Card makes
 * the input, NameById or a local lambda supplies the sort name, and Show flattens the result into
 * one string, so an expectation covers group order, card order and finishes together. The smaller
 * cases compare against strings written by hand; the larger ones compute the expected order with a
 * plain standard sort. Most cases use the static Build, while one keeps a CardListGrouping object
 * and calls Group on it repeatedly to check that its memory reuse cannot be seen from outside.
 */
#include "collection/CardListGrouping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "collection/CraftingInfo.h"

namespace Corvane {
namespace {

using Set = GameConstants::CardSet;
using Color = SharedConstants::Color;
using Type = SharedConstants::CardType;

// Defaults describe an owned, incomplete playset, 1 copy of 3 allowed, so a card passes the
// default Owned filter unless a test changes it.
PlayerCardResponse Card(std::string id, Set set, Color color, int32_t cost, Type type = Type::Creature) {
  PlayerCardResponse c;
  c.Id = std::move(id);
  // Copied from c.Id because the parameter id has been moved from by now.
  c.TolvarId = c.Id;
  c.SetId = set;
  c.Color = color;
  c.Cost = cost;
  c.CardType = type;
  c.Count = 1;
  c.AllowedCount = 3;
  c.IsOwned = true;
  return c;
}

// Using the id as the sort name lets the expected strings show name order directly.
std::string NameById(const PlayerCardResponse& c) { return c.Id; }

// "group: a b | group: c" for compact comparison.
std::string Show(const std::vector<CardCollectionGroup>& groups) {
  // A group without cards still prints as its name and a colon. An absent finish and an empty one
  // print alike, as the bare id.
  std::string out;
  for (const auto& g : groups) {
    if (!out.empty()) out += " | ";
    out += g.Name + ":";
    for (const auto& c : g.Cards)
      out += " " + c->CardId + (c->VariationId.empty() ? "" : "/" + c->VariationId);
  }
  return out;
}

// A value's position in the order is its sort key, and a value the order lacks gives -1. For
// colours this puts it ahead of White at 0; sets are ordered the other way round, so there it
// comes last.
TEST(CardListGroupingTest, OrderTablesPlaceKnownValuesAndMissOthers) {
  struct Case {
    int32_t value;
    int32_t expected;
  };
  // These are raw enum values, cast so that combinations without an enumerator can be tested too:
  // 3 has place 5, while 15 and 30 have none.
  for (const Case& c : std::vector<Case>{{1, 0}, {16, 4}, {3, 5}, {31, 25}, {0, 26}, {15, -1}, {30, -1}})
    EXPECT_EQ(CardListGrouping::GetColorOrderNumber(static_cast<Color>(c.value)), c.expected) << c.value;
  for (const Case& c :
       std::vector<Case>{{-2, 0}, {0, 2}, {3, 3}, {23, 23}, {1, 24}, {24, 26}, {-4, -1}, {27, -1}})
    EXPECT_EQ(CardListGrouping::GetSetOrderNumber(static_cast<Set>(c.value)), c.expected) << c.value;
}

TEST(CardListGroupingTest, SortAndGroupTable) {
  // A land and a creature at cost 0; a four-colour card (before White); a
  // colourless land (colourless last); sets from both ends of the set order
  // and one the order lacks (last).
  std::vector<PlayerCardResponse> cards = {
      Card("redBase2", Set::Base, Color::Red, 2),
      Card("whiteBase3", Set::Base, Color::White, 3),
      Card("landBase0", Set::Base, Color::Colorless, 0, Type::Land),
      Card("creatBase0", Set::Base, Color::Blue, 0),
      Card("drumel1", Set::Drumel, Color::White, 1),
      Card("fourBase3", Set::Base, static_cast<Color>(15), 3),
      Card("brosk5", Set::Brosk, Color::Green, 5),
      Card("rukan1", Set::Rukan, Color::Black, 1),
  };
  // Index 1 is whiteBase3 and index 4 is drumel1. The other cards keep the default rarity, which
  // the Rarity case expects under the Base banner.
  cards[1].Rarity = GameConstants::Rarity::Signature;
  cards[4].Rarity = GameConstants::Rarity::Mythic;
  struct Case {
    CollectionSortMode mode;
    std::string expected;
  };
  // No card is marked new, so New must give the same groups as Set. Within a set colour decides
  // first: creatBase0 (blue) stands before redBase2, and landBase0 ends the group because
  // colourless is last. Within a cost the land comes first whatever its colour, so landBase0 leads
  // group 0. Cost 4 has no card and therefore no group. The Rarity case mixes sets inside one
  // group, ordered by colour.
  const std::vector<Case> cases = {
      {CollectionSortMode::Set,
       "bannerGroupName_Drumel: drumel1 | bannerGroupName_Rukan: rukan1 | bannerGroupName_Base: fourBase3 "
       "whiteBase3 creatBase0 redBase2 landBase0 | bannerGroupName_Brosk: brosk5"},
      {CollectionSortMode::New,
       "bannerGroupName_Drumel: drumel1 | bannerGroupName_Rukan: rukan1 | bannerGroupName_Base: fourBase3 "
       "whiteBase3 creatBase0 redBase2 landBase0 | bannerGroupName_Brosk: brosk5"},
      {CollectionSortMode::Cost,
       "0: landBase0 creatBase0 | 1: drumel1 rukan1 | 2: redBase2 | 3: fourBase3 whiteBase3 | 5: brosk5"},
      {CollectionSortMode::Rarity,
       "bannerGroupName_Signature: whiteBase3 | bannerGroupName_Mythic: drumel1 | bannerGroupName_Base: "
       "fourBase3 creatBase0 rukan1 redBase2 brosk5 landBase0"},
  };
  for (const Case& c : cases) {
    // The other settings keep their defaults, and a null crafting pointer is accepted because no
    // recipe filter is chosen.
    CardListSettings settings;
    settings.Sort = c.mode;
    EXPECT_EQ(Show(CardListGrouping::Build(cards, settings, nullptr, NameById)), c.expected)
        << static_cast<int>(c.mode);
  }
}

TEST(CardListGroupingTest, NewCardsFormTheFirstGroupOrderedByColourThenCost) {
  // The new cards come from different sets, which must not split or order their group. White at
  // cost 2 comes before White at cost 4, and both come before Red although Red costs only 1.
  std::vector<PlayerCardResponse> cards = {
      Card("old", Set::Base, Color::White, 1), Card("newRed", Set::Rukan, Color::Red, 1),
      Card("newWhite4", Set::Drumel, Color::White, 4), Card("newWhite2", Set::Base, Color::White, 2)};
  // Starts at 1 so that the card "old" stays unmarked.
  for (int i = 1; i < 4; ++i) cards[i].IsNew = true;
  // Empty settings mean sorting by New with the Owned filter, as the default button state in the
  // last test shows.
  const auto groups = CardListGrouping::Build(cards, {}, nullptr, NameById);
  EXPECT_EQ(Show(groups),
            "bannerGroupName_sortByNew: newWhite2 newWhite4 newRed | bannerGroupName_Base: old");
  // The flag must reach the built items too, beyond deciding their group.
  EXPECT_TRUE(groups[0].Cards[0]->IsNew);
  EXPECT_FALSE(groups[1].Cards[0]->IsNew);
}

// A card is new when any card of its id and variant is marked new, one
// further down the list too; another variant of it is not.
TEST(CardListGroupingTest, ACardIsNewWhenALaterCardOfItsIdAndVariantIsMarked) {
  std::vector<PlayerCardResponse> cards = {Card("x", Set::Base, Color::White, 1),
                                           Card("y", Set::Base, Color::White, 2),
                                           Card("x", Set::Base, Color::White, 1)};
  // Only the last x is marked, yet the first must count as new as well. A pass that judged each
  // card by the cards before it alone would miss that.
  cards[2].IsNew = true;
  PlayerCardResponse foil = Card("x", Set::Base, Color::White, 1);
  // Same id with another finish: it must stay out of the new group, so the match has to use both
  // parts.
  foil.VariationId = "Foil";
  cards.push_back(foil);
  // Prints each card with + for new and - for not new, leaving out group names so that results of
  // different sort modes can be compared.
  const auto isNew = [](const std::vector<CardCollectionGroup>& groups) {
    std::string out;
    for (const auto& g : groups)
      for (const auto& c : g.Cards)
        out += c->CardId + (c->VariationId.empty() ? "" : "/" + c->VariationId) + (c->IsNew ? "+ " : "- ");
    return out;
  };
  CardListSettings settings;
  settings.Ownership = CollectionOwnershipFilter::All;
  const auto byNew = CardListGrouping::Build(cards, settings, nullptr, NameById);
  EXPECT_EQ(Show(byNew), "bannerGroupName_sortByNew: x x | bannerGroupName_Base: x/Foil y");
  EXPECT_EQ(isNew(byNew), "x+ x+ x/Foil- y- ");
  settings.Sort = CollectionSortMode::Cost;
  // By cost the groups are 1 (x, x, x/Foil) and 2 (y), which happens to give the same card order
  // as before. The x cards keep their + here, so the flag does not depend on sorting by New.
  EXPECT_EQ(isNew(CardListGrouping::Build(cards, settings, nullptr, NameById)), "x+ x+ x/Foil- y- ");
}

// Runs the filters over five cards that share set, colour and cost, so that name, finish and
// source order alone decide their places.
TEST(CardListGroupingTest, PredicatesAndTies) {
  // Two copies of three allowed: owned, and still matched by the Unowned filter because the
  // playset is incomplete.
  PlayerCardResponse partly = Card("partly", Set::Base, Color::White, 1);
  partly.Count = 2;
  PlayerCardResponse full = Card("full", Set::Base, Color::White, 1);
  full.Count = 3;
  PlayerCardResponse unowned = Card("unowned", Set::Base, Color::White, 1);
  unowned.Count = 0;
  unowned.IsOwned = false;
  PlayerCardResponse foil = partly;
  foil.VariationId = "Foil";
  // Copies full, so it has three copies, but takes the id "partly" with an empty finish. It must
  // tie with the card whose finish is absent, and its full count keeps it out of the Unowned
  // result, where "partly" appears once.
  PlayerCardResponse emptyVariant = full;
  emptyVariant.Id = "partly";
  emptyVariant.VariationId = "";
  // The foil stands first in the source and still has to come after both plain cards, which shows
  // that the finish outranks source order.
  const std::vector<PlayerCardResponse> cards = {foil, partly, full, unowned, emptyVariant};

  CraftingInfo crafting;
  // One recipe has both flags set and the other has neither, so having a recipe is not enough:
  // "full" must fail the AvailableRecipe filter.
  crafting.Recipes = std::vector<CraftingInfo::RecipeInfo>{
      {"unowned", std::nullopt, true, true, {}, {}, {}},
      {"full", std::nullopt, false, false, {}, {}, {}},
  };
  struct Case {
    CollectionOwnershipFilter ownership;
    CollectionFoilFilter foil;
    CollectionCraftingFilter crafting;
    std::string expected;
  };
  using O = CollectionOwnershipFilter;
  using F = CollectionFoilFilter;
  using C = CollectionCraftingFilter;
  const std::vector<Case> cases = {
      {O::All, F::All, C::All, "bannerGroupName_Base: full partly partly partly/Foil unowned"},
      {O::Owned, F::All, C::All, "bannerGroupName_Base: full partly partly partly/Foil"},
      {O::Unowned, F::All, C::All, "bannerGroupName_Base: partly partly/Foil unowned"},
      {O::All, F::NonFoil, C::All, "bannerGroupName_Base: full partly partly unowned"},
      {O::All, F::Foil, C::All, "bannerGroupName_Base: partly/Foil"},
      {O::All, F::All, C::AvailableRecipe, "bannerGroupName_Base: unowned"},
      // A group whose cards all fail stays, empty.
      {O::Owned, F::All, C::AvailableRecipe, "bannerGroupName_Base:"},
  };
  for (const Case& c : cases) {
    // The braces fill the settings by position: sort, ownership, foil, crafting. Reordering the
    // fields of CardListSettings would change what these cases test.
    CardListSettings s{CollectionSortMode::Set, c.ownership, c.foil, c.crafting};
    EXPECT_EQ(Show(CardListGrouping::Build(cards, s, &crafting, NameById)), c.expected) << c.expected;
  }

  const auto all =
      CardListGrouping::Build(cards, {CollectionSortMode::Set, O::All, F::All, C::All}, &crafting, NameById);
  // A reference into all, which must therefore outlive it.
  const auto& last = all[0].Cards.back();
  EXPECT_EQ(last->CardId, "unowned");
  EXPECT_TRUE(last->CanBeCrafted);
  // Being craftable does not lift the dimming of a card with no copies.
  EXPECT_EQ(last->EffectType, GameConstants::MaterialEffectType::DimmedAndDarkened);
  // The first card is "full", with all three copies.
  EXPECT_EQ(all[0].Cards[0]->EffectType, GameConstants::MaterialEffectType::Normal);
}

// One grouping regrouping again and again, as the collection's model does:
// a list still held keeps its items whatever the grouping does next, and a
// dropped one's memory gives the same result as a fresh grouping.
TEST(CardListGroupingTest, AKeptGroupingGivesWhatAFreshOneGivesAndLeavesHeldListsAlone) {
  // Both lists are given out of order and differ in length and ids, so items left over from one
  // would show up in the other's result.
  const std::vector<PlayerCardResponse> first = {Card("b", Set::Base, Color::Red, 2),
                                                 Card("a", Set::Base, Color::White, 1),
                                                 Card("c", Set::Drumel, Color::Blue, 3)};
  std::vector<PlayerCardResponse> second = {Card("z", Set::Drumel, Color::Green, 5),
                                            Card("y", Set::Base, Color::Black, 0, Type::Land)};
  // Gives the second list a new group under New, where the first list has none.
  second[0].IsNew = true;
  CraftingInfo crafting;
  // Makes y the one craftable card, for the check on reused items below.
  crafting.Recipes = std::vector<CraftingInfo::RecipeInfo>{{"y", std::nullopt, true, true, {}, {}, {}}};
  // Lives outside the loop, so each mode after the first starts with memory left by the mode
  // before it.
  CardListGrouping grouping;
  for (CollectionSortMode mode : {CollectionSortMode::New, CollectionSortMode::Set, CollectionSortMode::Cost,
                                  CollectionSortMode::Rarity}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const CardListSettings settings{mode, CollectionOwnershipFilter::All};
    // The static Build serves as the fresh grouping. Both expected texts are taken before the kept
    // grouping runs.
    const std::string firstShown = Show(CardListGrouping::Build(first, settings, &crafting, NameById));
    const std::string secondShown = Show(CardListGrouping::Build(second, settings, &crafting, NameById));
    const auto held = grouping.Group(first, settings, &crafting, NameById);
    EXPECT_EQ(Show(held), firstShown);
    {
      // Built while held is still alive, so its items must not be reused for this list. The inner
      // scope then drops next, which frees its memory for the following call.
      const auto next = grouping.Group(second, settings, &crafting, NameById);
      EXPECT_EQ(Show(next), secondShown);
      EXPECT_EQ(Show(held), firstShown) << "the held list is not refilled";
    }
    const auto again = grouping.Group(second, settings, &crafting, NameById);
    EXPECT_EQ(Show(again), secondShown) << "on the dropped list's memory";
    // An item reused without resetting each field could keep the flag of the card it held before.
    // Only y may be craftable; z and the cards of the first list have no recipe.
    for (const CardCollectionGroup& group : again)
      for (const auto& card : group.Cards) EXPECT_EQ(card->CanBeCrafted, card->CardId == "y") << card->CardId;
    // Checked again because the call before it was the one that could reuse memory.
    EXPECT_EQ(Show(held), firstShown);
  }
}

// More groups and finishes than a collection usually has, met in a scrambled
// order: the groups stand in their key's order and each group's finishes in
// text order, as with a few.
TEST(CardListGroupingTest, ManyGroupsAndFinishesKeepTheirOrder) {
  // 7 and 13 share no factor with 45, so over 45 steps the products meet each cost and each finish
  // once, out of order. The second round repeats the first: i = 1 and i = 46 both give cost 7 and
  // finish v13. That makes 45 groups of two cards.
  constexpr int kKinds = 45;
  // Pads to two digits so that text order equals number order: "07" sorts before "10", where "7"
  // would not. Holds for 0 to 99.
  const auto two = [](int v) {
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
  };
  std::vector<PlayerCardResponse> cards;
  for (int i = 0; i < 2 * kKinds; ++i) {
    // Id, set and colour are the same throughout, leaving cost and finish as the only differences.
    PlayerCardResponse c = Card("same", Set::Base, Color::Red, (i * 7) % kKinds);
    c.VariationId = "v" + two((i * 13) % kKinds);
    cards.push_back(c);
  }
  std::vector<std::pair<int32_t, std::string>> expected;
  for (const auto& c : cards) expected.emplace_back(c.Cost, *c.VariationId);
  // Pairs compare by cost first and finish second, the same order the groups and their cards
  // should have.
  std::sort(expected.begin(), expected.end());
  const auto groups = CardListGrouping::Build(
      cards, {CollectionSortMode::Cost, CollectionOwnershipFilter::All}, nullptr, NameById);
  std::vector<std::pair<int32_t, std::string>> shown;
  // In Cost mode a group's name is the bare number, so it can be read back as the cost.
  for (const auto& g : groups)
    for (const auto& card : g.Cards) shown.emplace_back(std::stoi(g.Name), card->VariationId);
  EXPECT_EQ(groups.size(), static_cast<std::size_t>(kKinds));
  EXPECT_EQ(shown, expected);
}

TEST(CardListGroupingTest, NamesSortAsWholeTextsWhateverTheyShare) {
  // Names longer than sixteen bytes that share them, names that begin
  // others, a zero byte inside, and the same name in two finishes: the
  // group holds them in plain text order, the finish and then the source
  // order breaking ties.
  const std::vector<std::string> names = {"Ember Warden of the Ash",
                                          "Ember Warden of the",
                                          "Ember Warden of the Ashes",
                                          "Ember Warden of",
                                          "Ember Warden of ",
                                          std::string("Ember\0", 6),
                                          "Ember",
                                          "Ember Warden of the Ash",
                                          "Ember Warden of the Asg",
                                          "",
                                          "Emb\xff",
                                          "Ember Warden of thf"};
  std::vector<PlayerCardResponse> cards;
  for (std::size_t i = 0; i < names.size(); ++i) {
    cards.push_back(Card("c" + std::to_string(i), Set::Base, Color::White, 1));
    // The id stays unique, so the output tells which card stands where, while TolvarId carries the
    // name to sort by.
    cards.back().TolvarId = names[i];
  }
  cards[7].VariationId = "Foil";
  cards.push_back(cards[0]);  // the same card again: after the first
  std::vector<std::size_t> order(cards.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The expected order starts c9 (empty), c6, c5 (zero byte, below a space), c3, c4, c1, c8. Then
  // come c0 twice and c7 with its foil finish, c2, c11, and last c10, because 0xff compares as an
  // unsigned byte above "e". The sort has to be stable for the two c0 entries.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (cards[a].TolvarId != cards[b].TolvarId) return cards[a].TolvarId < cards[b].TolvarId;
    // An absent finish counts as an empty one, as in the grouping.
    return cards[a].VariationId.value_or("") < cards[b].VariationId.value_or("");
  });
  std::string expected = "bannerGroupName_Base:";
  for (std::size_t i : order)
    expected += " " + cards[i].Id + (cards[i].VariationId ? "/" + *cards[i].VariationId : "");
  const auto byName = [](const PlayerCardResponse& c) { return c.TolvarId; };
  for (CollectionSortMode mode : {CollectionSortMode::Set, CollectionSortMode::Cost}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto groups =
        CardListGrouping::Build(cards, {mode, CollectionOwnershipFilter::All}, nullptr, byName);
    std::string shown = Show(groups);
    // All cards cost 1, so the text starts with "1:". Swapping those two characters for the set's
    // banner lets one expected string serve both modes.
    if (mode == CollectionSortMode::Cost) shown.replace(0, 2, "bannerGroupName_Base:");
    EXPECT_EQ(shown, expected);
  }
}

// A few thousand cards whose keys differ in every byte the sort reads
// (costs below zero, colours and sets the orders lack, names that share
// long prefixes, high and zero bytes, finishes absent, empty and named),
// in runs both short and long:
// each group holds its cards as a plain stable sort by colour, cost or land,
// name and finish gives, and the groups stand in their first card's order.
TEST(CardListGroupingTest, ALargeMixedCollectionSortsAsAPlainStableSort) {
  // The fixed seed makes a build draw the same cards on each run, so a failure can be repeated.
  std::mt19937 random(20261230);
  // Gives 0 to below - 1; below must be positive.
  const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  // The last set, -4, has no place in the set order, and neither has 15 in the colour order.
  const std::vector<Set> sets = {Set::Base, Set::Drumel, Set::Rukan, Set::Brosk, static_cast<Set>(-4)};
  const std::vector<int> colours = {1, 2, 4, 8, 16, 3, 15, 0, 31};
  // The explicit length keeps the zero byte and what follows it.
  const std::string letters("ab\xff\0 z", 6);
  const std::vector<std::optional<std::string>> finishes = {std::nullopt, "", "Foil", "Alt"};
  std::vector<PlayerCardResponse> cards;
  for (int i = 0; i < 3000; ++i) {
    // Half the cards share their set, colour and cost: long runs of the
    // same group and keys, told apart by their names alone.
    PlayerCardResponse c =
        i % 2 == 0 ? Card("c" + std::to_string(i), Set::Base, Color::White, 2)
                   : Card("c" + std::to_string(i), sets[pick(5)], static_cast<Color>(colours[pick(9)]),
                          pick(24) - 3, pick(4) == 0 ? Type::Land : Type::Creature);
    // A prefix of 0, 8 or 16 equal bytes followed by up to 11 letters. Names may come out empty or
    // equal, which leaves the order to the finish and the source position.
    c.TolvarId = std::string(pick(3) * 8, 'p');
    for (int n = pick(12); n > 0; --n) c.TolvarId += letters[pick(6)];
    c.VariationId = finishes[pick(4)];
    cards.push_back(c);
  }
  const auto byName = [](const PlayerCardResponse& c) { return c.TolvarId; };
  const auto colour = [](const PlayerCardResponse& c) {
    return CardListGrouping::GetColorOrderNumber(c.Color);
  };
  // A land counts as cost -1. Drawn costs run from -3 to 20, so a card at -2 goes before the lands
  // and one at -1 ties with them, leaving the name to decide.
  const auto landOrCost = [](const PlayerCardResponse& c) { return c.CardType == Type::Land ? -1 : c.Cost; };
  const auto set = [](const PlayerCardResponse& c) { return CardListGrouping::GetSetOrderNumber(c.SetId); };
  // The rules of one sort mode: group tells which group a card joins, first ranks the groups, and
  // keys orders cards inside a group ahead of name and finish.
  struct Case {
    CollectionSortMode mode;
    std::function<int32_t(const PlayerCardResponse&)> group, first;
    std::function<std::pair<int32_t, int32_t>(const PlayerCardResponse&)> keys;
  };
  const std::vector<Case> cases = {
      {CollectionSortMode::Set, [](const auto& c) { return static_cast<int32_t>(c.SetId); },
       [&](const auto& c) { return -set(c); },
       [&](const auto& c) {
         // The set order is negated in first, so higher places come first and the unlisted set, at
         // -1, ranks last with 1.
         return std::pair{colour(c), landOrCost(c)};
       }},
      {CollectionSortMode::Cost, [](const auto& c) { return c.Cost; }, [](const auto& c) { return c.Cost; },
       [&](const auto& c) {
         // Cost is the same throughout a group here, so only being a land and then colour remain
         // as keys.
         return std::pair{c.CardType == Type::Land ? 0 : 1, colour(c)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::vector<std::size_t> order(cards.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Maps a group to its rank and the index of its earliest card, so groups of equal rank would
    // stand in source order.
    std::map<int32_t, std::pair<int32_t, std::size_t>> groupFirst;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const std::pair<int32_t, std::size_t> first{c.first(cards[i]), i};
      auto [it, added] = groupFirst.emplace(c.group(cards[i]), first);
      if (!added) it->second = std::min(it->second, first);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const PlayerCardResponse &x = cards[a], &y = cards[b];
      // Each card's group was entered in the loop above, so the lookup adds nothing to the map.
      // The tuples hold copies, which keeps the temporary finish strings valid during the
      // comparison.
      return std::tuple(groupFirst[c.group(x)], c.keys(x), x.TolvarId, x.VariationId.value_or("")) <
             std::tuple(groupFirst[c.group(y)], c.keys(y), y.TolvarId, y.VariationId.value_or(""));
    });
    std::vector<std::string> expected;
    // Always writes the slash, unlike Show, and the shown side does the same, so absent and empty
    // finishes match.
    for (std::size_t i : order) expected.push_back(cards[i].Id + "/" + cards[i].VariationId.value_or(""));
    std::vector<std::string> shown;
    std::vector<int32_t> shownGroups;
    for (const auto& g :
         CardListGrouping::Build(cards, {c.mode, CollectionOwnershipFilter::All}, nullptr, byName)) {
      shownGroups.push_back(static_cast<int32_t>(g.Cards.size()));
      for (const auto& card : g.Cards) shown.push_back(card->CardId + "/" + card->VariationId);
    }
    EXPECT_EQ(shownGroups.size(), groupFirst.size());
    // Stops the test on a mismatch, since the loop below indexes both lists by the length of one.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], expected[i]) << "at " << i;
  }
}

// Values outside the expected range either become harmless, as a count does, or raise an
// exception, as a setting does.
TEST(CardListGroupingTest, HostileValuesAreRejectedOrClamped) {
  PlayerCardResponse negative = Card("neg", Set::Base, Color::White, 1);
  negative.Count = -5;
  const auto groups = CardListGrouping::Build(
      {negative}, {CollectionSortMode::Set, CollectionOwnershipFilter::All}, nullptr, NameById);
  EXPECT_EQ(groups.at(0).Cards.at(0)->OwnedCount, 0);
  // The card still says IsOwned, yet it is dimmed: here the effect follows the clamped count.
  EXPECT_EQ(groups[0].Cards[0]->EffectType, GameConstants::MaterialEffectType::DimmedAndDarkened);

  CardListSettings badMode;
  badMode.Sort = static_cast<CollectionSortMode>(9);
  // The card list is empty, so the setting must be checked up front and not when a card is first
  // sorted.
  EXPECT_THROW(CardListGrouping::Build({}, badMode, nullptr, NameById), std::invalid_argument);
  CardListSettings badFilter;
  badFilter.Foil = static_cast<CollectionFoilFilter>(7);
  // The same holds for a filter value, with the sort mode left valid.
  EXPECT_THROW(CardListGrouping::Build({}, badFilter, nullptr, NameById), std::invalid_argument);
  EXPECT_EQ(CardListGrouping::FilterButtonState({}), "New+Owned+All");
  // Under New, only the group of new cards has the sortByNew banner; the value 1 gets its set's
  // banner.
  EXPECT_EQ(CardListGrouping::GetGroupName(CollectionSortMode::New, 1), "bannerGroupName_Base");
}

}  // namespace
}  // namespace Corvane
