/*
 * Pins the results of the keyword list operations, the lists read from maps, and the text, JSON
 * defaults and copying of a single grant. Lists are mostly compared through the text of their
 * entries, so one string checks magnitude, source, timer and flags together. The table test checks
 * both what an operation returns and what it leaves in the list, because many of them do both.
 */
#include "battle/state/KeywordExtensions.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/state/BattleStateTestSupport.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using KW = SharedConstants::KeyWords;
using PlayerType = SharedConstants::PlayerType;
using TurnBoundary = SharedConstants::TurnBoundary;

using G = Test::KeywordGrant;  // one grant of a test list

// The values of a grant are, in order: keyword, source, magnitude, permanent, infinite, consumed,
// timer, and removal with the source's death. Trailing ones may be left out.
KeywordList ListOf(const std::vector<G>& grants) { return Test::KeywordListOf(grants); }

// Each entry is dereferenced unchecked, so the lists given here must hold no null.
std::vector<std::string> Texts(const KeywordList& list) {
  std::vector<std::string> out;
  for (const auto& k : list) out.push_back(k->ToString());
  return out;
}

// Adds a temporary, finite grant. Timer -1 and source -1 leave no trace in the text, so such a
// Haste reads just "Haste".
bool AddPlain(KeywordList& l, KW k, int32_t source, int32_t magnitude) {
  return KeywordExtensions::Add(l, k, false, false, -1, PlayerType::None, TurnBoundary::Beginning, magnitude, source,
                                false, false);
}

std::string Text(bool b) { return b ? "true" : "false"; }

TEST(KeywordExtensionsTest, AddRemoveConsumeAndMergeOnLists) {
  // One operation on one starting list. The operation gives its result as text, so that bool and
  // model results fit the same table.
  struct Case {
    const char* name;
    std::vector<G> list;
    std::function<std::string(KeywordList&)> op;
    std::string result;
    std::vector<std::string> after;
  };
  // Re-adding Flying gives false because the consumed entry is still counted, yet a second entry
  // appears since source -1 never matches. Sources 7 and 0 show the limit at 1: Armor from 7 is
  // updated in place, Armor from 0 is appended. In the merge, magnitudes 1 and 2 give 3, and
  // timers -1 and 2 give 2. The double space in the consumed texts belongs to the expected format,
  // as does the trailing space of the merged one.
  const std::vector<Case> cases = {
      {"add to an empty list", {}, [](auto& l) { return Text(AddPlain(l, KW::Haste, -1, 0)); }, "true", {"Haste"}},
      {"re-add a consumed permanent keyword", {{KW::Flying, -1, 0, true, false, true}},
       [](auto& l) { return Text(AddPlain(l, KW::Flying, -1, 0)); }, "false",
       {"Flying Permanently  (Consumed)", "Flying"}},
      {"same source takes the new magnitude", {{KW::Armor, 7, 1}},
       [](auto& l) { return Text(AddPlain(l, KW::Armor, 7, 3)); }, "false", {"Armor 3 [Source: 7]"}},
      {"source 0 appends", {{KW::Armor, 7, 1}}, [](auto& l) { return Text(AddPlain(l, KW::Armor, 0, 3)); }, "false",
       {"Armor 1 [Source: 7]", "Armor 3 [Source: 0]"}},
      {"no source appends", {{KW::Armor, 7, 1}}, [](auto& l) { return Text(AddPlain(l, KW::Armor, -1, 3)); }, "false",
       {"Armor 1 [Source: 7]", "Armor 3"}},
      {"remove takes every temporary grant out", {{KW::Stunned, 5}, {KW::Stunned, 9}, {KW::Haste}},
       [](auto& l) { return Text(KeywordExtensions::Remove(l, KW::Stunned)); }, "true", {"Haste"}},
      {"remove marks a permanent grant consumed", {{KW::Stunned, -1, 0, true}},
       [](auto& l) { return Text(KeywordExtensions::Remove(l, KW::Stunned)); }, "true",
       {"Stunned Permanently  (Consumed)"}},
      {"remove takes an infinite grant too", {{KW::Spellward, -1, 0, false, true}},
       [](auto& l) { return Text(KeywordExtensions::Remove(l, KW::Spellward)); }, "true", {}},
      {"remove of a missing keyword", {{KW::Haste}}, [](auto& l) { return Text(KeywordExtensions::Remove(l, KW::Flying)); },
       "true", {"Haste"}},
      {"consume spares an infinite grant", {{KW::Spellward, -1, 0, false, true}},
       [](auto& l) { return Text(KeywordExtensions::Consume(l, KW::Spellward)); }, "false", {"PermaSpellward"}},
      {"consume takes a plain grant out", {{KW::Spellward}},
       [](auto& l) { return Text(KeywordExtensions::Consume(l, KW::Spellward)); }, "true", {}},
      {"merge sums magnitudes and takes the larger timer",
       {{KW::Armor, -1, 1, true, false, true}, {KW::Armor, -1, 2, false, false, false, 2}},
       [](auto& l) { return KeywordExtensions::ExtractMerged(l, KW::Armor)->ToString(); },
       "Armor 3 (Timer: 2) Permanently ",
       {"Armor 1 Permanently  (Consumed)", "Armor 2 (Timer: 2)"}},
      {"merge of nothing", {{KW::Haste}},
       [](auto& l) { return KeywordExtensions::ExtractMerged(l, KW::Armor) ? "model" : "none"; }, "none", {"Haste"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeywordList list = ListOf(c.list);
    // The operation changes the list, so it has to run before the remaining entries are compared.
    EXPECT_EQ(c.op(list), c.result);
    EXPECT_EQ(Texts(list), c.after);
  }
}

TEST(KeywordExtensionsTest, ConsumedPermanentGrantsDoNotCount) {
  // The consumed Flying is still an entry, so Get finds it while Contains and GetActiveKeywords
  // pass over it.
  KeywordList list = ListOf({{KW::Flying, -1, 0, true, false, true}, {KW::Haste}});
  EXPECT_FALSE(KeywordExtensions::Contains(list, KW::Flying));
  EXPECT_EQ(KeywordExtensions::Get(list, KW::Flying).size(), 1u);
  EXPECT_EQ(KeywordExtensions::GetActiveKeywords(list), std::vector<KW>{KW::Haste});
  // The explicit type selects the overload that accepts a missing list.
  EXPECT_FALSE(KeywordExtensions::Contains(KeywordListRef{}, KW::Haste)) << "no list";
  // A single entry merges to the entry itself.
  EXPECT_EQ(KeywordExtensions::ExtractMerged(list, KW::Haste), list[1]);
}

TEST(KeywordExtensionsTest, RemovingTheEffectsOfASource) {
  // Source 4 has four grants here, three of them flagged to go with it. The unflagged Armor 2
  // stays, as does the flagged Haste of source 3; the permanent Flying is taken out rather than
  // marked consumed.
  KeywordList list = ListOf({{KW::Armor, 4, 1, false, false, false, -1, true},
                             {KW::Flying, 4, 0, true, false, false, -1, true},
                             {KW::Armor, 4, 2},
                             {KW::Haste, 3, 0, false, false, false, -1, true},
                             {KW::Armor, 4, 5, false, false, false, -1, true}});
  auto removed = KeywordExtensions::RemoveEffectsOfSource(list, 4);
  ASSERT_TRUE(removed);
  // Two Armor grants were taken, but the keyword is reported once, at its first position.
  EXPECT_EQ(*removed, (std::vector<KW>{KW::Armor, KW::Flying}));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Armor 2 [Source: 4]",
                                                   "Haste [Source: 3, will be removed on source death]"}));
  // A negative source gives no result at all, while an unknown source such as 9 gives an empty
  // list of keywords.
  EXPECT_FALSE(KeywordExtensions::RemoveEffectsOfSource(list, -1));
  EXPECT_TRUE(KeywordExtensions::RemoveEffectsOfSource(list, 9)->empty());
}

TEST(KeywordExtensionsTest, MapsGiveTheirKeywordList) {
  auto read = platform::json::Read<std::shared_ptr<BBVariables>>(R"({"VariablesMap":{"KeyWords":[{"Keyword":5}]}})");
  EXPECT_TRUE(KeywordExtensions::HasKeyword(*read, KW::Haste));
  EXPECT_EQ(KeywordExtensions::GetActiveKeywords(*read), std::vector<KW>{KW::Haste});
  // The map holds the list as read from JSON, so each call converts it anew. A change to one
  // returned list does not show in the next call's.
  EXPECT_NE(KeywordExtensions::GetKeywords(*read), KeywordExtensions::GetKeywords(*read)) << "converted copies";

  BBVariables empty;
  // The const reference selects the read-only overload; passing the variable itself would select
  // the one that stores a new list.
  const ImmutableBBVariables& readOnly = empty;
  EXPECT_TRUE(KeywordExtensions::GetKeywords(readOnly)->empty());
  EXPECT_FALSE(empty.ContainsKey("KeyWords")) << "the read-only form stores nothing";
  auto stored = KeywordExtensions::GetKeywords(empty);
  EXPECT_TRUE(empty.ContainsKey("KeyWords"));
  // Once stored, the very same list comes back, so changes made through it stay in the map.
  EXPECT_EQ(KeywordExtensions::GetKeywords(empty), stored);

  // An element that cannot be read as a grant throws instead of falling back to an empty list.
  auto bad = platform::json::Read<std::shared_ptr<BBVariables>>(R"({"VariablesMap":{"KeyWords":["x"]}})");
  EXPECT_THROW(KeywordExtensions::GetKeywords(*bad), VariableConversionError);
}

TEST(KeywordModelTest, TextsAndReadDefaults) {
  // Infinite and permanent are separate flags with separate marks in the text: the first gives the
  // "Perma" prefix, the second the word "Permanently".
  KeywordModel armor(KW::Armor, true, 2, -1, PlayerType::None, TurnBoundary::Beginning, true, false, 14, true, false);
  EXPECT_EQ(armor.ToString(), "PermaArmor 2 Permanently  [Source: 14, will be removed on source death]");
  EXPECT_EQ(KeywordModel().ToString(), "Deathtouch");

  // Fields missing from the JSON take their defaults, among them -1 for both timer and source.
  auto read = platform::json::Read<KeywordModel>(R"({"Keyword":5})");
  EXPECT_EQ(read.Keyword, KW::Haste);
  EXPECT_EQ(read.Timer, -1);
  EXPECT_EQ(static_cast<int>(read.TimerTickType), 3);
  EXPECT_EQ(read.Source, -1);
  EXPECT_EQ(read.Magnitude, 0);
  EXPECT_FALSE(read.IsInfinite || read.IsConsumed || read.WasAdded || read.IsPermanent || read.IsUnique);
  EXPECT_EQ(read.ToString(), "Haste");
  // Tick types are flags: both sides (3) is no single member.
  auto both = platform::json::Read<KeywordModel>(R"({"Keyword":5,"TimerTickType":3,"TimerTickTiming":1,"Timer":2})");
  EXPECT_EQ(static_cast<int>(both.TimerTickType), 3);
  EXPECT_EQ(both.TimerTickTiming, TurnBoundary::End);

  // A copy goes through the buff construction and keeps the timing.
  KeywordModel odd;
  odd.Timer = 0;
  odd.TimerTickType = PlayerType::None;
  odd.TimerTickTiming = TurnBoundary::End;
  odd.IsConsumed = true;
  // Timer 0 comes back as -1 and tick type None as 3, so a copy need not equal its origin field by
  // field. ExtractMerged starts from such a copy when it merges several entries.
  auto copy = odd.Copy<KeywordModel>();
  EXPECT_EQ(copy->Timer, -1);
  EXPECT_EQ(static_cast<int>(copy->TimerTickType), 3);
  EXPECT_EQ(copy->TimerTickTiming, TurnBoundary::End);
  EXPECT_TRUE(copy->IsConsumed);
}

}  // namespace
}  // namespace Corvane
