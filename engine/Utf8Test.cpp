#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Utf8, FindInvalidNamesTheFirstByteOfAnIllFormedSequence) {
  struct Case {
    std::string text;
    std::size_t bad;
  };
  const std::size_t ok = std::string_view::npos;
  const Case cases[] = {
      {"", ok},
      {"plain \x7F", ok},
      {"\xF0\x9F\x83\x8F card", ok},
      {"\x80", 0},                     // continuation byte alone
      {"a\xC1\xBF", 1},                // overlong two-byte form
      {"ab\xE0\x9F\xBF", 2},           // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", 0},         // overlong four-byte form
      {"x\xED\xB0\x80", 1},            // surrogate
      {"\xF4\x90\x80\x80", 0},         // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},         // no such lead byte
      {"ok\xE2\x82", 2},               // cut at the end
      {"\xE2\x28\xA1", 0},             // second byte not a continuation
      {"\xF0\x90\x28\xBC", 0},         // third byte not a continuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(utf8::FindInvalid(c.text), c.bad);
  }
}

TEST(Utf8, IllFormedSequencesDecodeAsOneReplacementCharacterPerMaximalPrefix) {
  struct Case {
    std::string text;
    std::u32string decoded;
  };
  const char32_t R = U'\uFFFD';
  const Case cases[] = {
      {"a\xFF\xC3(", {U'a', R, R, U'('}},            // no lead byte; a lead cut by '('
      {"\xE2\x82\xAC", {U'\u20AC'}},                // well-formed
      {"\xF0\x9F", {R}},                             // cut by the end: one character
      {"\xF0\x9F\x83x", {R, U'x'}},                 // cut by a byte that does not continue it
      {"\xED\xA0\x80", {R, R, R}},                   // a surrogate: its second byte cannot follow
      {"\xC0\x80", {R, R}},                          // overlong: C0 never starts a sequence
      {"\xF0\x9F\x83\x8F", {U'\U0001F0CF'}},         // four bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(utf8::Decode(c.text), c.decoded);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < c.text.size(); i += utf8::Next(c.text.substr(i)).bytes) ++characters;
    EXPECT_EQ(characters, c.decoded.size()) << "Next steps over the same characters Decode makes";
  }
  EXPECT_EQ(utf8::Encode(utf8::Decode("a\xFF\xE2\x82\xAC")), "a\xEF\xBF\xBD\xE2\x82\xAC");
  EXPECT_THROW(utf8::Next(""), std::invalid_argument);
  EXPECT_TRUE(utf8::Decode("").empty());
  EXPECT_EQ(utf8::FindInvalid(""), std::string_view::npos);
  std::string appended;
  utf8::Append(appended, 0xD800);
  utf8::Append(appended, 0x110000);
  EXPECT_EQ(appended, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
