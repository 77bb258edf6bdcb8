/*
 * Checks the formatter from two sides: a table of formats with text arguments, and direct calls
 * with typed values. The table hands over its formats at run time, so it can hold broken braces
 * and missing arguments, which the compile-time check of literal formats would refuse. The direct
 * calls go through that check, which looks at braces and indexes but not at specifiers.
 */
#include "common/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Corvane {
namespace {

struct TextCase {
  const char* fmt;
  std::vector<std::string> args;
  const char* expected;
};

class FormatTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatTexts, FillsOrLeavesAsWritten) {
  const TextCase& c = GetParam();
  // A vector of strings makes each argument a Text, so the number cases here also cover reading
  // numbers from text.
  EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatTexts,
    ::testing::Values(
        TextCase{"{0} of {1}", {"3", "ten"}, "3 of ten"},
        TextCase{"{1}{0}{1}", {"a", "b"}, "bab"},
        TextCase{"no placeholders", {"x"}, "no placeholders"},
        // escapes
        TextCase{"{{0}} is {0}", {"x"}, "{0} is x"},
        TextCase{"}}{{", {}, "}{"},
        // missing arguments stay as written
        TextCase{"{0} and {1}", {"a"}, "a and {1}"},
        TextCase{"{0:00}", {}, "{0:00}"},
        TextCase{"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        // stray and malformed braces
        TextCase{"a { b", {"x"}, "a { b"},
        TextCase{"a } b", {"x"}, "a } b"},
        TextCase{"{", {"x"}, "{"},
        TextCase{"}", {"x"}, "}"},
        TextCase{"{0", {"x"}, "{0"},
        TextCase{"{0:00", {"7"}, "{0:00"},
        TextCase{"{x}", {"x"}, "{x}"},
        TextCase{"{ 0}", {"x"}, "{ 0}"},
        TextCase{"{-1}", {"x"}, "{-1}"},
        TextCase{"{0,5}", {"x"}, "{0,5}"},
        TextCase{"{{0}", {"x"}, "{0}"},
        TextCase{"{0}}", {"x"}, "x}"},
        TextCase{"{{{0}}}", {"x"}, "{x}"},
        TextCase{"{0:{1}}", {"5", "x"}, "{0:x}"},
        // surplus arguments are ignored
        TextCase{"{0}", {"a", "b", "c"}, "a"},
        // specifiers on texts that read as numbers
        TextCase{"{0:0}:{1:00}", {"4", "7"}, "4:07"},
        TextCase{"crafting_mat_{0:00}", {"3"}, "crafting_mat_03"},
        TextCase{"crafting_mat_{0:00}", {"12"}, "crafting_mat_12"},
        TextCase{"{0:00}", {"-5"}, "-05"},
        // a numeric specifier leaves other texts unchanged
        TextCase{"{0:00}", {"abc"}, "abc"},
        // unknown specifiers stay as written
        TextCase{"{0:Q}", {"5"}, "{0:Q}"},
        TextCase{"{0:0a}", {"5"}, "{0:0a}"},
        TextCase{"{0:X999}", {"5"}, "{0:X999}"},
        TextCase{"{0:}", {"5"}, "5"},
        TextCase{"", {}, ""}));

TEST(Format, NumbersAndSpecifiers) {
  EXPECT_EQ(Format("{0:0}:{1:00}", 2, 5.25f), "2:05");
  // Fractional seconds are rounded half to even for display.
  EXPECT_EQ(Format("{0:0}:{1:00}", 0, 59.5), "0:60");
  EXPECT_EQ(Format("{0:00}", 58.5), "58");
  // 0.49 rounds to 0, whose digit is stripped as a leading zero and then padded back to two.
  EXPECT_EQ(Format("{0:00}", 0.49), "00");
  EXPECT_EQ(Format("{0:0}", -0.4), "0");
  // The double nearest 1.005 lies just below it, so two decimals give 1.00, and the optional last
  // zero goes.
  EXPECT_EQ(Format("{0:0.0#}", 1.005), "1.0");
  EXPECT_EQ(Format("{0:0.00}", 2.5), "2.50");
  EXPECT_EQ(Format("{0:#,##0}", 1234567), "1,234,567");
  EXPECT_EQ(Format("{0:x2}", 10), "0a");
  EXPECT_EQ(Format("{0:x2}", uint8_t{255}), "ff");
  // The width comes from the argument's type: four bytes for int here, eight for int64_t in the
  // next case.
  EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
  EXPECT_EQ(Format("{0:x}", int64_t{-1}), "ffffffffffffffff");
  // Hexadecimal takes integers only, so the placeholder comes back as written.
  EXPECT_EQ(Format("{0:x2}", 1.5), "{0:x2}");
  EXPECT_EQ(Format("{0:D3}", 7), "007");
  EXPECT_EQ(Format("{0:D3}", -7), "-007");
  // 2.25 is exact in binary and so a true tie, which goes to the even digit 2.
  EXPECT_EQ(Format("{0:F1}", 2.25), "2.2");
  EXPECT_EQ(Format("{0:F}", 3), "3.00");
  EXPECT_EQ(Format("{0:N0}", 1234567.0), "1,234,567");
  EXPECT_EQ(Format("{0:G}", 0.1f), "0.1");
}

TEST(Format, PlainForms) {
  EXPECT_EQ(Format("{0} {1} {2} {3} {4}", 42, -7LL, 0.1, 0.1f, true), "42 -7 0.1 0.1 True");
  EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Format("{0}|{1}", 'c', std::string("s")), "c|s");
  EXPECT_EQ(Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
  // Infinity skips the pattern, so no padding is applied.
  EXPECT_EQ(Format("{0:00}", std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
}

}  // namespace
}  // namespace Corvane
