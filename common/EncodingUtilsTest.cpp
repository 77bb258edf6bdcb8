/*
 * Runs text and records through the encoding chain and back, then feeds it input that must be
 * refused. Each refusal is meant to come from one particular stage (Base64, gzip or JSON), so the
 * inputs are built to pass the stages before it. The default limits apply throughout, and the
 * tests share no state.
 */
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/EncodingUtils.h"
#include "common/ZipUtils.h"

namespace Corvane::Scripts::Util {
namespace {

using ::testing::HasSubstr;

struct DeckBody {
  std::string Name;
  std::vector<std::string> Cards;
};
// The fields are described in the order in which the expected JSON text below lists its keys.
BOOST_DESCRIBE_STRUCT(DeckBody, (), (Name, Cards))

TEST(EncodingUtilsTest, RoundTripsAnyText) {
  const std::string texts[] = {"", "deck", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD emoji", "\xF0\x90\x8D\x88 gothic",
                               "\xE6\xBC\xA2\xE5\xAD\x97", std::string(5000, 'z')};
  for (const auto& s : texts) {
    const std::string code = EncodingUtils::ZipAndEncode(s);
    EXPECT_EQ(EncodingUtils::DecodeAndUnzip(code), s);
    EXPECT_EQ(EncodingUtils::Decode(EncodingUtils::Encode(s)), s);
  }
  const auto emptyGzip = platform::codec::Base64Decode(EncodingUtils::ZipAndEncode(""));
  // A gzip stream has a header of at least 10 bytes and a trailer of 8, hence 18 even without
  // content.
  EXPECT_GE(emptyGzip.size(), 18u) << "the empty text is still a whole gzip stream";
}

TEST(EncodingUtilsTest, RecordsTravelAsJsonGzipBase64) {
  const DeckBody deck{"Mine", {"a-1", "b-2"}};
  const std::string code = EncodingUtils::SerializeZipAndEncode(deck);
  EXPECT_EQ(EncodingUtils::DecodeAndUnzip(code), R"({"Name":"Mine","Cards":["a-1","b-2"]})");
  const auto back = EncodingUtils::DecodeUnzipAndDeserialize<DeckBody>(code);
  EXPECT_EQ(back.Name, "Mine");
  EXPECT_EQ(back.Cards, deck.Cards);
  std::string spaced = code;
  // Index 4 is the border between the first two four-character Base64 groups.
  spaced.insert(4, "\n ");
  EXPECT_EQ(EncodingUtils::DecodeAndUnzip(spaced), EncodingUtils::DecodeAndUnzip(code)) << "whitespace is ignored";
}

TEST(EncodingUtilsTest, UndecodableInputFailsWithItsReason) {
  // "abc!" has a valid length, so the character is at fault; "abcde" has valid characters but five
  // of them. The run of 'A' is 65540 long, still a multiple of 4, which leaves the length limit as
  // the reason. The 65537 spaces shrink to a short code and fail by one byte when inflated.
  struct Case {
    std::string code;
    const char* reason;
  } cases[] = {
      {"abc!", "invalid character"}, {"abcde", "multiple of 4"},
      {EncodingUtils::Encode("plain text, not gzip"), "not a gzip stream"},
      {std::string(64 * 1024 + 4, 'A'), "longer than the limit"},
      {EncodingUtils::ZipAndEncode(std::string(64 * 1024 + 1, ' ')), "inflates past the limit of 65536 bytes"},
  };
  for (const auto& c : cases) {
    try {
      EncodingUtils::DecodeAndUnzip(c.code);
      // Reached when nothing was thrown; the failure is recorded and the loop goes on to the next
      // case.
      ADD_FAILURE() << "decoded: " << c.reason;
    } catch (const platform::codec::CodecError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
  }
  // Balanced brackets make valid JSON of 33 levels, one more than maxJsonDepth allows.
  std::string deep(33, '[');
  deep += std::string(33, ']');
  EXPECT_THROW(EncodingUtils::DecodeUnzipAndDeserialize<boost::json::value>(EncodingUtils::ZipAndEncode(deep)),
               platform::json::JsonError)
      << "nested deeper than 32";
  EXPECT_THROW(EncodingUtils::DecodeUnzipAndDeserialize<DeckBody>(EncodingUtils::ZipAndEncode("{\"Name\":")),
               platform::json::JsonError);
}

TEST(EncodingUtilsTest, AGzipBombIsRefusedQuickly) {
  // About 1 KB of gzip that would inflate to 1 MiB, and 1024 such members (1 GiB).
  const auto member = ZipUtils::Zip(std::string(1 << 20, '\0'));
  // Below 1100 bytes the Base64 text stays under 1500 characters, far inside the encoded limit, so
  // the refusal that follows must come from inflating.
  ASSERT_LT(member.size(), 1100u);
  const std::string code = platform::codec::Base64Encode(member);
  EXPECT_THROW(EncodingUtils::DecodeAndUnzip(code), platform::codec::GzipError);
  std::vector<std::uint8_t> bomb;
  for (int i = 0; i < 1024; ++i) bomb.insert(bomb.end(), member.begin(), member.end());
  // The time bound would expose an Unzip that inflates all the members before it checks the size.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(ZipUtils::Unzip(bomb), platform::codec::GzipError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(ZipUtilsTest, TextOfInvalidUtf8AndStreamCopy) {
  const std::vector<std::uint8_t> bad = {'a', 0xFF, 'b', 0xE2, 0x82};
  // 0xFF gives one U+FFFD, and the cut-off sequence E2 82 gives one, not two. The literal is split
  // before "b" because b is a hex digit and would otherwise extend the \xBD escape.
  EXPECT_EQ(ZipUtils::UnzipToString(ZipUtils::Zip(bad)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // Appended rather than `std::string(10000, 'q') + "end"`: g++ 12 at -O1
  // (the thread sanitizer's build) falsely warns that operator+ copies past
  // the temporary's small buffer (-Warray-bounds).
  std::string text(10000, 'q');
  text.append("end");
  std::istringstream src(text);
  std::ostringstream dest;
  ZipUtils::CopyTo(src, dest);
  EXPECT_EQ(dest.str().size(), 10003u);
  EXPECT_TRUE(dest.str().ends_with("end"));
}

}  // namespace
}  // namespace Corvane::Scripts::Util
