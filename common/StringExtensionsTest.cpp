/*
 * Exercises the string helpers through tables of inputs and expected texts: centring, joining
 * sequences, digit and substring tests, and emoji removal. Non-ASCII input is written as escaped
 * UTF-8 bytes, so the expectations do not depend on the encoding of the source. The joining test
 * also covers how single elements become text, since AggregateString uses ElementText when it gets
 * no transform.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "common/StringExtensions.h"

namespace Corvane {
namespace {

using SE = StringExtensions;

TEST(StringExtensionsTest, PadCenter) {
  struct Case {
    const char* source;
    int width;
    bool biasRight;
    const char* expected;
  } cases[] = {
      {"ab", 6, false, "**ab**"}, {"ab", 6, true, "***ab*"}, {"ab", 5, false, "*ab**"}, {"ab", 5, true, "**ab*"},
      {"ab", 1, false, "ab"},     {"ab", 2, true, "ab"},     {"", 3, false, "***"},    {"ab", 3, true, "*ab"},
      {"\xC3\xA9", 3, false, "*\xC3\xA9*"},  // one character, two bytes
  };
  // The cases cover odd and even surpluses with and without bias, and widths at or below the
  // length, where the source comes back unpadded.
  for (const auto& c : cases) {
    EXPECT_EQ(SE::PadCenter(c.source, c.width, '*', c.biasRight), c.expected)
        << c.source << " to " << c.width << (c.biasRight ? " with bias" : "");
  }
  EXPECT_EQ(SE::PadCenter("x", 5, '*', true), "***x*") << "4 over: 3 left and 1 right";
}

TEST(StringExtensionsTest, AggregateString) {
  const std::vector<int> numbers = {1, 2, 3};
  const std::vector<int> none;
  EXPECT_EQ(SE::AggregateString(numbers, ","), "1,2,3");
  EXPECT_EQ(SE::AggregateString(numbers, ",", nullptr, "[", "]"), "[1,2,3]");
  EXPECT_EQ(SE::AggregateString(none, ",", nullptr, "[", "]"), "[]");
  // The builder still holds just "<" after both empty texts, so "a" gets no separator; "b" is the
  // first to get one.
  EXPECT_EQ(SE::AggregateString(std::vector<std::string>{"", "", "a", "b"}, ",", nullptr, "<", ">"), "<a,b>")
      << "leading empty texts write no separator";
  EXPECT_EQ(SE::AggregateString(numbers, "+", [](int n) { return std::to_string(n * 10); }), "10+20+30");
  EXPECT_EQ(SE::AggregateString(numbers, " ", "#{0}"), "#1 #2 #3");
  // A map iterates in key order, which keeps the joined text predictable.
  const std::map<std::string, int> counts = {{"a", 1}, {"b", 2}};
  EXPECT_EQ(SE::AggregateString(counts, ";", "{0}={1}"), "a=1;b=2");
  EXPECT_EQ(SE::AggregateString(counts, ";"), "[a, 1];[b, 2]");
  // 42 names no member, so its text falls back to the underlying number.
  const std::vector<SharedConstants::CardLocation> where = {SharedConstants::CardLocation::Hand,
                                                            static_cast<SharedConstants::CardLocation>(42)};
  EXPECT_EQ(SE::AggregateString(where, ","), "Hand,42") << "members by name, other values by number";
  EXPECT_EQ(SE::ElementText(SharedConstants::SubType::Class), "Class") << "the long enumerations are described too";
  const int one = 1;
  // The first null adds nothing and "1" follows without a separator; the second null then adds a
  // bare comma, and the last element adds ",1".
  EXPECT_EQ(SE::AggregateString(std::vector<const int*>{nullptr, &one, nullptr, &one}, ","), "1,,1")
      << "null is empty text; once text is written every element gets its separator";
}

TEST(StringExtensionsTest, DigitsOnlyAndContains) {
  EXPECT_TRUE(SE::IsDigitsOnly(""));
  EXPECT_TRUE(SE::IsDigitsOnly("0123456789"));
  EXPECT_FALSE(SE::IsDigitsOnly("12a"));
  // The test looks at bytes, and each byte of these digits lies outside '0' to '9'.
  EXPECT_FALSE(SE::IsDigitsOnly("\xD9\xA1\xD9\xA2")) << "Arabic-Indic digits";
  EXPECT_TRUE(SE::Contains("Hello World", "", StringComparison::Ordinal));
  EXPECT_TRUE(SE::Contains("Hello World", "o W", StringComparison::Ordinal));
  EXPECT_FALSE(SE::Contains("Hello World", "world", StringComparison::Ordinal));
  EXPECT_TRUE(SE::Contains("Hello World", "WORLD", StringComparison::OrdinalIgnoreCase));
  EXPECT_TRUE(SE::Contains("STRASSE", "stra\xC3\x9F" "e", StringComparison::InvariantCultureIgnoreCase))
      << "full case folding";
  EXPECT_FALSE(SE::Contains("STRASSE", "stra\xC3\x9F" "e", StringComparison::OrdinalIgnoreCase))
      << "ordinal: one code point against one";
  // Both sides upper-case to the same three code points, accents included.
  EXPECT_TRUE(SE::Contains("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", StringComparison::OrdinalIgnoreCase));
}

TEST(StringExtensionsTest, FilterUnsupportedInputRemovesEmojiAndTabs) {
  // A base and its skin tone, 8 bytes removed as one. In the first case the blank before it and
  // the one made from the tab both stay, hence two blanks.
  const std::string thumbsUpDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";
  // Three emoji linked by two joiners, 18 bytes that must go as one sequence; a joiner left behind
  // would show up between "a" and "b".
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  const std::string flag = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";
  // The digit belongs to the sequence here and goes with it, while the bare digits in the other
  // cases stay.
  const std::string keycap = "1\xEF\xB8\x8F\xE2\x83\xA3";
  const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ok " + thumbsUpDark + "\tgo", "ok  go"},
      {"a" + family + "b", "ab"},
      {flag + "x" + keycap + "y" + heart, "xy"},
      {"#1 *2 3\xE2\x83\xA3", "#1 *2 "},
      {"Abc 123 \xE6\xBC\xA2\xE5\xAD\x97 \xE3\x80\x82!?.,;:-()",
       "Abc 123 \xE6\xBC\xA2\xE5\xAD\x97 \xE3\x80\x82!?.,;:-()"},
      {"wait\xE2\x80\xBC", "wait\xE2\x80\xBC"},  // double exclamation mark stays punctuation without the selector
      {"\xE2\x98\x83 snow", " snow"},
      {"bad \xFF byte", "bad \xFF byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(SE::FilterUnsupportedInput(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Corvane
