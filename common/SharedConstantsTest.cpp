/*
 * Pins the colour helpers, the colour sort table and the quest pinning rule to fixed expected
 * values. Colour sets are bit masks with one bit per colour, so the first test can write them as
 * plain integers and convert them with Set.
 */
#include <gtest/gtest.h>

#include "common/CardColors.h"
#include "common/MetaGameEnums.h"

namespace Corvane {
namespace {

namespace S = SharedConstants;
using C = S::Color;

// Bit 1 is W, 2 is U, 4 is B, 8 is R and 16 is G, so 18 is the set UG.
C Set(int bits) { return static_cast<C>(bits); }

TEST(SharedConstantsTest, ColourHelpersOverColourSets) {
  struct Case {
    int set;
    int count;
    bool dual, multi;
    int rank;
    const char* shortcode;
  } cases[] = {
      {0, 0, false, false, 6, ""},     {1, 1, false, false, 0, "W"},   {2, 1, false, false, 1, "U"},
      {4, 1, false, false, 2, "B"},    {8, 1, false, false, 3, "R"},   {16, 1, false, false, 4, "G"},
      {3, 2, true, true, 5, "WU"},     {18, 2, true, true, 5, "UG"},   {7, 3, false, true, 5, "WUB"},
      {24, 2, true, true, 5, "RG"},    {31, 5, false, true, 5, "WUBRG"},
  };
  // Single colours rank 0 to 4 in bit order, larger sets share rank 5, and the empty set takes 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(S::ColorCount(Set(c.set)), c.count);
    EXPECT_EQ(S::IsColorless(Set(c.set)), c.set == 0);
    EXPECT_EQ(S::IsDualColor(Set(c.set)), c.dual);
    EXPECT_EQ(S::IsMultiColor(Set(c.set)), c.multi);
    EXPECT_EQ(S::GetSortRank(Set(c.set)), c.rank);
    EXPECT_EQ(S::GetShortcode(Set(c.set)), c.shortcode);
  }
  EXPECT_EQ(S::HammingWeight(0xFFFFFFFFu), 32);
}

TEST(SharedConstantsTest, SingleColourTestsAndSetComparisons) {
  const C wu = C::White | C::Blue;
  EXPECT_TRUE(S::HasWhite(wu));
  EXPECT_TRUE(S::HasBlue(wu));
  EXPECT_FALSE(S::HasBlack(wu));
  EXPECT_FALSE(S::IsWhite(wu)) << "two colours are not exactly white";
  EXPECT_TRUE(S::IsWhite(C::White));
  EXPECT_TRUE(S::IsGreen(C::Green));
  EXPECT_FALSE(S::IsRed(C::Colorless));
  EXPECT_TRUE(S::HasColor(wu, C::Blue | C::Red)) << "one shared colour is enough";
  EXPECT_FALSE(S::HasColor(wu, C::Black | C::Red));
  // IsColor needs the whole set to match, while HasColor above is content with an overlap.
  EXPECT_TRUE(S::IsColor(wu, C::Blue | C::White));
  EXPECT_FALSE(S::IsColor(wu, C::Blue));
}

TEST(SharedConstantsTest, SortTableAndQuestPinning) {
  // The index is the set's bit mask, so the empty set at 31 sorts just behind all five colours at
  // 30.
  EXPECT_EQ(S::ColorSortLookupTable[0], 31) << "colourless sorts last";
  EXPECT_EQ(S::ColorSortLookupTable[16], 4);
  EXPECT_EQ(S::ColorSortLookupTable[31], 30);
  for (auto q : {S::QuestType::Pinned, S::QuestType::NUE, S::QuestType::Daily}) EXPECT_TRUE(S::IsPinned(q));
  for (auto q : {S::QuestType::Rotating, S::QuestType::Always, S::QuestType::Team}) EXPECT_FALSE(S::IsPinned(q));
}

}  // namespace
}  // namespace Corvane
