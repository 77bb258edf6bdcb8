#include "common/ZipUtils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/utf8.h>

namespace Corvane::Scripts::Util {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The plain form: every code point decoded and copied on its own.
std::string OneByOne(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes.data(), i, length, c);
    if (c < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(reinterpret_cast<const char*>(bytes.data()) + start, static_cast<std::size_t>(i - start));
    }
  }
  return out;
}

// Unzipped text keeps every valid sequence and puts one U+FFFD for each
// ill-formed one, wherever it stands.
TEST(ZipUtilsTest, TextKeepsValidSequencesAndReplacesEachIllFormedOne) {
  const struct {
    std::string in;
    std::string out;  // empty: only compared with the plain form
  } cases[] = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xFE\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ends in \xE2\x82", ""},
      {"\xC0\xAF overlong", ""},
      {"\xED\xA0\x80 surrogate", ""},
      {"\x80\x80 lone trail bytes", ""},
      {std::string("nul \0 inside", 12), std::string("nul \0 inside", 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string got = ZipUtils::Utf8Text(Bytes(c.in));
    EXPECT_EQ(got, OneByOne(Bytes(c.in)));
    if (!c.out.empty() || c.in.empty()) {
      EXPECT_EQ(got, c.out);
    }
  }
}

}  // namespace
}  // namespace Corvane::Scripts::Util
