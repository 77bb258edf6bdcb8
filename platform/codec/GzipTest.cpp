/*
 * Runs gzip compression and decompression against each other, then feeds the decompressor damaged,
 * joined and oversized streams. The streams come from GzipCompress and are cut, altered or
 * repeated in memory, so no stored sample files are needed.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codec/CodecTestSupport.h"
#include "platform/codec/Gzip.h"

namespace platform::codec {
namespace {

using test::AsText;
using ::testing::HasSubstr;

TEST(GzipTest, RoundTripsIncludingEmptyAndLargeInput) {
  std::string large;
  // Adds up to 77,800 bytes, so the compressor takes its input in 19 chunks of at most 4096 bytes
  // and the decompressor refills its buffer many times.
  for (int i = 0; i < 20000; ++i) large += std::to_string(i * 7919 % 1000) + ",";
  for (const std::string& s :
       {std::string(), std::string("a"), std::string("\xF0\x9F\x91\x8D snow \xE2\x98\x83"), large}) {
    const auto packed = GzipCompress(s);
    // 18 is the 10-byte header plus the 8-byte trailer, a floor that holds even for the empty
    // string.
    ASSERT_GE(packed.size(), 18u) << "header and trailer are always there";
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    // For the empty string the limit is 0, which still passes because only output strictly above
    // the limit is refused.
    EXPECT_EQ(AsText(GzipDecompress(packed, s.size())), s) << "a limit equal to the size is enough";
  }
}

TEST(GzipTest, RefusesDataThatIsNotACompleteStream) {
  const auto good = GzipCompress(std::string_view("hello hello hello"));
  // Cuts into the 8-byte trailer only: the deflate data is whole, yet the stream must still count
  // as incomplete.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 6);
  std::vector<std::uint8_t> corrupt = good;
  corrupt[good.size() - 5] ^= 0xFF;  // the length in the trailer
  // The last entry keeps just the 10-byte header, so its input ends before any deflate data.
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      truncated,
      corrupt,
      std::vector<std::uint8_t>(good.begin(), good.begin() + 10)};
  for (const auto& b : bad) EXPECT_THROW(GzipDecompress(b, 1 << 20), GzipError) << b.size();
}

TEST(GzipTest, ReadsConcatenatedMembers) {
  auto a = GzipCompress(std::string_view("ab"));
  const auto b = GzipCompress(std::string_view("cd"));
  a.insert(a.end(), b.begin(), b.end());
  EXPECT_EQ(AsText(GzipDecompress(a, 100)), "abcd");
}

TEST(GzipTest, ABombIsRefusedQuicklyAtTheLimit) {
  // About 1 KB that would inflate to 1 MiB.
  const auto member = GzipCompress(std::string(1 << 20, '\0'));
  ASSERT_LT(member.size(), 1100u);
  try {
    GzipDecompress(member, 64 * 1024);
    FAIL() << "expected GzipError";
  } catch (const GzipError& e) {
    // The limit equals 16 full 4096-byte buffers, so the seventeenth trips the check before its
    // bytes are stored.
    EXPECT_THAT(e.what(), HasSubstr("inflates past the limit of 65536 bytes"));
  }
  // 1024 such members would inflate to 1 GiB; only the limit is ever inflated.
  std::vector<std::uint8_t> bomb;
  for (int i = 0; i < 1024; ++i) bomb.insert(bomb.end(), member.begin(), member.end());
  const auto start = std::chrono::steady_clock::now();
  // The first member alone passes the limit, so the time must not grow with the number of members
  // behind it.
  EXPECT_THROW(GzipDecompress(bomb, 64 * 1024), GzipError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace platform::codec
